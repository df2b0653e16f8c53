#pragma once

// The running application manager with the lobby dialogs as its windows, configured by and
// logged in to a test room; the lobby window made on demand.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include <memory>
#include <string>

#include "../app/app_test_support.h"
#include "app/entry/ClientMain.h"
#include "app/manager/AppDialogs.h"
#include "app/manager/AppSession.h"
#include "config/MiniConfig.h"
#include "datamodel/model/ClientDataModel.h"
#include "datamodel/session/SessionRequests.h"
#include "lobby/mainlobby/MainLobby.h"
#include "lobby_dialogs_fixture.h"
#include "lobbydialogs/host/LobbyWindows.h"
#include "tests/support/qt/MessageBoxes.h"

namespace vztest {

// Answers every message box with the button as soon as it shows, noting what it said.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button) : m_button(button) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QMessageBox* box : openMessageBoxes()) {
                texts << box->text();
                plainText.push_back(box->textFormat() == Qt::PlainText);
                // A click, as the player gives it: the box reports the button clicked.
                if (QAbstractButton* answer = box->button(m_button))
                    answer->click();
                else
                    box->done(m_button);
            }
        });
        m_timer.start();
    }
    void setButton(QMessageBox::StandardButton button) { m_button = button; }

    QStringList texts;
    std::vector<bool> plainText;

private:
    QMessageBox::StandardButton m_button;
    QTimer m_timer;
};

class LobbyRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        serveLobby(room);
        Zevaz::cc::appManagerInstance = &manager;
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(processUntil([&] { return manager.dataModel()->isConfigured(); }));
        manager.dataModel()->sessionRequests().requestLogin("alice", "secret", "", '_',
                                                            manager.requester());
        ASSERT_TRUE(processUntil([&] { return manager.session().accountSeen(); }));
    }
    void TearDown() override {
        for (QMessageBox* box : openMessageBoxes())
            box->done(QMessageBox::Ok);
        if (lobby) {
            lobby->closeForm(-1);  // forced: no question
            lobby.reset();
        }
        // Windows a test's dialogs opened (a tournament's lobby) go before the data they show.
        manager.appDialogs().closeAllDialogs();
        settle();
        manager.stopApp();
        Zevaz::cc::appManagerInstance = nullptr;
        room.stop();  // handlers of derived fixtures reach members that go first
    }

    Zevaz::forms::CMainLobby& openLobby() {
        lobby = std::make_unique<Zevaz::forms::CMainLobby>(manager);
        lobby->setDeleteWhenFinished(false);
        lobby->createTopLevel(nullptr);
        lobby->show(true);
        return *lobby;
    }
    // The room's configuration with these custom options, each a name and a value.
    void configureOptions(std::initializer_list<std::pair<const char*, std::string>> options) {
        std::string text = "<mini-config><custom-options>";
        for (const auto& [name, value] : options)
            text += std::string("<option name=\"") + name + "\" value=\"" + value + "\"/>";
        text += "</custom-options><rate-table/><spin-prize-table/></mini-config>";
        manager.dataModel()->clientConfig().loadText(text.c_str());
    }
    // The requests the room received whose field has the value.
    template <class Key, class Value>
    std::size_t received(const Key& key, const Value& value) const {
        std::size_t count = 0;
        for (const auto& message : room.received()) {
            if (message.message->typeId() != key.typeId)
                continue;
            const auto field = message.message->get(key);
            if (field == static_cast<decltype(field)>(value))
                ++count;
        }
        return count;
    }
    CTestRoom room;
    Installation installation{room.port(), true};
    Zevaz::forms::CLobbyWindows windows;
    Zevaz::cc::CAppManager manager{&windows, &windows, installation.folders()};
    std::unique_ptr<Zevaz::forms::CMainLobby> lobby;
};

}  // namespace vztest
