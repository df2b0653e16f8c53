#pragma once

// The tournament dialogs over the application manager, connected to a test room that accepts
// the login of a player with euro and dollar balances, knows both currencies and a dollar to
// euro rate, and answers what each test scripts.

#include <gtest/gtest.h>

#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "../app/app_test_support.h"
#include "app/manager/AppSession.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "protocol/records/BalanceRecords.h"
#include "protocol/records/Currency.h"
#include "tests/support/TestPaths.h"
#include "tests/support/qt/MessageBoxes.h"

namespace vztest {

inline bool contains(const kel::base::CStringUtf8& text, const char* part) {
    return std::string(text.c_str()).find(part) != std::string::npos;
}

class TournamentDialogsFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kEuroId = 1;
    static constexpr std::uint32_t kDollarId = 2;

    // Balances in minor units, the player's account currency and the dollar to euro rate.
    struct Account {
        std::int64_t euros = 5000;
        std::int64_t dollars = 15000;
        std::uint32_t accountCurrency = kDollarId;
        std::int64_t rate = 80000;  // 0.8 at 5 decimals
        std::uint32_t ratePrecision = 5;
        bool detailsWithLogin = true;  // false: the room keeps the account until pushed
    };

    void SetUp() override {
        // The windows show the room's texts of states, games and limits, not their keys.
        configureAtClientVersion(lobby, vztest::textConvertersXml());
        lobby.setHandler(Zevaz::cdm::mtLogin, [this](CTestRoom& room, CTestRoom::Session session,
                                                     const Zevaz::CMessage& login) {
            if (!account.detailsWithLogin) {
                acceptLoginWithoutAccount(room, session, login);
                return;
            }
            acceptLogin(room, session, login);
            room.send(session, *userDetails());
        });
        lobby.setHandler(443, [](CTestRoom& room, CTestRoom::Session session,
                                 const Zevaz::CMessage& request) {
            auto list = CTestRoom::make(444);  // CurrencyList
            list->set(Zevaz::keys::CurrencyList::srcMsgId, request.id());
            list->holder(Zevaz::keys::CurrencyList::currencies).add(currency(kEuroId, 'R', "EUR"));
            list->holder(Zevaz::keys::CurrencyList::currencies)
                .add(currency(kDollarId, 'f', "USD"));
            room.send(session, *list);
        });
        lobby.setHandler(446, [this](CTestRoom& room, CTestRoom::Session session,
                                     const Zevaz::CMessage& request) {
            auto list = CTestRoom::make(447);  // CurrencyExchangeRateList
            namespace k = Zevaz::keys::CurrencyExchangeRateList;
            list->set(k::srcMsgId, request.id());
            Zevaz::CCurrencyExchangeRateInfo rate;
            rate.id = 1;
            rate.cf = kDollarId;
            rate.ct = kEuroId;
            rate.mtf = 'f';
            rate.mtt = 'R';
            rate.er = account.rate;
            rate.prec = account.ratePrecision;
            list->holder(k::currencyExchangeRates).add(rate);
            room.send(session, *list);
        });
    }
    void TearDown() override {
        closeBoxes();
        windows.closeAll();
        manager.stopApp();
        // The room's thread may still be answering a request: a derived fixture's handlers
        // reach members that go before this fixture's room does.
        lobby.stop();
    }

    // The player's account with the money (UserDetails).
    std::unique_ptr<Zevaz::CMessage> userDetails() const {
        auto details = CTestRoom::make(51);
        namespace k = Zevaz::keys::UserDetails;
        details->set(k::nickName, "alice");
        details->set(k::preferedCurrencyId, account.accountCurrency);
        details->holder(k::cashInfoList).add(Zevaz::CCashInfo('R', account.euros));
        details->holder(k::cashInfoList).add(Zevaz::CCashInfo('f', account.dollars));
        return details;
    }

    // Starts the program and logs the player in; the manager has taken in the account.
    void start() {
        logIn();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(processUntil([&] {
            return manager.dataModel()->account().getBalance('f') == account.dollars &&
                   manager.session().accountSeen();
        }));
    }
    // Starts the program and logs the player in, not waiting for the account.
    void logIn() {
        ASSERT_TRUE(manager.startApp(false, true));
        manager.notificationPump()->resume();
        ASSERT_TRUE(processUntil([&] { return manager.dataModel()->isConfigured(); }));
        ASSERT_TRUE(processUntil([&] {
            return manager.dataModel()->serverInfos().findByKind("lobby").connectionState == 4;
        }));
        manager.session().login("alice", "secret", "", '_', nullptr);
        ASSERT_TRUE(processUntil([&] { return manager.session().isLoggedIn(); }));
    }

    static Zevaz::CCurrencyInfo currency(std::uint32_t id, std::int32_t moneyType,
                                         const char* code) {
        Zevaz::CCurrencyInfo info;
        info.id = id;
        info.moneyType = moneyType;
        info.alias = code;
        info.name = code;
        info.isoCode = code;
        info.format = kel::base::CStringUtf8(code) + " %1";
        info.prec = 2;
        info.precShow = 2;
        info.setFlag(Zevaz::CCurrencyInfo::kActive, true);
        info.setFlag(Zevaz::CCurrencyInfo::kRealMoney, true);
        return info;
    }

    // The messages of a type the room received, in order.
    std::vector<CTestRoom::CReceived> receivedOf(int type) const {
        std::vector<CTestRoom::CReceived> found;
        for (const auto& received : lobby.received())
            if (received.message->typeId() == type)
                found.push_back(received);
        return found;
    }

    static void turn() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void later(std::function<void()> step, int ms = 0) {
        QTimer::singleShot(ms, std::move(step));
    }
    static void closeBoxes() {
        for (QMessageBox* box : openMessageBoxes())
            box->done(QMessageBox::Ok);
        turn();
    }
    // Saves what the window shows under build/screenshots.
    static void screenshot(QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr);
        turn();
        const QString dir = QString(vztest::inBuild(VZ_SCREENSHOT_DIR));
        QDir().mkpath(dir);
        EXPECT_TRUE(widget->grab().toImage().save(dir + "/" + name));
    }

    Account account;
    CTestRoom lobby;
    Installation installation{lobby.port(), true};
    RecordingWindows windows;
    Zevaz::cc::CAppManager manager{&windows, installation.folders()};
};

}  // namespace vztest
