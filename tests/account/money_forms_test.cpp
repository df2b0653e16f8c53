// The cashier's actions, the native deposit and withdrawal forms and the avatar managers:
// each action opens its window or says the page is not configured, browser addresses never
// carry the session's "auth", the payment systems' lines, and the avatar's crop and upload.

#include <QDesktopServices>
#include <QImage>
#include <QMessageBox>
#include <QUrlQuery>

#include "account/cashier/AvatarManagerDialogs.h"
#include "account/cashier/CashierClassicDialog.h"
#include "account/cashier/CashierHTMLDialog.h"
#include "account/cashier/MoneyNativeDialogs.h"
#include "account/cashier/MoneyWebDialogs.h"
#include "account_fixture.h"
#include "app/manager/AppSession.h"
#include "datamodel/model/Notification.h"
#include "services/notifications/NotificationPump.h"
#include "tests/support/TestData.h"
#include "tests/support/web/TestWebServer.h"

namespace {

using kel::base::CStringUtf8;
using vztest::CScriptedReply;
using vztest::processUntil;

// The addresses handed to the system browser.
class BrowserCapture : public QObject {
    Q_OBJECT
public:
    BrowserCapture() {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~BrowserCapture() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    std::vector<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

TEST(PaymentSystems, KeyBeforeTheFirstColon) {
    const std::vector<CStringUtf8> lines = {"card:Bank card", "no colon here", "wallet:E: fast",
                                            ":nameless", "empty:"};
    const auto systems = Zevaz::forms::parsePaymentSystems(lines);
    const std::vector<std::pair<CStringUtf8, CStringUtf8>> expected = {
        {"card", "Bank card"}, {"wallet", "E: fast"}, {"", "nameless"}, {"empty", ""}};
    EXPECT_EQ(systems, expected);
}

TEST(AvatarPictures, FittedIntoSixHundredFortyPixels) {
    const struct {
        int w, h, fw, fh;
    } cases[] = {
        {1280, 960, 640, 480}, {500, 2000, 160, 640}, {600, 600, 600, 600}, {641, 100, 640, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(Zevaz::forms::fitAvatarPicture(QSize(c.w, c.h)), QSize(c.fw, c.fh))
            << c.w << "x" << c.h;
}

TEST(AvatarPictures, TheCropIsTakenInThePicturesOwnPixels) {
    using Zevaz::scl::CPosition;
    const CPosition crop = Zevaz::forms::avatarCropRect(CPosition(10, 20, 100, 100), 640, 320);
    EXPECT_EQ(crop.x, 20);
    EXPECT_EQ(crop.y, 40);
    EXPECT_EQ(crop.w, 200);
    EXPECT_EQ(crop.h, 200);
    const CPosition same = Zevaz::forms::avatarCropRect(CPosition(3, 4, 5, 6), 300, 300);
    EXPECT_EQ(same.x, 3);
    EXPECT_EQ(same.h, 6);
}

class MoneyFormsTest : public vztest::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        manager.session().login("alice", "pw", "", '_', manager.requester());
        ASSERT_TRUE(processUntil([&] { return manager.session().isLoggedIn(); }));
        useRealMoneyInCents();
        manager.networkClient()->addTrustedAuthorities(
            QByteArray::fromStdString(vztest::readData("tls_ca.pem")));
    }
    void TearDown() override {
        Zevaz::forms::destroyWebCashier();
        AccountFixture::TearDown();
    }
    std::string base() const { return "https://localhost:" + std::to_string(server.port()); }
    void setVerified(bool verified) {
        Zevaz::cdm::CUserDetails details = manager.dataModel()->account().details();
        details.verified = verified;
        manager.dataModel()->account().setDetails(details);
    }
    // Answers the boxes that come up and keeps their texts.
    void answerBoxes() {
        QObject::connect(&m_boxes, &QTimer::timeout, [this] {
            for (QMessageBox* box : openBoxes()) {
                boxTexts.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
        });
        m_boxes.start(20);
    }

    vztest::CTestWebServer server;
    std::vector<std::string> boxTexts;

private:
    QTimer m_boxes;
};

// The cashier with its modal windows recorded instead of run.
class RecordingCashier : public Zevaz::forms::CCashierHTMLDialog {
public:
    explicit RecordingCashier(Zevaz::cc::CAppManager& manager)
        : CCashierHTMLDialog(manager.dataModel(), manager.notificationPump(),
                             vztest::cashierServices(manager), vztest::accountStores(manager),
                             manager.dataModel()->lobbyRequests(), {}, 0, "") {
        setDeleteWhenFinished(false);
    }
    std::vector<CStringUtf8> modal;
    using CCashierHTMLDialog::openWebPage;

protected:
    int runModal(Zevaz::gui::IZevazDialog& dialog) override {
        modal.push_back(dialog.getLayoutPath());
        return 0;
    }
};

// A page whose maker made nothing leaves nothing open, and the next click tries again.
TEST_F(MoneyFormsTest, APageThatCouldNotBeMadeLeavesNothingOpen) {
    using P = Zevaz::forms::CCashierButtonEventProcessor;
    configureOptions("<option name=\"DepositURL\" value=\"" + base() + "/deposit\"/>");
    RecordingCashier cashier(manager);
    cashier.createTopLevel(nullptr);
    ASSERT_TRUE(cashier.isCreated());
    int made = 0;
    for (int i = 0; i < 2; ++i)
        cashier.openWebPage(P::kDepositId, "DepositURL", [&made](const CStringUtf8&) {
            ++made;
            return nullptr;
        });
    EXPECT_EQ(made, 2);
    EXPECT_EQ(cashier.openPage(P::kDepositId), nullptr);
}

TEST_F(MoneyFormsTest, EachActionOpensItsWindowOrSaysThePageIsMissing) {
    using P = Zevaz::forms::CCashierButtonEventProcessor;
    configureOptions("<option name=\"DepositURL\" value=\"" + base() +
                     "/deposit\"/>"
                     "<option name=\"BonusesInfoURL\" value=\"" +
                     base() +
                     "/bonuses\"/>"
                     "<option name=\"CashierOptionalURL_2\" value=\"file:///etc/passwd\"/>"
                     "<option name=\"P2PMoneyTransferOnlyForVerifiedPlayer\" value=\"true\"/>");
    answerBoxes();
    RecordingCashier cashier(manager);
    cashier.createTopLevel(nullptr);
    ASSERT_TRUE(cashier.isCreated());
    const std::string notConfigured = cashier.getString("error-message.url-not-configured").c_str();

    const struct {
        int id;
        bool verified;
        bool opensPage;
        const char* modal;  // the modal window's layout, "" for none
        const char* box;    // the start of the box's text, "" for none
    } cases[] = {
        {P::kDepositId, false, true, "", ""},
        {P::kBonusesId, false, true, "", ""},
        {P::kStoreId, false, false, "", notConfigured.c_str()},  // not a web address
        {P::kWithdrawalRequestsId, false, false, "", notConfigured.c_str()},
        {P::kWithdrawalId, false, false, "/verification", ""},
        {P::kWithdrawalId, true, false, "", notConfigured.c_str()},
        {P::kTransferId, false, false, "", "Transfers are open"},
        {P::kTransferId, true, false, "/transfer_real_money", ""},
        {P::kVipStatusId, false, false, "/vip_status", ""},
        {P::kFinancialHistoryId, false, false, "/financial-history", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        setVerified(c.verified);
        cashier.modal.clear();
        boxTexts.clear();
        EXPECT_TRUE(cashier.runCashierAction(c.id));
        turn();
        EXPECT_EQ(cashier.openPage(c.id) != nullptr, c.opensPage);
        if (*c.modal) {
            EXPECT_EQ(cashier.modal, std::vector<CStringUtf8>{c.modal});
        } else {
            EXPECT_TRUE(cashier.modal.empty());
        }
        if (*c.box) {
            ASSERT_EQ(boxTexts.size(), 1u);
            EXPECT_EQ(boxTexts[0].rfind(c.box, 0), 0u) << boxTexts[0];
        } else {
            EXPECT_TRUE(boxTexts.empty());
        }
    }
    // A second click raises the open page instead of opening another.
    Zevaz::gui::IZevazDialog* bonuses = cashier.openPage(P::kBonusesId);
    const std::size_t live = Zevaz::gui::IZevazDialog::liveDialogs().size();
    cashier.runCashierAction(P::kBonusesId);
    EXPECT_EQ(cashier.openPage(P::kBonusesId), bonuses);
    EXPECT_EQ(Zevaz::gui::IZevazDialog::liveDialogs().size(), live);
    EXPECT_FALSE(cashier.runCashierAction(4711));
    // The page's address carries the session's authentication over https only.
    const auto bonusLoads = server.requests();
    for (const auto& request : bonusLoads) {
        if (request.path == "/bonuses") {
            EXPECT_FALSE(request.queryItem("auth").empty());
        }
    }
}

TEST_F(MoneyFormsTest, NativeFormsOpenTheBrowserWithoutAuth) {
    configureOptions(
        "<option name=\"WithdrawalURL\" value=\"https://pay.example/out\"/>"
        "<option name=\"DepositURL\" value=\"https://pay.example/in\"/>");
    BrowserCapture browser;
    Zevaz::forms::COutRealMoneyDialog out(manager.dataModel(), manager.notificationPump());
    out.amount = 12.34;
    out.openWithdrawalPage();
    Zevaz::forms::CBuyRealMoneyDialog in(manager.dataModel(), manager.notificationPump());
    in.setDeleteWhenFinished(false);
    in.createTopLevel(nullptr);
    ASSERT_TRUE(in.isCreated());
    ASSERT_EQ(in.paymentSystemKeys, (std::vector<CStringUtf8>{"card", "wire", "wallet"}));
    EXPECT_EQ(in.paymentSystems().itemText(2), "E-wallet: instant");
    in.paymentSystems().setCurrentIndex(1);
    in.amount = 19.99;
    in.openDepositPage();
    ASSERT_TRUE(processUntil([&] { return browser.opened.size() == 2; }));
    const QUrlQuery outQuery(browser.opened[0]);
    EXPECT_EQ(browser.opened[0].host(), QStringLiteral("pay.example"));
    EXPECT_EQ(outQuery.queryItemValue(QStringLiteral("amount")), QStringLiteral("1234"));
    const QUrlQuery inQuery(browser.opened[1]);
    EXPECT_EQ(inQuery.queryItemValue(QStringLiteral("system")), QStringLiteral("wire"));
    EXPECT_EQ(inQuery.queryItemValue(QStringLiteral("amount")), QStringLiteral("1999"));
    for (const QUrl& url : browser.opened)
        EXPECT_FALSE(QUrlQuery(url).hasQueryItem(QStringLiteral("auth")))
            << url.toString().toStdString();

    // OK with no amount above zero keeps the form open, says why and opens nothing.
    answerBoxes();
    const std::string negative = in.getString("error-message.table.negative-cash").c_str();
    for (const char* typed : {"0", "-5"}) {
        SCOPED_TRACE(typed);
        boxTexts.clear();
        in.amountEdit().window().setText(typed);
        EXPECT_FALSE(in.canClose(1));
        EXPECT_EQ(boxTexts, std::vector<std::string>{negative});
    }
    in.amountEdit().window().setText("7.5");
    EXPECT_TRUE(in.canClose(1));
    EXPECT_TRUE(in.canClose(0)) << "a cancel asks nothing";
    turn();
    EXPECT_EQ(browser.opened.size(), 2u);
}

TEST_F(MoneyFormsTest, TheWebAvatarPageCarriesTheClubOnlyWhenThereIsOne) {
    for (const std::uint32_t club : {0u, 17u}) {
        auto dialog = Zevaz::forms::IAvatarManagerHTMLDialog::create(
            manager.dataModel(), manager.notificationPump(), club);
        auto* web = dynamic_cast<Zevaz::forms::CAvatarManagerHTMLDialogImpl*>(dialog.get());
        ASSERT_NE(web, nullptr);
        web->createTopLevel(nullptr);
        ASSERT_TRUE(web->isCreated());
        const QUrlQuery query(QUrl(Zevaz::cc::toQString(web->banner()->configuredUrl())));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("clubId")),
                  club ? QStringLiteral("17") : QString());
        EXPECT_EQ(query.queryItemValue(QStringLiteral("widgetType")),
                  QStringLiteral("change-avatar"));
        web->closeForm(0);
    }
}

TEST_F(MoneyFormsTest, TheNativeAvatarManagerUploadsTheChosenPart) {
    server.route("POST", "/avatar", CScriptedReply::text("ok:0:success"));
    configureOptions("<option name=\"AvatarManagementURL\" value=\"" + base() + "/avatar\"/>");
    answerBoxes();
    Zevaz::forms::CAvatarManagerDialog dialog(manager.dataModel(), manager.notificationPump(),
                                              vztest::cashierServices(manager),
                                              manager.dataModel()->account());
    dialog.setDeleteWhenFinished(false);
    dialog.createTopLevel(nullptr);
    ASSERT_TRUE(dialog.isCreated());
    // No picture yet: nothing to upload.
    EXPECT_FALSE(dialog.uploadButton().window().isEnabled());
    // A file that is no picture, then a picture too large to keep as it is.
    dialog.setImageChooser([](QImage& image) {
        image = QImage();
        return false;
    });
    dialog.choosePicture();
    ASSERT_TRUE(processUntil([&] { return !boxTexts.empty(); }));
    EXPECT_EQ(boxTexts[0], dialog.getString("dlg.avatar-mngr.err.wrong-image").c_str());
    dialog.setImageChooser([](QImage& image) {
        image = QImage(1280, 960, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return true;
    });
    dialog.choosePicture();
    EXPECT_EQ(dialog.editedImage().size(), QSize(640, 480));
    EXPECT_TRUE(dialog.uploadButton().window().isEnabled());
    dialog.show(true);
    screenshot(dialog.qtWidget(), "avatar_manager.png");

    boxTexts.clear();
    dialog.upload();
    EXPECT_TRUE(dialog.isUploading());
    EXPECT_FALSE(dialog.uploadButton().window().isEnabled());
    ASSERT_TRUE(processUntil([&] { return !dialog.isUploading(); }));
    ASSERT_EQ(server.requestCount(), 1u);
    const vztest::CRecordedRequest upload = server.requests()[0];
    std::vector<std::string> names;
    for (const auto& [name, content] : upload.formFields)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"locale", "auth", "channel", "avatarimg"}));
    EXPECT_EQ(upload.formFields[1].second, "session-auth-1");
    EXPECT_EQ(upload.formFields[2].second, "clients");
    QImage sent;
    ASSERT_TRUE(sent.loadFromData(QByteArray::fromStdString(upload.formFields[3].second), "JPEG"));
    EXPECT_LE(sent.width(), 640);
    EXPECT_TRUE(dialog.uploadButton().window().isEnabled());
}

TEST(ClassicCashierTexts, AddressLineAndShownName) {
    const struct {
        const char *address, *city, *state, *zip, *country, *line;
    } cases[] = {
        {"", "Rome", "", "", "Italy", "Rome, Italy"},
        {"", "", "", "", "", ""},
        {"1 Via Appia", "Rome", "RM", "00100", "Italy", "1 Via Appia, Rome, RM, 00100, Italy"},
    };
    for (const auto& c : cases) {
        Zevaz::cdm::CUserDetails details;
        details.address = c.address;
        details.city = c.city;
        details.state = c.state;
        details.zipCode = c.zip;
        details.country = c.country;
        EXPECT_EQ(Zevaz::forms::accountAddressLine(details), c.line);
    }
    Zevaz::cdm::CUserDetails details;
    details.nickName = "alice";
    EXPECT_EQ(Zevaz::forms::shownPlayerName(details, true), "alice");
    details.displayName = "Alice L.";
    EXPECT_EQ(Zevaz::forms::shownPlayerName(details, true), "Alice L.");
    EXPECT_EQ(Zevaz::forms::shownPlayerName(details, false), "alice");
}

TEST_F(MoneyFormsTest, TheClassicCashierShowsTheRealMoneyInUse) {
    Zevaz::cdm::CClientDataModel& model = *manager.dataModel();
    const std::pair<std::int32_t, std::uint32_t> currencies[] = {
        {'S', Zevaz::CCurrencyInfo::kRealMoney},
        {'T', Zevaz::CCurrencyInfo::kRealMoney},
        {'P', 0u}};
    std::uint32_t id = 2;
    for (const auto& [type, flags] : currencies) {
        Zevaz::CCurrencyInfo info;
        info.id = id++;
        info.moneyType = type;
        info.flags |= Zevaz::CCurrencyInfo::kActive | flags;
        info.prec = 2;
        model.currencies().applyCurrency(info);
    }
    model.account().setBalance('R', 12345);
    model.account().setTableStacks('S', 500);  // balance 0, money at the tables
    model.account().setBalance('P', 999);      // no real money: never a row
    auto* cashier = Zevaz::forms::showClassicCashier(
        manager.dataModel(), manager.notificationPump(), vztest::cashierServices(manager),
        vztest::accountStores(manager), manager.dataModel()->lobbyRequests(), {});
    ASSERT_TRUE(cashier->isCreated());
    std::vector<std::int32_t> types;
    for (const auto& row : cashier->moneyRows())
        types.push_back(row.moneyType);
    EXPECT_EQ(types, (std::vector<std::int32_t>{'R', 'S'}));
    // Nothing fills the blocked amount: its row stays hidden.
    EXPECT_TRUE(cashier->control("/label-balance-blocked").window().qtWidget()->isHidden());
    EXPECT_TRUE(cashier->control("/st-blocked-info").window().qtWidget()->isHidden());
    EXPECT_EQ(vztest::shownText(cashier->control("/info-player-rating")),
              cashier->getString("common-string.none-value"));
    EXPECT_EQ(vztest::shownText(cashier->control("/info-nick")), "alice");
    screenshot(cashier->qtWidget(), "classic_cashier.png");
    // The second tab: its web panel is made when first chosen and kept, hidden, on the main tab.
    using Cashier = Zevaz::forms::CCashierClassicDialog;
    EXPECT_EQ(cashier->selectedTab(), Cashier::kMainTabId);
    EXPECT_EQ(cashier->additionalPanel(), nullptr);
    cashier->onButtonClicked(&cashier->tabButton(true));
    Zevaz::gui::IZevazPanel* second = cashier->additionalPanel();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->panelForm().formWindow()->isVisible());
    EXPECT_TRUE(cashier->tabButton(true).isChecked());
    screenshot(cashier->qtWidget(), "classic_cashier_second_tab.png");
    cashier->onButtonClicked(&cashier->tabButton(false));
    EXPECT_FALSE(second->panelForm().formWindow()->isVisible());
    EXPECT_FALSE(cashier->tabButton(true).isChecked());
    cashier->onButtonClicked(&cashier->tabButton(true));
    EXPECT_EQ(cashier->additionalPanel(), second);
    cashier->onButtonClicked(&cashier->tabButton(false));
    EXPECT_EQ(Zevaz::forms::showClassicCashier(
                  manager.dataModel(), manager.notificationPump(), vztest::cashierServices(manager),
                  vztest::accountStores(manager), manager.dataModel()->lobbyRequests(), {}),
              cashier);
    // A log-out closes it.
    model.postNotification(Zevaz::cdm::ntAuthorizationStateUpdated);
    model.session().loggedIn = false;
    ASSERT_TRUE(
        processUntil([] { return Zevaz::forms::CCashierClassicDialog::current() == nullptr; }));
}

}  // namespace

