/*
 * Shows an insurance offer during a hand and sends the player's decision on it. The mini panel has
 * fixed choices and a countdown; its Select button passes the offer, with the time left, to the
 * host. The full panel adds cards, check boxes for the outs and a slider over a ladder of amounts.
 * Changing the checked outs rebuilds the ladder, and the slider position then gives the amount,
 * the payout and the button text. A decision leaves as a request, and the panel closes when its
 * successful reply comes back or when the table's pause changes to another type.
 */
#include "table/panels/money/InsurancePanels.h"

#include <QElapsedTimer>
#include <QSignalBlocker>

#include <algorithm>
#include <string>
#include <vector>

#include "base/logging/Logger.h"
#include "config/MiniConfig.h"
#include "datamodel/account/CurrenciesStore.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Protocol.h"
#include "datamodel/tables/TableRequests.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "game/history/GameHistory.h"
#include "game/rules/GameParameters.h"
#include "game/state/ClientGameStateBase.h"
#include "protocol/catalogue/FieldKeys.h"
#include "protocol/messages/Message.h"
#include "protocol/records/Currency.h"
#include "skins/loader/ResLoader.h"
#include "table/gamedata/GameDataHelperBase.h"
#include "table/panels/info/InfoRows.h"
#include "table/panels/info/ResultsBoards.h"
#include "table/panels/money/AmountEdit.h"
#include "table/panels/money/InsuranceRules.h"
#include "table/panels/money/TableSkinOf.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_log("Client.InsuranceMiniPanel");

constexpr std::uint32_t kInsuranceButtonStyle = 10;
// onNotification matches this type to tell the reply to a decision from replies to other requests.
constexpr std::int32_t kDecisionRequest = 605;
constexpr std::int32_t kInsurancePause = 'I';
// The purchasing service's list of general products (the time bought at a table among them).
constexpr std::int32_t kGeneralProductsOperation = 5;

// std::function must be copyable, so the timer sits in a shared_ptr and copies of the clock go on
// reading the same one. It counts milliseconds from its own start; the value has no meaning as a
// time of day, and only differences between two readings are used.
CInsuranceMiniPanel::NowMs steadyClock() {
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return static_cast<std::int64_t>(timer->elapsed()); };
}

}  // namespace

// m_start is read from m_now during initialisation, and members are initialised in the order the
// class declares them, so m_now has to stay declared before m_start. The countdown therefore
// begins at construction and not when the window appears.
CInsuranceMiniPanel::CInsuranceMiniPanel(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump, cdm::CTableRequests* requests,
                                         IInsuranceHost* host, const CInsuranceOffer& offer,
                                         NowMs now)
    : CTableSkinned(dataModel, pump, nullptr, false),
      m_offer(offer),
      m_outs(scl::IStatic::create(kind())),
      m_select(scl::IButton::create(kind(), this)),
      m_requests(requests),
      m_host(host),
      m_now(now ? std::move(now) : steadyClock()),
      m_start(m_now()),
      m_pot(scl::IStatic::create(kind())),
      m_odds(scl::IStatic::create(kind())),
      m_tap(scl::IStatic::create(kind())),
      m_timeout(scl::IStatic::create(kind())),
      m_pass(scl::IButton::create(kind(), this)),
      m_secure(scl::IButton::create(kind(), this)),
      m_max(scl::IButton::create(kind(), this)),
      m_prolong(scl::IButton::create(kind(), this)) {}

CInsuranceMiniPanel::~CInsuranceMiniPanel() {
    // m_purchasing is set at the moment the listener is added, so a panel that never registered
    // has nothing to remove. Without the removal the service would go on calling a destroyed
    // panel.
    if (m_purchasing)
        m_purchasing->removeListener(this);
}

CStringUtf8 CInsuranceMiniPanel::getLayoutPath() const {
    const CStringUtf8 path = CStringUtf8("/insurance_") + panelKind() + "_panel";
    // The vertical layout is chosen only when the skin has it; a skin without one serves both
    // orientations with the plain path.
    if (orientation() == 1 && getResLoader().hasNode(path + "_vertical"))
        return path + "_vertical";
    return path;
}

CStringUtf8 CInsuranceMiniPanel::getCaption() const {
    return getString("dlg.insurance.caption");
}

CStringUtf8 CInsuranceMiniPanel::money(std::int64_t amount) const {
    return formatFunds(amount, m_host ? m_host->insuranceMoneyType() : '_');
}

double CInsuranceMiniPanel::odds(std::size_t outs) const {
    // Without a model or a host there is no table of odds to ask, and -1 stands for that.
    if (!modelBasics() || !m_host)
        return -1.0;
    const CInsuranceOdds rules = modelBasics()->clientConfig().insuranceOdds();
    return rules.getOdds(m_host->insuranceGameType(), static_cast<std::uint32_t>(outs));
}

