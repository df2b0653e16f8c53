// The client's application delivers each event under its initiative: the player's click and key
// are his, and so is what they run, except the timers and queued calls of a loop run inside
// them; the program's own timers and queued calls are the client's.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <vector>

#include "app/entry/ClientApplication.h"

namespace {

using Zevaz::cdm::currentInitiative;
using Zevaz::cdm::EInitiative;

TEST(ClientApplication, EachEventIsDeliveredUnderItsInitiative) {
    ASSERT_NE(dynamic_cast<Zevaz::cc::CClientApplication*>(QCoreApplication::instance()), nullptr)
        << "the test program runs the client's application";
    std::vector<EInitiative> seen;
    QPushButton button("Play");
    button.show();
    QObject::connect(&button, &QPushButton::clicked, [&] {
        seen.push_back(currentInitiative());
        // A loop inside the click (a modal box, say): its timer is the client's own...
        QEventLoop loop;
        QTimer::singleShot(0, [&] {
            seen.push_back(currentInitiative());
            loop.quit();
        });
        loop.exec();
        // ...and the click goes on as the player's.
        seen.push_back(currentInitiative());
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QLineEdit edit;
    edit.show();
    QObject::connect(&edit, &QLineEdit::textEdited, [&] { seen.push_back(currentInitiative()); });
    QTest::keyClick(&edit, Qt::Key_A);
    // The program's own: a timer, a queued call, a click it makes itself.
    bool done = false;
    QTimer::singleShot(0, [&] { seen.push_back(currentInitiative()); });
    QMetaObject::invokeMethod(
        &button,
        [&] {
            seen.push_back(currentInitiative());
            button.click();
            done = true;
        },
        Qt::QueuedConnection);
    for (int turn = 0; turn < 1000 && !done; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(done);
    const auto P = EInitiative::Player;
    const auto C = EInitiative::Client;
    EXPECT_EQ(seen, (std::vector<EInitiative>{P, C, P, P, C, C, C, C, C}));
    EXPECT_EQ(currentInitiative(), C);
}

}  // namespace
