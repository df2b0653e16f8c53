#pragma once

// A temporary installation for the application manager (application, data and runtime
// folders, a Client.ini pointing at a test room, the test authority as the content's CA), a
// window factory that records what it is asked, and a Qt application for the test run.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/manager/AppManager.h"
#include "app/manager/AppManagerHelper.h"
#include "app/manager/AppWindows.h"
#include "base/system/DateTime.h"
#include "datamodel/model/Protocol.h"
#include "protocol/catalogue/FieldKeys.h"
#include "services/common/QtText.h"
#include "services/notification_test_support.h"
#include "skins/skin_fixture.h"
#include "tests/support/TestData.h"
#include "tests/support/TestPaths.h"
#include "tests/support/app/StandInTableWindow.h"
#include "tests/support/qt/CopyFolder.h"
#include "tests/support/testroom/TestRoom.h"

namespace vztest {

// With the time limit in milliseconds.
inline bool processUntil(const std::function<bool()>& condition, int withinMs) {
    return processUntil(condition, std::chrono::milliseconds(withinMs));
}

// A casino game's stand-in window, registered under the game's key.
class StandInCasinoWindow : public Zevaz::gui::CWidgetZevazDialog {
public:
    StandInCasinoWindow(Zevaz::gui::CResLoader& loader, Zevaz::cdm::CClientDataModel* model,
                        Zevaz::cc::CNotificationPump* pump,
                        Zevaz::gui::CZevazDialogsHolder* registry,
                        const kel::base::CStringUtf8& gameId)
        : CWidgetZevazDialog(model, pump, registry, false), m_loader(loader), m_gameId(gameId) {
        setDeleteWhenFinished(false);
    }
    kel::base::CStringUtf8 getLayoutPath() const override { return "/table"; }
    kel::base::CStringUtf8 getDialogType() const override {
        return Zevaz::cc::casinoGameDialogKey(m_gameId);
    }
    Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }

private:
    Zevaz::gui::CResLoader& m_loader;
    kel::base::CStringUtf8 m_gameId;
};

// The window factory and its companion: stand-in table, replay and casino windows over a
// fixture skin; boxes, questions and prompts recorded.
class RecordingWindows : public Zevaz::cc::IAppManagerHelper, public Zevaz::cc::IAppWindows {
public:
    RecordingWindows() { skin.loadLayout(standInTableLayout()); }
    ~RecordingWindows() override { closeAll(); }

    // The windows go before the manager whose registry they are in.
    void closeAll() {
        casinoWindows.clear();
        tables.clear();
    }
    StandInTableWindow* table(std::size_t i) { return tables.at(i).get(); }