scl::IButton& CInsuranceMiniPanel::button(int id) {
    switch (id) {
        case kPassId:
            return *m_pass;
        case kSecureId:
            return *m_secure;
        case kMaxId:
            return *m_max;
        case kProlongId:
            return *m_prolong;
        default:
            // An unknown id gives the Select button rather than an error, so a wrong id goes
            // unnoticed here.
            return *m_select;
    }
}

void CInsuranceMiniPanel::createControls() {
    CWidgetZevazPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    const auto text = [&](const char* key, std::initializer_list<CStringUtf8> args) {
        return fillPlaceholders(getString(key), args);
    };
    // The pot and the outs are created without asking whether the skin has them. The odds and the
    // tap text below are optional and are tested with hasNode first.
    loader.createStatic(this, -1, nodePath("/st-pot"), 0,
                        text("dlg.insurance.lbl-pot", {money(m_offer.pot)}), m_pot.get());
    loader.createStatic(this, -1, nodePath("/st-outs"), 0,
                        text("dlg.insurance.lbl-outs", {decimalText(m_offer.outs.size())}),
                        m_outs.get());
    if (loader.hasNode(nodePath("/st-odds")))
        loader.createStatic(
            this, -1, nodePath("/st-odds"), 0,
            text("dlg.insurance.lbl-odds", {insuranceOddsText(odds(m_offer.outs.size()))}),
            m_odds.get());
    if (loader.hasNode(nodePath("/st-tap"))) {
        loader.createStatic(this, -1, nodePath("/st-tap"), 0, getString("dlg.insurance.lbl-tap"),
                            m_tap.get());
        // Makes the text clickable: its clicks arrive in onStaticClicked, which treats them as a
        // press of Select.
        m_tap->setEvents(this);
    }
    loader.createStatic(
        this, -1, nodePath("/st-timeout"), 0,
        text("dlg.insurance.lbl-timeout",
             {formatDurationShort(static_cast<std::int64_t>(m_offer.timeout), *this)}),
        m_timeout.get());
    loader.createButton(this, kPassId, nodePath("/btn-pass"), kInsuranceButtonStyle,
                        getString("dlg.insurance.btn-pass"), m_pass.get(), {}, true);
    // Starts with an amount of 0. The full panel, which inherits this button, writes the selected
    // amount over it in updateSelection.
    loader.createButton(this, kSelectId, nodePath("/btn-select"), kInsuranceButtonStyle,
                        text("dlg.insurance.btn-select", {money(0)}), m_select.get(), {}, true);
    loader.createButton(this, kSecureId, nodePath("/btn-secure"), kInsuranceButtonStyle,
                        text("dlg.insurance.btn-secure", {money(m_offer.secure)}), m_secure.get(),
                        {}, true);
    loader.createButton(this, kMaxId, nodePath("/btn-max"), kInsuranceButtonStyle,
                        text("dlg.insurance.btn-max", {money(m_offer.max)}), m_max.get(), {}, true);
    // Comes last and may create nothing yet, when the products have not arrived; onListReceived
    // then calls it again.
    createProlongButton();
}

void CInsuranceMiniPanel::createProlongButton() {
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = nodePath("/btn-prolong-time");
    cc::CClubPurchasingService* service = m_host ? m_host->insurancePurchasing() : nullptr;
    // The function can run more than once, from createControls and after each product list, so a
    // button that already exists ends it here.
    if (!service || !loader.hasNode(path) || m_prolong->window().isCreated())
        return;
    // The listener is added once, and before the request below, since the answer comes through
    // onListReceived.
    if (!m_purchasing) {
        m_purchasing = service;
        service->addListener(this);
    }
    const std::vector<cc::CClubProductPtr> products = service->productsOfType('I');
    if (products.empty() || !products.front()) {
        // Nothing else asks for the products: asked once, the button comes with the list.
        if (!m_productsAsked) {
            // Set before the request, so that an answer arriving within the call, again without
            // products, cannot lead to a second request.
            m_productsAsked = true;
            service->requestList(this, kGeneralProductsOperation, 0, 0, true, false);
        }
        return;
    }
    // Kept for the click handler, which buys this very product. The first of the list is taken
    // when there are several.
    m_prolongProduct = products.front();
    std::int64_t price = 0;
    std::uint32_t seconds = 0;
    // Both conversions may throw on an unreadable text. What was not read stays 0 and the button
    // is still created, so a faulty product does not stop the panel from loading. m_host cannot be
    // null here, because the service was obtained from it.
    try {
        price = m_prolongProduct->price.toInt64();
        seconds = m_prolongProduct->time.toUInt32();
    } catch (const std::exception& e) {
        KEL_LOG_WARN(s_log, "LoadSkin tableId=", m_host->insuranceTableId(), ", error=", e.what());
    }
    loader.createButton(this, kProlongId, path, kInsuranceButtonStyle,
                        fillPlaceholders(getString("dlg.insurance.btn-prolong-time"),
                                         {formatDurationShort(seconds, *this), money(price)}),
                        m_prolong.get(), {}, true);
}

