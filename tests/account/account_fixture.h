#pragma once

// The application manager over a test installation with the base skin, connected to a test
// room that answers logins as the test asks; boxes and screenshots of the account windows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "account/cashier/CashierServices.h"
#include "account/login/LoginWindows.h"
#include "app/manager/AppSession.h"
#include "app/manager/AppWebServices.h"
#include "base/system/DateTime.h"
#include "config/MiniConfig.h"
#include "controls/edit/Edit.h"
#include "controls/form/Form.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/connection/ServerInfoStore.h"
#include "lobby/shared/AccountStores.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/MessageBoxes.h"

namespace vztest {

// What the program hands the cashier's windows, taken from the test's manager.
inline Zevaz::forms::CCashierServices cashierServices(Zevaz::cc::CAppManager& manager) {
    return {*manager.networkClient(), manager.webServices(), manager.appDataFolderPath()};
}

// The account's stores and requests of the test's model, as the program hands them.
inline Zevaz::forms::CAccountStores accountStores(Zevaz::cc::CAppManager& manager) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    return {model.account(), model.accountQueries(), model.currencies(), model.accountRequests()};
}

// The recording windows with the two-factor step in the test's hands.
class AccountWindows : public RecordingWindows {
public:
    using RecordingWindows::showTfaCodeDialog;
    bool showTfaCodeDialog() override { return tfaStep ? tfaStep() : true; }
    std::function<bool()> tfaStep;

    // The account windows, as the program's windows hand them to the manager's login steps.
    std::unique_ptr<Zevaz::utils::ILoginDialogPrompt> createLoginPrompt(
        Zevaz::cdm::CClientDataModel*, void*, bool tablePrompt, int mode) override {
        return Zevaz::forms::makeLoginPrompt(
            manager->dataModel(), manager->notificationPump(), &manager->dataModel()->serverInfos(),
            manager->session(), manager->windowFactory(), tablePrompt, mode);
    }
    std::unique_ptr<Zevaz::utils::ITfaCodeDialogPrompt> createTfaCodePrompt(
        Zevaz::cdm::CClientDataModel*, void*, bool tablePrompt) override {
        return Zevaz::forms::makeTfaCodePrompt(manager->dataModel(), manager->notificationPump(),
                                               manager->session(), tablePrompt);
    }
    bool bringLoginDialogToFront(bool toCodeStep) override {
        return Zevaz::forms::bringLoginDialogForward(toCodeStep);
    }
    bool bringTfaPanelToFront() override { return Zevaz::forms::bringTfaPanelForward(); }
    Zevaz::cc::CAppManager* manager = nullptr;
};

class AccountFixture : public ::testing::Test {
protected:
    // What the room answers to a login: accepted, or a result code with a text.
    struct LoginAnswer {
        int resultCode = 2;
        std::string text;
        int tfaType = 0;  // a TFALoginDetailsMD of this type first when set
        std::string phone;
    };

    void SetUp() override {
        windows.manager = &manager;
        lobby.setHandler(
            Zevaz::cdm::mtClientVersion,
            [](CTestRoom& room, CTestRoom::Session session, const Zevaz::CMessage&) {
                namespace keys = Zevaz::keys;
                auto configure = CTestRoom::make(7);  // ConfigureClient
                configure->set(keys::ConfigureClient::convertersXML, emptyConvertersXml().c_str());
                configure->set(keys::ConfigureClient::miniConfigXML,
                               "<mini-config><custom-options/><rate-table/>"
                               "<spin-prize-table/></mini-config>");
                configure->set(keys::ConfigureClient::serverUTCTime, Zevaz::utcNowAsString());
                room.send(session, *configure);
            });
        lobby.setHandler(Zevaz::cdm::mtLogin, [this](CTestRoom& room, CTestRoom::Session session,
                                                     const Zevaz::CMessage& login) {
            answerLogin(room, session, login);
        });
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(processUntil([&] { return manager.dataModel()->isConfigured(); }));
        ASSERT_TRUE(processUntil([&] { return lobbyConnected(); }));
    }
    void TearDown() override {
        closeBoxes();
        windows.closeAll();
        manager.stopApp();
        lobby.stop();  // the handlers reach members that go before the room
    }

    bool lobbyConnected() const {
        return manager.dataModel()->serverInfos().findByKind("lobby").connectionState == 4;
    }

