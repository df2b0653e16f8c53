#pragma once

#include <QPointer>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/static/Static.h"
#include "controls/timers/Timers.h"
#include "datamodel/model/Notification.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "protocol/records/TournamentInfo.h"
#include "skins/loader/ResLoader.h"
#include "tournaments/common/LobbyState.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/info/InfoPanels.h"

namespace Zevaz::forms {

// Notification kinds the tournament lobby panels follow.
namespace lobby_notifications {
constexpr std::int32_t kResponse = 10;
constexpr std::int32_t kConfigUpdated = 13;
constexpr std::int32_t kTableUpdated = 17;
constexpr std::int32_t kTablesListUpdated = 20;
constexpr std::int32_t kTournamentUpdated = 32;
constexpr std::int32_t kTournamentClosed = 33;
constexpr std::int32_t kTournamentsListUpdated = 36;
constexpr std::int32_t kSatellitesStored = 37;
constexpr std::int32_t kTournamentLevelUpdate = 39;
constexpr std::int32_t kPlayerFoundTablesUpdated = 50;
constexpr std::int32_t kPlayersStored = 54;
constexpr std::int32_t kPrizeDistributionStored = 55;
}  // namespace lobby_notifications

// Message types of requests the tournament lobby panels send.
namespace lobby_requests {
constexpr std::int32_t kSelectTable = 9;
constexpr std::int32_t kSatellites = 361;
}  // namespace lobby_requests

// A small panel of labelled rows about one tournament (prize pool, entries, stacks, level,
// structure). Each item has a caption row "st-cap-<item>" and a value row "st-<item>"; a row
// key is also the name of its label's node under the panel's layout path. The rows are built
// from the skin when the layout loads, refreshed every second (timer 1001) and when the data
// model reports a change of the tournament. The panel remembers the display state of the
// tournament it was laid out for, so that its host can replace it when the state moves on.
class ITournamentLobbyInfoPanelBase {
public:
    static constexpr int kRefreshTimerId = 1001;

    ITournamentLobbyInfoPanelBase(CTournamentPanelParts panelParts, std::uint32_t id,
                                  kel::base::CStringUtf8 path)
        : parts(std::move(panelParts)), tournamentId(id), layoutPath(std::move(path)) {}
    virtual ~ITournamentLobbyInfoPanelBase() = default;
    ITournamentLobbyInfoPanelBase(const ITournamentLobbyInfoPanelBase&) = delete;
    ITournamentLobbyInfoPanelBase& operator=(const ITournamentLobbyInfoPanelBase&) = delete;

    // A caption drawn over state images takes the width its text needs (at most its skin
    // width); other labels keep the width the skin gave them.
    virtual void fitCaptionWidth(scl::IStatic* label);
    // Forgets the display state, (re)starts timer 1001 and refreshes at once.
    virtual void startRefreshTimer() = 0;
    // The translation key prefix of the panel, ending in a dot.
    virtual kel::base::CStringUtf8 keyPrefix() const = 0;
    // Fills the rows.
    virtual void refresh() = 0;
    // The refresh of the timer and the notifications: what server data it cannot read is
    // logged and the rows stay as they were, nothing reaches the event loop.
    void refreshGuarded();
    // Kinds a panel follows besides 32 and 33 of its tournament; runs before those.
    virtual void onPanelNotification(const cdm::CNotification& /*notification*/) {}
    // The panel as a dialog of the framework (its texts, skin and data model).
    virtual gui::IZevazDialog& panelDialog() = 0;
    const gui::IZevazDialog& panelDialog() const {
        return const_cast<ITournamentLobbyInfoPanelBase*>(this)->panelDialog();
    }

    void setTournamentId(std::uint32_t id);
    std::int32_t panelDisplayState() const { return displayState; }

    // A copy of the tournament's record; the default record when it is unknown.
    CTournamentInfoEx tournamentRecord() const;
    // The record, with the display state taken from it while it is unknown.
    CTournamentInfoEx readTournament();