void CInsuranceMiniPanel::onListReceived(cc::CClubPurchasingService*, std::int32_t operation,
                                         bool success, const CStringUtf8&) {
    // The service tells its listeners about other operations too. The test for isCreated matters
    // because a button needs the panel's window as its parent.
    if (operation == kGeneralProductsOperation && success && isCreated())
        createProlongButton();
}

void CInsuranceMiniPanel::onPurchaseCompleted(cc::CClubPurchasingService*, std::int32_t,
                                              bool success, const CStringUtf8& text,
                                              const cc::CClubProductPtr&) {
    // Success and failure both end the wait that the click began, so the button is enabled again
    // in either case.
    if (m_prolong->window().isCreated())
        m_prolong->window().setEnabled(true);
    // Told without holding up the table.
    if (!success && isCreated())
        errorBoxAsync(text, "Vostra Zevaz", {});
}

void CInsuranceMiniPanel::loadLayout() {
    CWidgetZevazPanel::loadLayout();
    // The timer belongs to the window, so it is started only when there is one. It ticks each
    // second, in step with the seconds shown.
    if (isCreated())
        setTimer(kTimerId, 1000, true);
}

CInsuranceOffer CInsuranceMiniPanel::currentOffer() const {
    CInsuranceOffer offer = m_offer;
    // The copy carries the time that is left instead of the original time, because the panel that
    // receives it begins its own countdown at construction. An offer of 20 seconds shown for 8
    // goes on as one of 12; with the original value the player would seem to gain those 8 seconds.
    offer.timeout = static_cast<std::uint32_t>(
        insuranceCountdown(insuranceTimeLeft(m_start, m_now(), m_offer.timeout)));
    return offer;
}

void CInsuranceMiniPanel::resetTimeout(std::uint32_t seconds) {
    // The start and the duration belong together: the time left is computed from both, so changing
    // one alone would give a wrong countdown. The label is then refreshed at once rather than at
    // the next tick.
    m_start = m_now();
    m_offer.timeout = seconds;
    showTimeLeft();
    if (m_prolong->window().isCreated())
        m_prolong->window().setEnabled(true);
}

void CInsuranceMiniPanel::showTimeLeft() {
    const double left = insuranceTimeLeft(m_start, m_now(), m_offer.timeout);
    // At zero there is nothing more to count, so the timer stops; the label is still written once
    // more below. Time running out does not close the panel here.
    if (left <= 0.0)
        killTimer(kTimerId);
    if (m_timeout->window().isCreated())
        m_timeout->window().setText(
            fillPlaceholders(getString("dlg.insurance.lbl-timeout"),
                             {formatDurationShort(insuranceCountdown(left), *this)}));
}

void CInsuranceMiniPanel::onTimer(scl::CTimer* timer) {
    if (timer && timer->id() == kTimerId)
        showTimeLeft();
    // The base class gets the event in each case, as it may have timers of its own.
    CWidgetZevazPanel::onTimer(timer);
}

// Sends the decision and returns whether a request went out, not whether it was accepted; the
// answer arrives in onNotification. An amount of 0 is valid and means passing, while a negative
// one is refused.
bool CInsuranceMiniPanel::decide(std::int64_t amount, const std::vector<CardCode>& outs) {
    if (amount < 0 || !m_requests || !m_host)
        return false;
    std::vector<std::uint32_t> codes;
    codes.reserve(outs.size());
    for (const CardCode card : outs)
        codes.push_back(static_cast<std::uint32_t>(card));
    // The panel names itself as the requester through its IZevazDialog base. With several base
    // classes the address may depend on the type of the pointer, so onNotification has to use the
    // same cast when it compares.
    m_requests->requestInsuranceDecision(m_host->insuranceTableId(), m_offer.potIdx, amount, codes,
                                         static_cast<const gui::IZevazDialog*>(this));
    return true;
}

