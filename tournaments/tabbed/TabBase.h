#pragma once

#include <QPointer>

#include <cstdint>
#include <exception>
#include <initializer_list>

#include "base/text/Exceptions.h"
#include "controls/static/Static.h"
#include "datamodel/model/Notification.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "protocol/records/TournamentInfo.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/tabs/TabHelpers.h"

namespace Zevaz::forms {

// Whether the letter (a game type) is one of the letters.
inline bool hasLetter(const char* letters, std::int32_t letter) {
    for (const char* c = letters; *c; ++c)
        if (*c == letter)
            return true;
    return false;
}

// A failed layout shows the error and closes the tab with result 0.
template <class Panel, class Load>
void loadTabGuarded(Panel& panel, Load load) {
    try {
        load();
    } catch (const std::exception& e) {
        panel.errorBoxAsync(panel.getString(e.what()), "Vostra Zevaz", {});
        panel.closeForm(0);
    }
}

// A column caption of a tab's list: its label, skin node and text key.
struct CTabCaption {
    scl::IStatic* label;
    const char* node;
    const char* key;
};

// Makes the captions of a tab's list, all of them or none: when the skin lacks one, those
// already made go again and the rows carry their own captions.
template <class Panel>
void createTabCaptions(Panel& panel, std::initializer_list<CTabCaption> captions) {
    try {
        for (const CTabCaption& c : captions)
            panel.getResLoader().createStatic(&panel, -1, panel.nodePath(c.node), 0,
                                              panel.getString(c.key), c.label);
    } catch (const kel::base::xml::EXmlException&) {
        for (const CTabCaption& c : captions)
            if (c.label->window().isCreated())
                c.label->window().destroyWindow();
    }
}

// What the tabs of the tabbed tournament lobby share: made over a panel base and deleted by
// their host; a new tournament and a finished layout reload the tab's content; notifications
// reach the tab's own handling first and the base only while the tab still exists. The tab
// derives from its interface as well, which holds the tournament id.
template <class PanelBase>
class CTournamentLobbyTabImpl : public PanelBase {
public:
    explicit CTournamentLobbyTabImpl(const CTournamentPanelParts& parts)
        : PanelBase(parts.model, parts.pump, nullptr, false), parts(parts) {
        this->setDeleteWhenFinished(false);  // its host deletes it
    }

    kel::base::CStringUtf8 getDialogType() const override { return this->getLayoutPath(); }

    // The stores and clock the tab reads.
    const CTournamentPanelParts parts;

    void loadLayout() override {
        loadTabGuarded(*this, [this] {
            PanelBase::loadLayout();
            reloadTab();
        });
    }

    void onNotification(const cdm::CNotification* notification) override {
        const QPointer<QObject> window(this->qtObject());
        if (notification)
            onTabNotification(*notification);
        if (window)
            PanelBase::onNotification(notification);
    }

protected:
    // Fills the tab for its tournament (asks the server where the content comes from it).
    virtual void reloadTab() = 0;
    virtual void onTabNotification(const cdm::CNotification& notification) = 0;
    virtual std::uint32_t tabTournamentId() const = 0;

    // Stores a new tournament id; the tab reloads once it has a window.
    void switchTournament(std::uint32_t& current, std::uint32_t id) {
        if (id == current)
            return;
        current = id;
        if (this->isCreated())
            reloadTab();
    }
    CTournamentInfoEx record() const { return recordOf(parts.tournaments, tabTournamentId()); }
    bool isOwn(const cdm::CNotification& n, std::int32_t kind) const {
        return n.kind() == kind && n.objectId() == tabTournamentId();
    }
};

}  // namespace Zevaz::forms
