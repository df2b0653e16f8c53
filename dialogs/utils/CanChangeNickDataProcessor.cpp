/*
 * Drives a change-nick button whose picture fills up as points are collected. With polling on,
 * start() attaches to notifications and web replies and asks for the state; a reply updates the
 * shared nick-change state, redraws the button and arms a timer for the next request until the
 * change is allowed. Without polling the object draws from the same shared state but does not
 * listen itself. createControls() must have built the button before anything is visible, and the
 * drawing and enabling steps do nothing until then.
 */
#include "dialogs/utils/CanChangeNickDataProcessor.h"

#include <QWidget>

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/text/Exceptions.h"
#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/model/Notification.h"
#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/framework/ZevazDialog.h"
#include "services/notifications/NotificationSink.h"
#include "skins/loader/ResLoader.h"

using kel::base::CStringUtf8;

namespace Zevaz::utils {
namespace {

constexpr std::int32_t kReady = 6;
constexpr std::int32_t kAuthorizationStateUpdated = 15;
// Request types answered with the nick-change state: "can change nick" and "change nick".
constexpr std::int32_t kCanChangeNickRequest = 1;
constexpr std::int32_t kChangeNickRequest = 3;

// The strip of a cell that the collected points fill, on the anchored side.
scl::CPosition filledStrip(int anchor, int width, int height, int filled) {
    // The filled length runs along the width for left and right and along the height for top and
    // bottom. A cell 40 wide with 30 filled on the right gives a strip starting at x 10.
    switch (anchor) {
        case CCanChangeNickDataProcessor::kLeft:
            return scl::CPosition(0, 0, filled, height);
        case CCanChangeNickDataProcessor::kRight:
            return scl::CPosition(width - filled, 0, filled, height);
        case CCanChangeNickDataProcessor::kTop:
            return scl::CPosition(0, 0, width, filled);
        default:
            return scl::CPosition(0, height - filled, width, filled);
    }
}

// The indicator node's "align" (0 left, 2 right) or, without one, its "valign" (0 top,
// 2 bottom); the bottom otherwise.
int indicatorAnchor(const gui::CResLoader& loader, const CStringUtf8& path) {
    int align = -1;
    // An "align" attribute settles the matter even when its value is neither 0 nor 2: the bottom
    // is used and "valign" is not read.
    if (loader.getIntAttribute(path, "align", align))
        return align == 0   ? CCanChangeNickDataProcessor::kLeft
               : align == 2 ? CCanChangeNickDataProcessor::kRight
                            : CCanChangeNickDataProcessor::kBottom;
    if (loader.getIntAttribute(path, "valign", align) && align == 0)
        return CCanChangeNickDataProcessor::kTop;
    return CCanChangeNickDataProcessor::kBottom;
}

}  // namespace

// One state for the whole process, made on first use; every button draws from it, so a reply
// handled by one object changes what the others draw next.
cc::CNickChangeInfo& nickChangeState() {
    static cc::CNickChangeInfo state;
    return state;
}

CCanChangeNickDataProcessor::CCanChangeNickDataProcessor(gui::IZevazDialog& owner,
                                                         scl::IWindow& ownerWindow,
                                                         scl::IButtonEvents* buttonEvents,
                                                         cc::CWebServicesRequestor* requestor,
                                                         bool polling)
    : m_sink(std::make_unique<cc::CNotificationSink>(owner.dataModel(), owner.pump(), false)),
      m_polling(polling),
      m_owner(owner),
      m_ownerWindow(ownerWindow),
      m_requestor(requestor),
      m_button(std::make_unique<scl::CWidgetButton>(buttonEvents, false, false)) {
    readInterval();
}

// Withdraws from the requestor and the notifications itself, so that neither calls a destroyed
// object when stop() was not called before.
CCanChangeNickDataProcessor::~CCanChangeNickDataProcessor() {
    if (m_requestor != nullptr)
        m_requestor->removeListener(this);
    if (m_polling)
        m_sink->detach();
    m_timer.reset();
}

// Without a data model the user counts as logged out.
bool CCanChangeNickDataProcessor::isLoggedIn() const {
    const cdm::IDataModelBasics* model = m_sink->modelBasics();
    return model != nullptr && model->session().loggedIn;
}

void CCanChangeNickDataProcessor::readInterval() {
    const cdm::IDataModelBasics* model = m_sink->modelBasics();
    const std::int32_t seconds =
        model != nullptr ? model->clientConfig().getInt("CanChangeNickRequestInterval", 300) : 300;
    // A configured value beyond what a timer can wait for is cut to its longest wait.
    const std::int64_t ms = std::int64_t{seconds} * 1000;
    // The product is formed in 64 bits because 32 would overflow above 2147483 seconds. A negative
    // setting becomes 0.
    m_intervalMs = static_cast<int>(std::clamp<std::int64_t>(ms, 0, INT_MAX));
}

void CCanChangeNickDataProcessor::enableButton() {
    // The button opens as soon as a state is loaded, whether or not the nick may be changed yet.
    if (m_button->isCreated())
        m_button->setEnabled(nickChangeState().loaded);
}

void CCanChangeNickDataProcessor::createControls() {
    // The layout may run again with another skin; images and anchor of the previous one must not
    // survive if the new one has no indicator.
    m_base.clear();
    m_indicator.clear();
    m_anchor = kBottom;
    try {
        gui::CResLoader& loader = m_owner.getResLoader();
        const CStringUtf8 path = m_owner.getLayoutPath() + "/btn-change-nick";
        loader.createButton(&m_ownerWindow, kButtonId, path, kButtonStyle, CStringUtf8(),
                            m_button.get(), m_owner.getString("dlg.mainlobby.btn-change-nick"),
                            true);
        CStringUtf8 indicatorFile;
        scl::CImage indicator;
        // A relative file name is resolved against the resource path of the button's node; an
        // absolute one is used as it is.
        if (loader.getAttributeIfPresent(path, "indicator", indicatorFile) &&
            !gui::isAbsoluteResourcePath(indicatorFile))
            indicatorFile = loader.resourcePath(loader.findNode(path), false) + indicatorFile;
        if (!indicatorFile.isEmpty() && loader.loadImage(path, indicator, "img", indicatorFile)) {
            // A clean copy of the button's images, taken before drawIndicator() paints into them.
            // Each redraw starts from this copy, so the fill can also shrink.
            m_base = m_button->images();
            const int cells = m_base.columns() * m_base.rows();
            // The indicator picture holds one cell per button cell, all in a single row: a button
            // of 4 columns and 2 rows needs 8 cells side by side.
            if (cells > 0)
                m_indicator.split(indicator, cells, 1);
            const CStringUtf8 indicatorPath = path + "/indicator";
            if (loader.hasNode(indicatorPath))
                m_anchor = indicatorAnchor(loader, indicatorPath);
        }
        if (isLoggedIn())
            drawIndicator();
        enableButton();
    } catch (const kel::base::xml::EXmlException&) {
        // A skin without the button or its indicator simply goes without them.
    }
}

// Without polling the object only draws what it is told: it hears neither replies nor
// notifications.
void CCanChangeNickDataProcessor::start() {
    if (!m_polling)
        return;
    // Both registrations come before the first request, so its reply finds a listener.
    m_sink->attach(this);
    if (m_requestor != nullptr)
        m_requestor->addListener(this);
    if (isLoggedIn())
        requestCanChangeNick();
}

void CCanChangeNickDataProcessor::stop() {
    if (m_requestor != nullptr)
        m_requestor->removeListener(this);
    if (m_polling)
        m_sink->detach();
}

void CCanChangeNickDataProcessor::requestCanChangeNick() {
    if (m_requestor == nullptr)
        return;
    // A nonzero first value means the request was not accepted; the text that comes with it is
    // shown as the tooltip.
    const auto sent = m_requestor->sendRequest(kCanChangeNickRequest);
    if (sent.first != 0 && m_button->isCreated())
        m_button->setToolTip(sent.second);
}

void CCanChangeNickDataProcessor::drawIndicator() {
    if (!m_button->isCreated())
        return;
    const cc::CNickChangeInfo& state = nickChangeState();
    if (state.loaded && !m_base.isEmpty()) {
        const bool horizontal = m_anchor == kLeft || m_anchor == kRight;
        // Also keeps the division below from dividing by zero when no requirement is known.
        const int required = state.requiredPoints > 0 ? state.requiredPoints : 100;
        scl::CImageMatrix& images = m_button->images();
        // Counts through the cells row by row to match the indicator's single row: with 4 columns,
        // column 1 of row 1 is indicator cell 5.
        int index = 0;
        for (int row = 0; row < m_base.rows(); ++row) {
            for (int column = 0; column < m_base.columns(); ++column, ++index) {
                const scl::CImage& baseCell = m_base.cellAt(column, row);
                const int size = horizontal ? baseCell.width() : baseCell.height();
                // The collected share of the cell, rounded to whole pixels: 200 required, 50
                // remaining and a size of 40 give 150 * 40 / 200 = 30.
                const int filled = static_cast<int>(std::lround(
                    static_cast<double>(required - state.remainingPoints) * size / required));
                // Painting goes into a copy, so the base cell stays unfilled for the next redraw.
                scl::CImage cell = baseCell;
                const scl::CPosition strip =
                    filledStrip(m_anchor, baseCell.width(), baseCell.height(), filled);
                if (filled > 0 && m_indicator.hasCell(index, 0))
                    m_indicator.cellAt(index, 0).drawInto(strip, cell, strip.x, strip.y);
                if (!images.hasCell(column, row))
                    continue;
                scl::CImage& target = images.cell(column, row);
                // The button may hold its images at another size than the base copy; the filled
                // cell is fitted to the target so that size stays.
                if (target.width() != cell.width() || target.height() != cell.height())
                    cell.scaled(target.width(), target.height(), target);
                else
                    target = cell;
            }
        }
        // Clears an error text left from a request made before the state was loaded.
        m_button->setToolTip(CStringUtf8());
    } else if (!state.loaded && !m_base.isEmpty()) {
        // With no state, as after a logout, the unfilled pictures return.
        m_button->images() = m_base;
    }
    // The images were changed in place, so the visible widget has to be told to repaint.
    if (m_button->isVisible()) {
        if (QWidget* widget = m_button->qtWidget())
            widget->update();
    }
}

void CCanChangeNickDataProcessor::onTimer(scl::CTimer* timer) {
    // Accepts only the current timer, so a call from one that has since been replaced or dropped
    // sends nothing.
    if (!m_timer || timer != m_timer.get())
        return;
    m_timer.reset();
    requestCanChangeNick();
}

void CCanChangeNickDataProcessor::onWebRequestCompleted(cc::CWebServicesRequestor*,
                                                        std::int32_t type, std::int32_t,
                                                        bool success,
                                                        const cc::CWebDataTree& result) {
    // Both request types answer with the same state, so a completed nick change refreshes the
    // picture too.
    if (type != kCanChangeNickRequest && type != kChangeNickRequest)
        return;
    // Armed before success is examined, so a failed request is also tried again after the
    // interval. Assigning a new timer replaces a pending one, which leaves one wait at a time.
    if (m_polling) {
        m_timer = std::make_unique<scl::CTimer>(this, kTimerId);
        m_timer->start(m_intervalMs, false);
    }
    cc::CNickChangeInfo& state = nickChangeState();
    if (success) {
        // A copy is needed because load() overwrites the shared state; the picture is redrawn only
        // when the points differ or this is the first load.
        const cc::CNickChangeInfo previous = state;
        state.load(result);
        state.loaded = true;
        if (!previous.loaded || previous.requiredPoints != state.requiredPoints ||
            previous.remainingPoints != state.remainingPoints)
            drawIndicator();
        // Nothing is left to wait for once the change is allowed, so the timer just armed is
        // dropped.
        if (m_polling && state.canChange)
            m_timer.reset();
        enableButton();
    } else if (!state.loaded && !result.isEmpty() && m_button->isCreated()) {
        m_button->setToolTip(result.childText("error"));
    }
}

void CCanChangeNickDataProcessor::onNotification(const cdm::CNotification* notification) {
    if (notification->kind() == kReady) {
        // The configured interval is read again here; a timer already running keeps its old wait,
        // and the new one applies from the next reply.
        readInterval();
    } else if (notification->kind() == kAuthorizationStateUpdated) {
        if (isLoggedIn()) {
            if (m_polling)
                requestCanChangeNick();
        } else {
            // After a logout no pending request may go out, and the shared state is reset so that
            // the next login does not start with the previous user's points.
            if (m_polling)
                m_timer.reset();
            nickChangeState() = cc::CNickChangeInfo();
            drawIndicator();
        }
    }
}

}  // namespace Zevaz::utils