void CInsuranceMiniPanel::onButtonClicked(scl::IButton* clicked) {
    // The prolong button is recognised by its pointer before the ids are looked at, and it is the
    // one button here that leads to a purchase and not to an answer.
    if (clicked && clicked == m_prolong.get()) {
        if (!m_prolongProduct || !m_purchasing || !m_host)
            return;
        // Pressed once until the purchase is answered (a refusal may come at once).
        m_prolong->window().setEnabled(false);
        // The table is named in a small JSON text, for example {"tableId": 17} for table 17. The
        // number goes in without quotes.
        m_purchasing->purchase(
            this, m_prolongProduct, 2, 0,
            CStringUtf8(
                ("{\"tableId\": " + std::to_string(m_host->insuranceTableId()) + "}").c_str()),
            0);
        return;
    }
    const int id = clicked ? clicked->window().controlId() : -1;
    switch (id) {
        case kPassId:
            // Passing is a decision with amount 0, and it still lists the offer's outs.
            decide(0, m_offer.outs);
            break;
        case kSecureId:
            decide(m_offer.secure, m_offer.outs);
            break;
        case kMaxId:
            decide(m_offer.max, m_offer.outs);
            break;
        case kSelectId:
            // The host gets the offer before this panel closes, because currentOffer still needs
            // this panel's start time and clock. No request is sent on this path.
            if (m_host)
                m_host->showInsurancePanel(currentOffer(), true);
            closeForm(0);
            break;
        default:
            break;
    }
}

void CInsuranceMiniPanel::onStaticClicked(scl::IStatic* control) {
    // Goes through the virtual handler, so in the full panel a tap has the effect of that panel's
    // own Select button.
    if (control == m_tap.get())
        onButtonClicked(m_select.get());
}

void CInsuranceMiniPanel::onNotification(const cdm::CNotification* notification) {
    if (notification && m_host) {
        // Closes with 1 only for the successful reply to a decision this very panel sent. On
        // another result code the panel stays open, so the player can choose again while the offer
        // lasts.
        if (notification->kind() == cdm::ntResponse &&
            notification->requester() == static_cast<const gui::IZevazDialog*>(this) &&
            notification->request() && notification->reply() &&
            notification->request()->typeId() == kDecisionRequest &&
            notification->reply()->typeId() == cdm::mtResult &&
            notification->reply()->get(keys::Result::resultCode) == 0) {
            closeForm(1);
            return;
        }
        std::int32_t pause = 0;
        // Closes with 0 once the table reports a pause of another type, as the offer is then no
        // longer what the game waits for. When the latest pause cannot be told, or the panel is
        // hidden, nothing happens here.
        if (notification->kind() == cdm::ntGameUpdated &&
            notification->objectId() == m_host->insuranceTableId() && isCreated() && !isHidden() &&
            m_host->latestPauseType(pause) && pause != kInsurancePause) {
            closeForm(0);
            return;
        }
    }
    CWidgetZevazPanel::onNotification(notification);
}

// ---- cards view ----

CInsuranceCardsView::CInsuranceCardsView() = default;

CInsuranceCardsView::~CInsuranceCardsView() = default;

void CInsuranceCardsView::setGeometry(int cardWidth, int cardHeight, int rows, int columns,
                                      scl::CSize picture) {
    m_cardWidth = cardWidth;
    m_cardHeight = cardHeight;
    // Kept at 1 or more, since cellOrigin divides by both. A skin that leaves the attributes out
    // gets a single cell.
    m_rows = std::max(rows, 1);
    m_columns = std::max(columns, 1);
    // A picture loaded earlier is kept; a clear one is made only when there is none and the view
    // has a size.
    if (m_image.isNull() && picture.w > 0 && picture.h > 0)
        m_image = scl::CImage(picture.w, picture.h, 0u);
}

void CInsuranceCardsView::loadFromSkin(gui::IZevazDialog& dialog, scl::IWindow& window,
                                       const CStringUtf8& path) {
    gui::CResLoader& loader = dialog.getResLoader();
    // Must come first: the picture and the frame rectangle read below are those of the control
    // that this call creates.
    loader.createStatic(&window, -1, path, 0, CStringUtf8(), this);
    m_image = images().isEmpty() ? scl::CImage() : images().cellAt(0, 0);
    // A missing or unreadable attribute becomes 0. For the card size that means nothing is drawn,
    // as draw and cellOrigin both return early on 0.
    const auto attribute = [&](const char* name) {
        return QString::fromUtf8(loader.getAttribute(path, name).c_str()).toInt();
    };
    int cardWidth = attribute("card-w");
    int cardHeight = attribute("card-h");
    scl::CScalingInfo rule;
    // The view's node is scaled by its "resize" rule, so the card size from the skin has to follow
    // the same rule; otherwise the cards would no longer fit the scaled picture.
    if (loader.isScaled() && loader.loadScalingInfoAt(path, rule, "resize")) {
        scl::CScaler scaler = loader.getScaling();
        scaler.setRule(rule);
        cardWidth = scaler.scaleWidth(cardWidth);
        cardHeight = scaler.scaleHeight(cardHeight);
    }
    // Without a picture of its own the view draws on a clear one of its size.
    const scl::CPosition frame = getFrameRect();
    setGeometry(cardWidth, cardHeight, attribute("rows"), attribute("cols"),
                scl::CSize(frame.w, frame.h));
}