    void answerLogin(CTestRoom& room, CTestRoom::Session session, const Zevaz::CMessage& login) {
        namespace keys = Zevaz::keys;
        LoginAnswer answer;
        {
            std::lock_guard<std::mutex> lock(m_answersLock);
            if (!answers.empty()) {
                answer = answers.front();
                answers.erase(answers.begin());
            }
        }
        if (answer.resultCode == 0) {  // answered later by releaseHeld
            std::lock_guard<std::mutex> lock(m_answersLock);
            m_held = {session, login.id()};
            return;
        }
        if (answer.resultCode == 2) {
            acceptLogin(room, session, login);
            return;
        }
        if (answer.tfaType != 0) {
            auto details = CTestRoom::make(484);  // TFALoginDetailsMD
            details->set(keys::TFALoginDetailsMD::tfaType, answer.tfaType);
            details->set(keys::TFALoginDetailsMD::phone, answer.phone.c_str());
            room.send(session, *details);
        }
        auto result = CTestRoom::make(Zevaz::cdm::mtResult);
        result->set(keys::Result::srcMsgId, login.id());
        result->set(keys::Result::resultCode, answer.resultCode);
        result->set(keys::Result::text, answer.text.c_str());
        room.send(session, *result);
    }
    // Answers the held login with a failure.
    void releaseHeld(int resultCode, const char* text) {
        std::pair<CTestRoom::Session, std::uint32_t> held;
        {
            std::lock_guard<std::mutex> lock(m_answersLock);
            held = m_held;
        }
        auto result = CTestRoom::make(Zevaz::cdm::mtResult);
        result->set(Zevaz::keys::Result::srcMsgId, held.second);
        result->set(Zevaz::keys::Result::resultCode, resultCode);
        result->set(Zevaz::keys::Result::text, text);
        lobby.send(held.first, *result);
    }
    void queueAnswer(const LoginAnswer& answer) {
        std::lock_guard<std::mutex> lock(m_answersLock);
        answers.push_back(answer);
    }
    std::vector<CTestRoom::CReceived> logins() const {
        std::vector<CTestRoom::CReceived> found;
        for (const auto& received : lobby.received())
            if (received.message->typeId() == Zevaz::cdm::mtLogin)
                found.push_back(received);
        return found;
    }

    // Runs the step at the next turn of the event loop, so that a modal run can be driven.
    static void later(std::function<void()> step, int ms = 0) {
        QTimer::singleShot(ms, std::move(step));
    }
    static void turn() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    static std::vector<QMessageBox*> openBoxes() { return vztest::openMessageBoxes(); }
    static void closeBoxes() {
        for (QMessageBox* box : openBoxes())
            box->done(QMessageBox::Ok);
        turn();
    }
    // The room's configuration with these custom options (see option).
    void configureOptions(const std::string& options) {
        const std::string text = "<mini-config><custom-options>" + options +
                                 "</custom-options><rate-table/><spin-prize-table/></mini-config>";
        manager.dataModel()->clientConfig().loadText(text.c_str());
    }
    // Trusts the local test servers' authority and logs the player in.
    void trustLocalServersAndLogIn() {
        manager.networkClient()->addTrustedAuthorities(
            QByteArray::fromStdString(readData("tls_ca.pem")));
        manager.session().login("alice", "pw", "", '_', manager.requester());
        ASSERT_TRUE(processUntil([&] { return manager.session().isLoggedIn(); }));
    }
    // The room's web services at that address, with further custom options.
    void useWebServices(const std::string& servicesUrl, const std::string& options = {}) {
        configureOptions(option("ServicesURL", servicesUrl) + options);
        ASSERT_NE(manager.webServices().webServicesRequestor(), nullptr);
        manager.webServices().webServicesRequestor()->refreshBaseUrl();
    }
    // Real money ('R') in cents in the room's currencies.
    void useRealMoneyInCents() {
        Zevaz::CCurrencyInfo real;
        real.id = 1;
        real.moneyType = 'R';
        real.prec = 2;
        real.precShow = 2;
        real.flags |= Zevaz::CCurrencyInfo::kActive | Zevaz::CCurrencyInfo::kRealMoney;
        manager.dataModel()->currencies().applyCurrency(real);
    }
    static std::string option(const char* name, const std::string& value) {
        return std::string("<option name=\"") + name + "\" value=\"" + value + "\"/>";
    }
    // The log files the manager wrote, as one text.
    std::string logText() const {
        std::string text;
        QDirIterator files(Zevaz::cc::toQString(manager.applicationFolderPath()), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                text += file.readAll().toStdString();
        }
        return text;
    }
    // Saves what the window shows under build/screenshots.
    static void screenshot(QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr);
        turn();
        const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name));
    }

    CTestRoom lobby;
    Installation installation{lobby.port(), true};
    AccountWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
    std::vector<LoginAnswer> answers;

private:
    std::mutex m_answersLock;
    std::pair<CTestRoom::Session, std::uint32_t> m_held{0, 0};
};

// Types into an edit as the player would: its change handling runs.
inline void typeInto(Zevaz::scl::IEdit& edit, const char* text) {
    auto* line = qobject_cast<QLineEdit*>(edit.window().qtWidget());
    ASSERT_NE(line, nullptr);
    line->setText(QString::fromUtf8(text));
}

// Text shown by a control's window.
template <class Control>
kel::base::CStringUtf8 shownText(Control& control) {
    kel::base::CStringUtf8 text;
    control.window().getText(text);
    return text;
}

}  // namespace vztest
