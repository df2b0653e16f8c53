/*
 * Shows a tournament's comment together with four info panels, and places them according to
 * whether the comment stands at the top. Everything goes through updateAll, which runs after the
 * layout is loaded, on an update of this tournament and on a change of id. The comment is handled
 * first and records its position in commentAtTop, which the placing of the panels then reads. The
 * panels are kept in slots that are filled on update and emptied on close.
 */
#include "tournaments/tabs/StatusPanel.h"

#include "base/text/HtmlText.h"
#include "datamodel/tournaments/TournamentsStore.h"
#include "tournaments/common/PanelFactory.h"
#include "tournaments/common/PlainText.h"

using kel::base::CStringUtf8;

namespace Zevaz::forms {

namespace {

// Spells the value as the skin's atTop qualifier has it, for building node paths.
const char* boolText(bool value) {
    return value ? "true" : "false";
}

// There is no createControls here: the comment label and the panels are made on the first
// updateAll, because their nodes depend on the tournament's data.
template <class PanelBase>
class CTournamentLobbyStatusPanelImpl : public PanelBase, public ITournamentLobbyStatusPanel {
public:
    CTournamentLobbyStatusPanelImpl(const CTournamentPanelParts& parts, std::uint32_t id,
                                    const CStringUtf8& path)
        : PanelBase(parts.model, parts.pump, nullptr, false),
          ITournamentLobbyStatusPanel(id, path),
          parts(parts) {
        this->setDeleteWhenFinished(false);
        // Only the object is made here; updateComment creates its window and may replace it later.
        commentLabel = scl::IStatic::create(this->kind());
    }

    gui::IZevazPanel* panel() override { return this; }
    CStringUtf8 getLayoutPath() const override {
        return layoutPath.isEmpty() ? CStringUtf8("/tournamentstatuspanel") : layoutPath;
    }
    CStringUtf8 getDialogType() const override { return getLayoutPath(); }

    void loadLayout() override {
        // The base goes first, as updateAll creates windows inside the loaded panel.
        PanelBase::loadLayout();
        updateAll();
    }

    void onNotification(const cdm::CNotification* notification) override {
        // Turns null if the update destroys the panel, which keeps the base from being called on
        // it.
        const QPointer<QObject> window(this->qtObject());
        if (notification && notification->kind() == lobby_notifications::kTournamentUpdated &&
            notification->objectId() == tournamentId)
            updateAll();
        if (window)
            PanelBase::onNotification(notification);
    }

    void onClose(int code) override {
        // The same four slots as in updateAll; a slot added there has to be added here too, or its
        // panel would outlive the closing tab.
        for (CEmbeddedInfoPanel* slot : {&prizePoolPanel, &entriesPanel, &levelPanel, &stacksPanel})
            deleteEmbeddedInfoPanel(*this, *slot);
        PanelBase::onClose(code);
    }

    void setTournamentId(std::uint32_t id) override {
        if (id == tournamentId)
            return;
        tournamentId = id;
        // An uncreated tab has no window to put the label in, so only the id is kept until
        // loadLayout.
        if (this->isCreated())
            updateAll();
    }

    void updateAll() override {
        // Has to come before the panels, which are placed by the commentAtTop it sets. The other
        // way round they would follow the previous position.
        updateComment();
        for (CEmbeddedInfoPanel* slot : {&prizePoolPanel, &entriesPanel, &levelPanel, &stacksPanel})
            updateInfoPanel(*slot);
    }