// Finds the top left corner of a cell, filling row by row. Columns are spread so that the last
// card ends at the right edge, and cards overlap when the picture is too narrow. With a picture of
// 300 by 200, cards 60 wide, 5 columns and 2 rows, the steps are 60 and 100, so index 7 is column
// 2 of row 1, at 120, 100.
scl::CPoint CInsuranceCardsView::cellOrigin(std::size_t index) const {
    if (m_cardWidth == 0 || m_cardHeight == 0 || m_rows == 0 || m_columns == 0)
        return {};
    const auto columns = static_cast<std::size_t>(m_columns);
    const auto column = static_cast<float>(index % columns);
    const auto row = static_cast<float>(index / columns);
    const auto vertical = static_cast<float>(static_cast<double>(m_image.height()) / m_rows);
    const float horizontal =
        m_columns > 1 ? static_cast<float>(static_cast<double>(m_image.width() - m_cardWidth) /
                                           (m_columns - 1))
                      : 0.0f;
    return {static_cast<int>(column * horizontal), static_cast<int>(row * vertical)};
}

// Creates one box per out from a single skin node. It depends on the geometry and the frame, so
// loadFromSkin has to run before it. A skin without the node yields no boxes, and the count of
// checked outs is then 0.
void CInsuranceCardsView::createCheckBoxes(gui::IZevazDialog& dialog, scl::IWindow& window,
                                           scl::ICheckBoxEvents* sink, const CStringUtf8& path,
                                           std::size_t count) {
    const CStringUtf8 node = path + "/check";
    // The boxes go before the test for the node, so a skin without it does not keep those of an
    // earlier one.
    m_checkBoxes.clear();
    gui::CResLoader& loader = dialog.getResLoader();
    if (!loader.hasNode(node))
        return;
    const scl::CPosition view = getFrameRect();
    for (std::size_t i = 0; i < count; ++i) {
        auto box = scl::ICheckBox::create(scl::IWindow::Widget, sink);
        // The id counts up from kFirstOutId with the index of the out; onCheckBoxClicked uses that
        // range to recognise these boxes.
        loader.createCheckBox(&window, CInsuranceFullPanel::kFirstOutId + static_cast<int>(i), node,
                              3, CStringUtf8(), box.get());
        scl::IWindow& boxWindow = box->window();
        const scl::CPosition placed = boxWindow.getFrameRect();
        const scl::CPoint origin = cellOrigin(i);
        // The skin places the box relative to one card. The corner of the view and the origin of
        // the cell are added because the box is a child of the window and not of the view.
        boxWindow.setRect(scl::CPosition(placed.left() + view.left() + origin.x,
                                         placed.top() + view.top() + origin.y, placed.w, placed.h));
        m_checkBoxes.push_back(std::move(box));
    }
}

std::size_t CInsuranceCardsView::checkedCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_checkBoxes.begin(), m_checkBoxes.end(),
                      [](const std::unique_ptr<scl::ICheckBox>& box) { return box->isChecked(); }));
}

// Stores the cards and their grid and sets each existing box to the given state. It draws nothing,
// so draw has to follow for the change to be seen. Rows and columns are taken as given, and 0 in
// either makes draw skip the view.
void CInsuranceCardsView::setCards(int rows, int columns, const std::vector<std::uint32_t>& cards,
                                   bool checked) {
    if (cards != m_cards)
        m_cards = cards;
    m_rows = rows;
    m_columns = columns;
    for (const auto& box : m_checkBoxes)
        if (box->window().isCreated())
            box->setChecked(checked, false);
}

void CInsuranceCardsView::draw(const scl::CImageMatrix& cardImages) {
    // Without a card size, a grid, cards or a picture to draw on there is nothing to do, and the
    // view keeps its present image.
    if (m_cardWidth == 0 || m_cardHeight == 0 || m_rows == 0 || m_columns == 0 || m_cards.empty() ||
        m_image.isNull())
        return;
    scl::CImage canvas = m_image;
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        // The upper bits choose the column of the card images and the lowest two bits the row:
        // code 51 is column 12, row 3. Column 13, row 0 holds the back.
        const std::uint32_t code = m_cards[i];
        // Hidden cards and ranks beyond the ace show the back.
        int column = static_cast<int>(code >> 2);
        int row = static_cast<int>(code & 3u);
        if (code == kHiddenCard || column > 12) {
            column = 13;
            row = 0;
        }
        // A card whose image is missing is left out, but its place stays empty, because the
        // position comes from the index and not from the number of cards drawn.
        if (!cardImages.hasCell(column, row))
            continue;
        scl::CImage card;
        cardImages.cellAt(column, row).scaled(m_cardWidth, m_cardHeight, card);
        const scl::CPoint at = cellOrigin(i);
        card.drawAtWithOpacity(at.x, at.y, canvas, 255);
    }
    // The finished picture becomes a one-cell matrix, as the static control shows a cell of its
    // images.
    images().split(canvas, 1, 1);
    setImageCell(0, 0);
}

