// Built into a test copy of the Loader program: answers every modal box as the test asks and
// notes its text, so a child-process test can follow the program's questions.
//   VZ_TEST_BOX_ANSWER: "yes" or "no" for every modal box.
//   VZ_TEST_RECORD: the file that gets one line "box <text>" per answered box.

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

namespace {

void answerBoxes() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        QFile file(qEnvironmentVariable("VZ_TEST_RECORD"));
        if (file.open(QIODevice::Append))
            file.write("box " + box->text().toUtf8() + "\n");
        const bool yes = qEnvironmentVariable("VZ_TEST_BOX_ANSWER") == "yes";
        if (QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No))
            button->click();
        else
            box->reject();
    });
    timer->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(answerBoxes)