    // What the embedded info panels are made with.
    const CTournamentPanelParts parts;

private:
    void updateComment() {
        // Without a store an empty record stands in, so the code below needs no case of its own.
        const CTournamentInfoEx t = parts.tournaments
                                        ? parts.tournaments->getTournamentInfo(tournamentId)
                                        : CTournamentInfoEx();
        const CStringUtf8& comment = tournamentComment(t);
        // A comment goes to the top only while the tournament is announced. In state 'A' with a
        // text this is true; in 'G', or with no text, it is false.
        const bool atTop = !comment.isEmpty() && t.state == 'A';
        scl::IWindow& label = commentLabel->window();
        // The position is part of the node the label is created from, so a change of position
        // needs a new window. If it stays the same, the existing label just gets the new text.
        if (!label.isCreated() || atTop != commentAtTop) {
            if (label.isCreated())
                label.destroyWindow();
            // For example "/tournamentstatuspanel/lblinfotourncomment[atTop=true]".
            const CStringUtf8 path =
                getLayoutPath() + "/lblinfotourncomment[atTop=" + boolText(atTop) + "]";
            gui::CResLoader& loader = this->getResLoader();
            gui::CScalingStateGuard guard(loader);
            // This also runs on updates, long after the layout was loaded, when the loader may no
            // longer be scaled; the label would then be created at a size unlike the rest.
            if (!loader.isScaled())
                this->applyScaling();
            try {
                loader.createStatic(this, -1, path, 0, CStringUtf8(), commentLabel.get());
                showAsPlainText(*commentLabel);
                // Set only after the label was created. If the node fails to load, the old value
                // stays and the next update tries again, as there is still no label.
                commentAtTop = atTop;
            } catch (const kel::base::xml::EXmlException& e) {
                this->errorBoxAsync(this->getString(e.what()), "Vostra Zevaz", {});
            }
        }
        // Reached without a label when its creation failed; the error box has been raised by then,
        // and the info panels are still updated.
        if (!label.isCreated())
            return;
        label.setText(comment + "\n");
        // The tooltip takes the comment without the added line break, and through literalToolTip,
        // since Qt would treat HTML-like text as markup.
        commentLabel->control().setToolTip(kel::base::literalToolTip(comment));
    }

    // Updates, places and shows one panel, always with relayout. If commentAtTop is true, the
    // prize pool panel goes to "prize-pool-info-panel-pos[atTop=false]".
    void updateInfoPanel(CEmbeddedInfoPanel& slot) {
        updateEmbeddedInfoPanel(*this, slot, tournamentId, true);
        if (!slot.panel)
            return;
        // The panels sit at the top when the comment does not.
        moveInfoPanelTo(
            *this, *slot.panel->panel(),
            getLayoutPath() + "/" + slot.positionName + "[atTop=" + boolText(!commentAtTop) + "]");
        slot.panel->panel()->panelForm().formWindow()->show(true);
    }
};

}  // namespace

// Pairs each slot with its path, position node and factory. The panels are created only when
// updateAll first reaches the slots.
ITournamentLobbyStatusPanel::ITournamentLobbyStatusPanel(std::uint32_t id, CStringUtf8 path)
    : tournamentId(id),
      layoutPath(std::move(path)),
      prizePoolPanel{"/prize-pool-info-panel", "prize-pool-info-panel-pos",
                     factoryOf<ITournamentLobbyPrizePoolInfoPanel>()},
      entriesPanel{"/entries-info-panel", "entries-info-panel-pos",
                   factoryOf<ITournamentLobbyEntriesInfoPanel>()},
      levelPanel{"/level-info-panel", "level-info-panel-pos",
                 factoryOf<ITournamentLobbyLevelInfoPanel>()},
      stacksPanel{"/stacks-info-panel", "stacks-info-panel-pos",
                  factoryOf<ITournamentLobbyStacksInfoPanel>()} {}

ITournamentLobbyStatusPanel::~ITournamentLobbyStatusPanel() = default;

// Passes the template on, and the kind decides which panel base it is built with.
ITournamentLobbyStatusPanel* ITournamentLobbyStatusPanel::create(int kind,
                                                                 const CTournamentPanelParts& parts,
                                                                 std::uint32_t tournamentId,
                                                                 const CStringUtf8& layoutPath) {
    return createPanelOfKind<CTournamentLobbyStatusPanelImpl, ITournamentLobbyStatusPanel>(
        kind, parts, tournamentId, layoutPath);
}

}  // namespace Zevaz::forms