// ---- full panel ----

CInsuranceFullPanel::CInsuranceFullPanel(cdm::CClientDataModel* dataModel,
                                         cc::CNotificationPump* pump, cdm::CTableRequests* requests,
                                         IInsuranceHost* host, const CInsuranceOffer& offer,
                                         NowMs now)
    : CInsuranceMiniPanel(dataModel, pump, requests, host, offer, std::move(now)),
      m_deskTitle(scl::IStatic::create(kind())),
      m_insuranceCap(scl::IStatic::create(kind())),
      m_insuranceValue(scl::IStatic::create(kind())),
      m_mul(scl::IStatic::create(kind())),
      m_oddsCap(scl::IStatic::create(kind())),
      m_oddsValue(scl::IStatic::create(kind())),
      m_equal(scl::IStatic::create(kind())),
      m_payoutCap(scl::IStatic::create(kind())),
      m_payoutValue(scl::IStatic::create(kind())),
      m_mandatory(scl::IStatic::create(kind())),
      m_slider(scl::ITrackBar::create(kind(), this)),
      m_deskCards(std::make_unique<CInsuranceCardsView>()),
      m_outsCards(std::make_unique<CInsuranceCardsView>()) {
    // Highest chance first.
    std::sort(
        m_offer.seats.begin(), m_offer.seats.end(),
        [](const CInsuranceSeatOdds& a, const CInsuranceSeatOdds& b) { return a.win > b.win; });
}

CInsuranceFullPanel::~CInsuranceFullPanel() {
    // The rows, views and slider go here, while the panel and its base are still whole. The boxes
    // and the slider report events to this panel, so they should not outlive it.
    m_rows.clear();
    m_deskCards.reset();
    m_outsCards.reset();
    m_slider.reset();
}

const scl::CImageMatrix* CInsuranceFullPanel::cardImages() const {
    return host() ? host()->insuranceCardImages() : nullptr;
}

void CInsuranceFullPanel::createControls() {
    CInsuranceMiniPanel::createControls();
    gui::CResLoader& loader = getResLoader();
    // Each entry pairs a skin node with a text key and the member that owns the control. An entry
    // without a key starts empty and is filled by updateSelection.
    const struct {
        const char* node;
        const char* key;
        std::unique_ptr<scl::IStatic>& control;
    } statics[] = {
        {"/st-desk-title", "dlg.insurance.lbl-desk-title", m_deskTitle},
        {"/st-insurance-cap", "dlg.insurance.lbl-insurance-cap", m_insuranceCap},
        {"/st-insurance-val", nullptr, m_insuranceValue},
        {"/st-mul", "dlg.insurance.lbl-mul", m_mul},
        {"/st-odds-cap", "dlg.insurance.lbl-odds-cap", m_oddsCap},
        {"/st-odds-val", nullptr, m_oddsValue},
        {"/st-equal", "dlg.insurance.lbl-equal", m_equal},
        {"/st-payout-cap", "dlg.insurance.lbl-payout-cap", m_payoutCap},
        {"/st-payout-val", nullptr, m_payoutValue},
    };
    for (const auto& s : statics)
        loader.createStatic(this, -1, nodePath(s.node), 0, s.key ? getString(s.key) : CStringUtf8(),
                            s.control.get());
    // The line about a mandatory insurance appears only for an amount above 0; otherwise its
    // control is never created.
    if (m_offer.mandatory > 0)
        loader.createStatic(
            this, -1, nodePath("/st-mandatory"), 0,
            fillPlaceholders(getString("dlg.insurance.lbl-mandatory"), {money(m_offer.mandatory)}),
            m_mandatory.get());
    loader.createTrackBar(this, kSliderId, nodePath("/slider-insurance"), 3, m_slider.get());
    m_deskCards->loadFromSkin(*this, *this, nodePath("/desk-cards"));
    m_outsCards->loadFromSkin(*this, *this, nodePath("/outs"));
    // One box per out of the offer, in the same order, which checkedOuts relies on when it turns
    // boxes back into cards.
    m_outsCards->createCheckBoxes(*this, *this, this, nodePath("/outs"), m_offer.outs.size());
    // Emptied first, so that creating the controls again does not add a second set of rows.
    m_rows.clear();
    for (std::size_t k = 1; k <= m_offer.seats.size(); ++k) {
        const CStringUtf8 path = fillPlaceholders("%1/player%2", {getLayoutPath(), decimalText(k)});
        // Skin nodes count from 1, as in "/player1". A missing node is skipped without leaving a
        // gap in m_rows, so the rows are matched to the sorted seats by their place in m_rows and
        // not by the number in the skin.
        if (!loader.hasNode(path))
            continue;
        PlayerRow row{scl::IStatic::create(kind()), scl::IStatic::create(kind()),
                      scl::IStatic::create(kind()), std::make_unique<CInsuranceCardsView>()};
        loader.createStatic(this, -1, path, 0, CStringUtf8(), row.frame.get());
        loader.createStatic(this, -1, path + "/st-name", 0, CStringUtf8(), row.name.get());
        loader.createStatic(this, -1, path + "/st-outs", 0, CStringUtf8(), row.outs.get());
        row.cards->loadFromSkin(*this, *this, path + "/cards");
        m_rows.push_back(std::move(row));
    }
}