    // Rows.
    static bool isCaptionRow(const kel::base::CStringUtf8& key) {
        return key.find("cap-") != static_cast<std::size_t>(-1);
    }
    void addRow(const kel::base::CStringUtf8& key);
    // The row's label when it was created from the skin, else null.
    scl::IStatic* rowLabel(const kel::base::CStringUtf8& key) const;
    // Text of a created label; nothing for a missing one.
    void setRowText(const kel::base::CStringUtf8& key, const kel::base::CStringUtf8& text);
    void showRow(const kel::base::CStringUtf8& key, bool show);
    // The text, the value label shown when it is not empty, the caption following it.
    void setAndShow(const kel::base::CStringUtf8& valueKey,
                    const kel::base::CStringUtf8& captionKey, const kel::base::CStringUtf8& text);
    // The text of "common-string.none-value" for an empty text.
    kel::base::CStringUtf8 orNone(const kel::base::CStringUtf8& text) const;
    kel::base::CStringUtf8 prefixed(const char* key) const { return keyPrefix() + key; }
    // The key's text with "%1" the re-buys allowed and "%2" the re-entries (entries less the
    // first), none for each that the tournament does not offer.
    kel::base::CStringUtf8 rebuysAndReEntriesText(const CTournamentInfoEx& t,
                                                  const kel::base::CStringUtf8& key) const;

    // The stores and clock the rows are read from.
    const CTournamentPanelParts parts;
    std::uint32_t tournamentId;
    kel::base::CStringUtf8 layoutPath;
    std::int32_t displayState = 'U';
    // In insertion order; a key added twice keeps its first entry.
    std::vector<std::pair<kel::base::CStringUtf8, std::unique_ptr<scl::IStatic>>> rows;

protected:
    // The panel's own default layout path when the host gave none.
    kel::base::CStringUtf8 pathOr(const char* ownDefault) const {
        return layoutPath.isEmpty() ? kel::base::CStringUtf8(ownDefault) : layoutPath;
    }
    virtual bool panelWindowExists() const = 0;
};

template <class PanelBase>
class CTournamentLobbyInfoPanelBaseImpl : public PanelBase, public ITournamentLobbyInfoPanelBase {
public:
    CTournamentLobbyInfoPanelBaseImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                      const kel::base::CStringUtf8& path)
        : PanelBase(parts.model, parts.pump, nullptr, false),
          ITournamentLobbyInfoPanelBase(parts, id, path) {
        this->setDeleteWhenFinished(false);
    }

    gui::IZevazDialog& panelDialog() override { return *this; }
    kel::base::CStringUtf8 getCaption() const override {
        return this->getString(keyPrefix() + "caption");
    }
    kel::base::CStringUtf8 getDialogType() const override { return this->getLayoutPath(); }

    void loadLayout() override {
        for (auto& row : rows)
            row.second = scl::IStatic::create(this->kind());
        PanelBase::loadLayout();
        startRefreshTimer();
    }

    void createControls() override {
        PanelBase::createControls();
        std::vector<scl::IStatic*> captions;
        for (auto& [key, label] : rows) {
            if (!label || !this->controlExists("/" + key, label->window()))
                continue;
            kel::base::CStringUtf8 text;
            if (isCaptionRow(key)) {
                text = this->getString(keyPrefix() + key);
                captions.push_back(label.get());
            }
            this->getResLoader().createStatic(this, -1, this->nodePath("/" + key), 0, text,
                                              label.get());
            if (!text.isEmpty())
                fitCaptionWidth(label.get());
        }
        for (scl::IStatic* caption : captions)
            if (caption->window().isCreated())
                caption->window().raise();
    }

    void startRefreshTimer() override {
        displayState = 'U';
        if (!this->isCreated())
            return;
        onTimer(this->setTimer(kRefreshTimerId, 1000, true));
    }

    void onTimer(scl::CTimer* timer) override {
        if (!timer)
            return;
        if (timer->id() == kRefreshTimerId)
            refreshGuarded();
        PanelBase::onTimer(timer);
    }

    void onNotification(const cdm::CNotification* notification) override {
        const QPointer<QObject> window(this->qtObject());
        if (notification) {
            onPanelNotification(*notification);
            if (!window)
                return;
            const std::int32_t kind = notification->kind();
            if ((kind == lobby_notifications::kTournamentUpdated ||
                 kind == lobby_notifications::kTournamentClosed) &&
                notification->objectId() == tournamentId)
                refreshGuarded();
        }
        if (window)
            PanelBase::onNotification(notification);
    }

protected:
    bool panelWindowExists() const override { return this->isCreated(); }
};

// A concrete info panel over its host-facing interface.
template <class PanelBase, class Interface>
class CInfoPanel : public CTournamentLobbyInfoPanelBaseImpl<PanelBase>, public Interface {
public:
    using CTournamentLobbyInfoPanelBaseImpl<PanelBase>::CTournamentLobbyInfoPanelBaseImpl;
    gui::IZevazPanel* panel() override { return this; }
    ITournamentLobbyInfoPanelBase& info() override { return *this; }
};

}  // namespace Zevaz::forms