    // ---- the factory ----
    Zevaz::gui::IZevazDialog* createTableWindow(
        Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
        const Zevaz::CTableInfoPermanent& table, std::uint32_t entry,
        Zevaz::gui::CZevazDialogsHolder* registry) override {
        failIfAsked();
        tables.push_back(
            std::make_unique<StandInTableWindow>(skin.loader(), model, pump, registry, table));
        tables.back()->openTable(table, entry, false);
        return tables.back().get();
    }
    Zevaz::gui::IZevazDialog* openTournamentLobby(Zevaz::cdm::CClientDataModel*,
                                                  Zevaz::cc::CNotificationPump*, std::uint32_t id,
                                                  bool, Zevaz::gui::CZevazDialogsHolder*) override {
        lobbiesOpened.push_back(id);
        return nullptr;
    }
    std::vector<Zevaz::gui::IZevazDialog*> listTournamentLobbies(
        std::uint32_t, Zevaz::gui::CZevazDialogsHolder*) override {
        return {};
    }
    bool showLoginDialog(Zevaz::cdm::CClientDataModel*, Zevaz::cc::CNotificationPump*,
                         Zevaz::gui::IZevazDialog*) override {
        ++loginDialogs;
        if (whileLoginDialogShown)
            whileLoginDialogShown();
        return loginDialogShown;
    }
    bool canRegister(Zevaz::cdm::CClientDataModel*, Zevaz::cc::CNotificationPump*,
                     const Zevaz::CTournamentInfoEx&, Zevaz::gui::IZevazDialog* parent) override {
        registrationParents.push_back(parent);
        return true;
    }
    void showActivateAccountDialog(Zevaz::cdm::CClientDataModel*, Zevaz::cc::CNotificationPump*,
                                   Zevaz::gui::IZevazDialog*) override {}
    void showNewAccountDialog(Zevaz::cdm::CClientDataModel*, Zevaz::cc::CNotificationPump*,
                              Zevaz::gui::IZevazDialog*, const kel::base::CStringUtf8&,
                              const kel::base::CStringUtf8&) override {
        ++newAccountDialogs;
    }
    void reserved(Zevaz::cdm::CClientDataModel*, Zevaz::cc::CNotificationPump*,
                  Zevaz::gui::IZevazDialog*, std::int32_t) override {}
    bool showTfaCodeDialog(Zevaz::cdm::CClientDataModel*, Zevaz::cc::CNotificationPump*) override {
        return true;
    }
    bool showLoginDialogEx(Zevaz::cdm::CClientDataModel*, Zevaz::cc::CNotificationPump*,
                           Zevaz::gui::IZevazDialog*) override {
        ++codeLoginDialogs;
        return false;
    }
    bool isGameTypeAvailable(Zevaz::cdm::CClientDataModel*, std::int32_t) override { return true; }
    // The lobby filters' money type: what was given, and how the letters probed answered.
    bool giveFiltersMoneyType(std::int32_t letter, bool forTables, bool forTournaments) override {
        filterMoneyTypes.push_back(std::string(1, static_cast<char>(letter)) +
                                   (forTables ? " tables" : "") +
                                   (forTournaments ? " tournaments" : ""));
        return filtersChange;
    }
    bool fallBackFiltersMoneyType(const MoneyTypeOffered& offered, std::int32_t tablesFallback,
                                  std::int32_t tournamentsFallback) override {
        std::string seen = std::string("fallback ") + static_cast<char>(tablesFallback) + " " +
                           static_cast<char>(tournamentsFallback) + ", offered";
        for (const char letter : filterLettersProbed) {
            for (const bool forTables : {true, false}) {
                if (offered(letter, forTables))
                    seen += std::string(" ") + letter + (forTables ? "/tables" : "/tournaments");
            }
        }
        filterMoneyTypes.push_back(seen);
        return filtersChange;
    }