// The order matters: fillCards checks the boxes, rebuildAmounts counts the checked ones to build
// the ladder, and updateSelection reads the amount from that ladder.
void CInsuranceFullPanel::loadLayout() {
    CInsuranceMiniPanel::loadLayout();
    fillCards();
    rebuildAmounts();
    updateSelection();
}

void CInsuranceFullPanel::fillCards() {
    gui::CGameDataHelperBase* gameData = host() ? host()->insuranceGameData() : nullptr;
    const CClientGameStateBase* state =
        gameData && gameData->drawingState ? gameData->drawingState.get() : nullptr;
    const CGameParameters rules = CGameParameters::makeDefault(host()->insuranceGameType());
    const auto boardCount = static_cast<std::size_t>(std::max(rules.boardCards, 0));
    std::vector<std::uint32_t> board;
    // Without a game state the board stays empty here and is shown as backs alone. Cards beyond
    // the number the rules allow are ignored.
    if (state)
        for (const std::int32_t card : state->desk.cards)
            if (board.size() < boardCount)
                board.push_back(static_cast<std::uint32_t>(card));
    // Cards still to come are padded with backs: with 5 board cards in the rules and 3 on the
    // desk, the view shows 3 faces and 2 backs.
    board.resize(boardCount, CInsuranceCardsView::kHiddenCard);
    m_deskCards->setCards(1, static_cast<int>(boardCount), board, false);
    std::vector<std::uint32_t> outs(m_offer.outs.begin(), m_offer.outs.end());
    // Keeps the grid from the skin and starts with each out checked, so the panel opens on
    // insurance against the whole offer.
    m_outsCards->setCards(m_outsCards->rows(), m_outsCards->columns(), outs, true);
    const bool displayNames =
        modelBasics() &&
        modelBasics()->clientConfig().get(&CMiniConfigValues::UseDisplayNameInsteadOfNickInClient);
    // Bounded by both lists, as the skin may have more or fewer rows than the offer has seats.
    for (std::size_t r = 0; r < m_rows.size() && r < m_offer.seats.size(); ++r) {
        const CInsuranceSeatOdds& entry = m_offer.seats[r];
        // An empty entry, or a seat the game does not have, leaves the row empty.
        if (entry.idx == 255 || !state || entry.idx >= state->seats.size())
            continue;
        const CClientSeat& seat = state->seats[entry.idx];
        m_rows[r].name->window().setText(shownSeatName(seat.nk, seat.dn, displayNames));
        std::vector<std::uint32_t> cards;
        for (const CardCode card : seat.cards.cards())
            cards.push_back(static_cast<std::uint32_t>(card));
        // At least one column, since the number of own cards from the rules is used as the grid
        // width and a grid of 0 columns would not be drawn.
        m_rows[r].cards->setCards(1, std::max(rules.ownCards, 1), cards, false);
        const char* key = entry.idx == m_offer.favSeatIdx ? "dlg.insurance.lbl-favorite-outs"
                                                          : "dlg.insurance.lbl-player-outs";
        m_rows[r].outs->window().setText(fillPlaceholders(
            getString(key), {decimalText(entry.outs), insuranceWinPercentText(entry.win)}));
    }
    // Drawing comes after the views have their cards. Without card images the texts are still
    // filled in and the views keep the pictures from the skin.
    if (const scl::CImageMatrix* images = cardImages()) {
        m_deskCards->draw(*images);
        m_outsCards->draw(*images);
        for (PlayerRow& row : m_rows)
            row.cards->draw(*images);
    }
}

double CInsuranceFullPanel::checkedOdds() const {
    const std::size_t n = m_outsCards->checkedCount();
    // With no out checked the odds count as 0 instead of being looked up. The looked-up value
    // passes through float, so the odds and the payout shown both rest on the same
    // single-precision number.
    return n == 0 ? 0.0 : static_cast<double>(static_cast<float>(odds(n)));
}

