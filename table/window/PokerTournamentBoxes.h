#pragma once

namespace Zevaz {
class ILocalizedTexts;
}  // namespace Zevaz

namespace Zevaz::gui {
class CTableBinding;
}  // namespace Zevaz::gui

namespace Zevaz::forms {

class CPokerActionAreaBoxes;
class CPokerControlBinder;
class CTableRebuyArea;

// A tournament table's boxes among the action area's: the automatic rebuy, double rebuy and
// add-on boxes, and the prize-sharing box with the rebuy area's labels about the sharing (made
// only where the skin has the box), the box showing whether the player's seat already agreed
// to share. Their clicks are the rebuy area's and the standing choices'. GUI thread only.
class CPokerTournamentBoxes {
public:
    // binding: the table the boxes are for; texts: the window's.
    CPokerTournamentBoxes(const gui::CTableBinding& binding, const ILocalizedTexts& texts,
                          CPokerActionAreaBoxes& boxes, CTableRebuyArea& rebuyArea);
    CPokerTournamentBoxes(const CPokerTournamentBoxes&) = delete;
    CPokerTournamentBoxes& operator=(const CPokerTournamentBoxes&) = delete;

    // At a tournament table, the boxes and labels made again from the skin.
    void bind(CPokerControlBinder& binder);

private:
    const gui::CTableBinding& m_binding;
    const ILocalizedTexts& m_texts;
    CPokerActionAreaBoxes& m_boxes;
    CTableRebuyArea& m_rebuyArea;
};

}  // namespace Zevaz::forms