    // ---- the companion ----
    void showBox(EBox, const kel::base::CStringUtf8&, const kel::base::CStringUtf8& text,
                 bool) override {
        boxes.push_back(text.c_str());
    }
    // Stands until the test closes it (closeBoxes).
    void showBoxThen(EBox, const kel::base::CStringUtf8&, const kel::base::CStringUtf8& text,
                     std::function<void()> closed) override {
        boxes.push_back(text.c_str());
        standingBoxes.push_back(std::move(closed));
    }
    void closeBoxes() {
        std::vector<std::function<void()>> closing;
        closing.swap(standingBoxes);
        for (const std::function<void()>& closed : closing)
            if (closed)
                closed();
    }
    void askYesNo(const kel::base::CStringUtf8&, const kel::base::CStringUtf8& text,
                  std::function<void(bool)> answered) override {
        boxes.push_back(text.c_str());
        answered(false);
    }
    bool hasMainWindow() const override { return mainWindowShown; }
    void closeMainWindow(int result) override { mainWindowClosedWith.push_back(result); }
    void openInBrowser(const kel::base::CStringUtf8& address) override {
        web.push_back(std::string("browser ") + address.c_str());
    }
    void showActivateAccountDialog() override { ++activations; }
    bool showTfaCodeDialog() override { return true; }
    using Zevaz::cc::IAppManagerHelper::showForgotPasswordPage;
    void showForgotPasswordPage(const kel::base::CStringUtf8&) override {}
    void setBusyCursor(bool busy) override { busyCursor.push_back(busy); }
    Zevaz::gui::IZevazDialog* createCasinoGameWindow(Zevaz::cdm::CClientDataModel* model,
                                                     Zevaz::cc::CNotificationPump* pump,
                                                     Zevaz::gui::CZevazDialogsHolder* registry,
                                                     const kel::base::CStringUtf8& gameId,
                                                     const kel::base::CStringUtf8&, bool) override {
        failIfAsked();
        casinoWindows.push_back(
            std::make_unique<StandInCasinoWindow>(skin.loader(), model, pump, registry, gameId));
        casinoWindows.back()->createTopLevel(nullptr);
        return casinoWindows.back().get();
    }
    void askTablePassword(
        Zevaz::cdm::CClientDataModel*, Zevaz::cc::CNotificationPump*,
        const Zevaz::CTableInfoPermanent&, Zevaz::gui::IZevazDialog*,
        std::function<void(bool, const kel::base::CStringUtf8&)> answered) override {
        ++passwordPrompts;
        // Answered from the event loop, as a real prompt is.
        QTimer::singleShot(0, [this, answered] {
            if (duringPasswordPrompt)
                duringPasswordPrompt();
            answered(!passwordAnswer.empty(), passwordAnswer.c_str());
        });
    }
    Zevaz::gui::IZevazDialog* createReplayWindow(
        Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump,
        const Zevaz::CTableInfoPermanent& table,
        Zevaz::gui::CZevazDialogsHolder* registry) override {
        failIfAsked();
        tables.push_back(std::make_unique<StandInTableWindow>(skin.loader(), model, pump, registry,
                                                              table, true));
        return tables.back().get();
    }
    bool askYesNoNow(const kel::base::CStringUtf8&, const kel::base::CStringUtf8& text) override {
        boxes.push_back(text.c_str());
        return false;
    }
    void showSeatReservedQuestion(Zevaz::cdm::CClientDataModel*, Zevaz::cc::CNotificationPump*,
                                  std::int32_t, std::uint32_t tableId, std::int32_t) override {
        seatQuestions.push_back(tableId);
    }
    void showWebPageDialog(const kel::base::CStringUtf8& layout,
                           const kel::base::CStringUtf8& address,
                           Zevaz::gui::IZevazDialog*) override {
        web.push_back(std::string(layout.c_str()) + " " + address.c_str());
    }
    void showWebWindow(const kel::base::CStringUtf8& command, Zevaz::gui::IZevazDialog*) override {
        web.push_back(command.c_str());
    }
    void showSkinnedMessageBox(Zevaz::gui::IZevazDialog*, const kel::base::CStringUtf8& layout,
                               const kel::base::CStringUtf8& text,
                               const kel::base::CStringUtf8&) override {
        boxes.push_back(std::string(layout.c_str()) + " " + text.c_str());
    }

    SkinFixture skin;
    std::vector<std::unique_ptr<StandInTableWindow>> tables;
    std::vector<std::unique_ptr<StandInCasinoWindow>> casinoWindows;
    std::vector<std::string> boxes;
    std::vector<bool> busyCursor;  // the application-wide busy cursor, set and unset
    std::vector<std::function<void()>> standingBoxes;
    std::vector<int> mainWindowClosedWith;
    std::vector<std::string> web;
    std::vector<std::uint32_t> lobbiesOpened;
    // Login dialogs asked for, and whether one counts as shown.
    int loginDialogs = 0;
    int codeLoginDialogs = 0;  // the login dialog with its two-factor step
    int newAccountDialogs = 0;
    std::vector<std::string> filterMoneyTypes;
    std::string filterLettersProbed = "RTP_";
    bool filtersChange = true;
    bool loginDialogShown = false;
    // What the player does in the login dialog before it closes (the real one logs in itself
    // and closes once the room has taken the login).
    std::function<void()> whileLoginDialogShown;
    bool mainWindowShown = false;
    // Table, replay and casino windows fail to build.
    bool failToCreate = false;
    void failIfAsked() const {
        if (failToCreate)
            throw std::runtime_error("no window");
    }
    std::vector<std::uint32_t> seatQuestions;
    // The windows registrations were asked for, as the gate before sending heard them.
    std::vector<Zevaz::gui::IZevazDialog*> registrationParents;
    std::string passwordAnswer;
    std::function<void()> duringPasswordPrompt;
    int passwordPrompts = 0;
    int activations = 0;
};