void CInsuranceFullPanel::rebuildAmounts() {
    const std::size_t n = m_outsCards->checkedCount();
    const std::int32_t moneyType = host() ? host()->insuranceMoneyType() : '_';
    // One whole unit of the table's money in minor units: a precision of 2 gives 100.
    const auto unit = static_cast<std::int64_t>(powerOfTen(moneyTypePrecision(moneyType)));
    m_amounts = n == 0 ? std::vector<std::int64_t>()
                       : insuranceLadder(m_offer.pot, m_offer.max, odds(n), n, unit);
    if (!trackWindow(*m_slider).isCreated())
        return;
    // Setting the limits and the value would otherwise report slider changes halfway through,
    // while the position and the new ladder do not match yet. Callers refresh the texts themselves
    // with updateSelection afterwards.
    const QSignalBlocker blocker(trackWindow(*m_slider).qtObject());
    m_slider->setMinimum(0);
    // A position is an index into m_amounts: a ladder of 5 amounts gives positions 0 to 4. An
    // empty one leaves the slider no room to move.
    m_slider->setMaximum(m_amounts.empty() ? 0 : static_cast<int>(m_amounts.size() - 1));
    m_slider->setPageStep(m_amounts.empty() ? 0 : 1);
    // The former position would mean another amount on the new ladder, so the choice goes back to
    // its first step.
    m_slider->setValue(0);
}

std::int64_t CInsuranceFullPanel::selectedAmount() const {
    const int position = trackWindow(*m_slider).isCreated() ? m_slider->value() : 0;
    // Covers the empty ladder, where position 0 has no amount: the result is 0, which as a
    // decision means passing.
    if (position < 0 || static_cast<std::size_t>(position) >= m_amounts.size())
        return 0;
    return m_amounts[static_cast<std::size_t>(position)];
}

std::vector<CardCode> CInsuranceFullPanel::checkedOuts() const {
    std::vector<CardCode> outs;
    const auto& boxes = m_outsCards->checkBoxes();
    // Box i belongs to out i. The second bound is needed because a skin without the check node has
    // no boxes at all, and then no outs are returned.
    for (std::size_t i = 0; i < m_offer.outs.size() && i < boxes.size(); ++i)
        if (boxes[i]->isChecked())
            outs.push_back(m_offer.outs[i]);
    return outs;
}

// Writes the number of outs, the amount, the odds and the payout from one reading of the boxes and
// the slider, so the texts agree. Each control is tested first, as a text can be set only on a
// window that exists.
void CInsuranceFullPanel::updateSelection() {
    const std::size_t n = m_outsCards->checkedCount();
    const std::int64_t amount = selectedAmount();
    const double shownOdds = checkedOdds();
    if (m_outs->window().isCreated())
        m_outs->window().setText(
            fillPlaceholders(getString("dlg.insurance.lbl-outs-full"), {decimalText(n)}));
    if (m_insuranceValue->window().isCreated())
        m_insuranceValue->window().setText(money(amount));
    if (m_oddsValue->window().isCreated())
        m_oddsValue->window().setText(insuranceOddsText(shownOdds));
    if (m_payoutValue->window().isCreated())
        m_payoutValue->window().setText(money(insurancePayout(amount, shownOdds)));
    if (m_select->window().isCreated())
        m_select->window().setText(money(amount));
}

void CInsuranceFullPanel::onButtonClicked(scl::IButton* button) {
    // Here Select sends the chosen amount with the checked outs, where the base class would hand
    // the offer on to the host. Pass, Secure and Max stay with the base class and so send the
    // offer's full list of outs, whatever is checked.
    if (button && button->window().controlId() == kSelectId) {
        decide(selectedAmount(), checkedOuts());
        return;
    }
    CInsuranceMiniPanel::onButtonClicked(button);
}

void CInsuranceFullPanel::onTrackBarChanged(scl::ITrackBar* bar, int /*value*/) {
    if (bar == m_slider.get())
        updateSelection();
}

void CInsuranceFullPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    const int id = box ? box->window().controlId() : -1;
    // Lets through just the ids given out in createCheckBoxes: with 8 outs, kFirstOutId up to
    // kFirstOutId + 7. A null box becomes -1 and is turned away too.
    if (id < kFirstOutId || id >= kFirstOutId + static_cast<int>(m_offer.outs.size()))
        return;
    // The ladder depends on the number of checked outs, so it is rebuilt before the texts read an
    // amount from it. This also returns the slider to its first step.
    rebuildAmounts();
    updateSelection();
}

}  // namespace Zevaz::forms