namespace {

// The deposit page's support command opens the support window from the event loop, once the
// page and the cashier are gone; a pump (and with it the data model) gone in between opens
// nothing.
TEST_F(MoneyFormsTest, TheDepositPagesSupportOpensOnlyWhileItsPumpLives) {
    std::vector<Zevaz::cdm::CClientDataModel*> opened;
    Zevaz::forms::setSupportDialogOpener(
        [&opened](Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump*) {
            opened.push_back(model);
        });
    Zevaz::cdm::CClientDataModel* const model = manager.dataModel();
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone);
        opened.clear();
        auto pump = std::make_unique<Zevaz::cc::CNotificationPump>(model, false);
        {
            Zevaz::forms::CBuyRealMoneyWebDialog page(model, pump.get(), "");
            EXPECT_TRUE(page.onBannerEvent(page.banner(), "open-client-support"));
            EXPECT_TRUE(opened.empty()) << "not while the page is still in its handler";
        }
        if (gone)
            pump.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(opened, gone ? std::vector<Zevaz::cdm::CClientDataModel*>{}
                               : std::vector<Zevaz::cdm::CClientDataModel*>{model});
    }
    Zevaz::forms::setSupportDialogOpener({});
}

}  // namespace

#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/account/PlayerAccountStore.h"
#include "datamodel/session/LobbySessionStore.h"
#include "money_forms_test.moc"