// The room configures the client at its ClientVersion: the converters (by default without
// entries, so that their keys show), a mini configuration (by default an empty one) and the
// server's clock.
inline void configureAtClientVersion(CTestRoom& room,
                                     std::string convertersXml = emptyConvertersXml(),
                                     std::string miniConfigXml =
                                         "<mini-config><custom-options/><rate-table/>"
                                         "<spin-prize-table/></mini-config>") {
    room.setHandler(Zevaz::cdm::mtClientVersion, [convertersXml, miniConfigXml](
                                                     CTestRoom& r, CTestRoom::Session session,
                                                     const Zevaz::CMessage&) {
        namespace keys = Zevaz::keys;
        auto configure = CTestRoom::make(7);  // ConfigureClient
        configure->set(keys::ConfigureClient::convertersXML, convertersXml.c_str());
        configure->set(keys::ConfigureClient::miniConfigXML, miniConfigXml.c_str());
        configure->set(keys::ConfigureClient::serverUTCTime, Zevaz::utcNowAsString());
        r.send(session, *configure);
    });
}

// The room accepts a login as player 12345 with a session text, sending no account yet.
inline void acceptLoginWithoutAccount(CTestRoom& room, CTestRoom::Session session,
                                      const Zevaz::CMessage& login) {
    namespace keys = Zevaz::keys;
    auto result = CTestRoom::make(Zevaz::cdm::mtResult);
    result->set(keys::Result::srcMsgId, login.id());
    result->set(keys::Result::resultCode, 2);
    result->set(keys::Result::text, "12345");
    room.send(session, *result);
    auto auth = CTestRoom::make(58);  // AuthState
    auth->set(keys::AuthState::auth, "session-auth-1");
    room.send(session, *auth);
}

// The room accepts a login as player 12345 ("alice", with that tag) with a session text.
inline void acceptLogin(CTestRoom& room, CTestRoom::Session session, const Zevaz::CMessage& login,
                        const char* tag = "", std::int32_t playerLevel = 0,
                        std::uint32_t currencyId = 0) {
    namespace keys = Zevaz::keys;
    acceptLoginWithoutAccount(room, session, login);
    auto details = CTestRoom::make(51);  // UserDetails
    details->set(keys::UserDetails::nickName, "alice");
    details->set(keys::UserDetails::tag, tag);
    details->set(keys::UserDetails::playerLevel, playerLevel);
    details->set(keys::UserDetails::preferedCurrencyId, currencyId);
    room.send(session, *details);
}

// A lobby that configures the client and accepts its login (at that player level).
inline void serveLobby(CTestRoom& room, std::int32_t playerLevel = 0) {
    configureAtClientVersion(room);
    room.setHandler(Zevaz::cdm::mtLogin, [playerLevel](CTestRoom& r, CTestRoom::Session session,
                                                       const Zevaz::CMessage& login) {
        acceptLogin(r, session, login, "", playerLevel);
    });
}

class Installation {
public:
    // With clientTexts the installation ships the program's own texts as the build has them
    // (windows in screenshots show texts); else one text and the marks of the languages the
    // shipped texts hold, and tests read the other keys.
    explicit Installation(int lobbyPort, bool clientTexts = false) {
        QDir(m_dir.path()).mkpath("app");
        QDir(m_dir.path()).mkpath("data/content/certs");
        QDir(m_dir.path()).mkpath("run");
        const QString content = m_dir.path() + "/data/content/";
        QSettings ini(content + "Client.ini", QSettings::IniFormat);
        ini.setValue("Connection/LobbyAddress", "127.0.0.1");
        ini.setValue("Connection/LobbyClientPort", lobbyPort);
        ini.sync();
        write(content + "Loader.ini", "[Content]\n");
        if (clientTexts)
            QFile::copy(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) + "/strings.txt",
                        content + "strings.txt");
        else
            write(content + "strings.txt",
                  "K:=English\nK.de:=Deutsch\ncommon-string.server:=Server\n");
        write(content + "certs/ca-certificate.crt", testRoomPem("tls_ca.pem").c_str());
        copyFolder(QString(vztest::inBuild(VZ_BASE_SKIN_CONTENT)) + "/skins", content + "skins");
    }
    Zevaz::cc::CAppFolders folders() const {
        const kel::base::CStringUtf8 root = Zevaz::cc::fromQString(m_dir.path());
        return {root + "/app/", root + "/data/", root + "/run"};
    }

private:
    static void write(const QString& path, const std::string& bytes) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    QTemporaryDir m_dir;
};

}  // namespace vztest
