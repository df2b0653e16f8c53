/*
 * Builds numbered pairs of check box and label from the layout and turns a click on either into
 * one callback with the kind and the entry's index. createControls makes the pairs until the
 * layout runs out of nodes, and the two click handlers find the control by its position in m_boxes
 * or m_labels. choose then records the entry, reports it and, for a pop-up, closes the panel.
 * Layout nodes and label keys count from 1, while the vectors, m_chosen and the callback count
 * from 0.
 */
#include "settings/skins/SelectSkinPanel.h"

#include "base/text/Exceptions.h"
#include "skins/managers/SkinsList.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

// Also keeps the control ids apart: boxes take 10001 to 10099 and labels 10101 to 10199, so a cap
// above 100 would give a box the id of a label.
constexpr int kMaxEntries = 99;

const char* const kCaptions[] = {"dlg.select-skin-panel.caption.background-skin",
                                 "dlg.select-skin-panel.caption.card-face-skin",
                                 "dlg.select-skin-panel.caption.card-back-skin"};
const char* const kLabelKeys[] = {"dlg.select-skin-panel.st-background",
                                  "dlg.select-skin-panel.st-card-face",
                                  "dlg.select-skin-panel.st-card-back"};

// Guards kCaptions and kLabelKeys, which are indexed by the kind with no other check.
bool knownKind(int kind) {
    return kind >= 0 && kind <= 2;
}

const gui::CSkinsList& kindList(int kind) {
    switch (kind) {
        case CSelectSkinPanel::kCardFace:
            return gui::cardsSkinsList();
        case CSelectSkinPanel::kCardBack:
            return gui::cardBackSkinsList();
        default:
            return gui::clientBackgroundSkinsList();
    }
}

CStringUtf8 number(int n) {
    return CStringUtf8(std::to_string(n).c_str());
}

}  // namespace

// The parent reaches the base only for a pop-up. The loader and the list are kept as bare pointers
// and used later, so they must outlive the panel.
CSelectSkinPanel::CSelectSkinPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                   gui::CZevazDialogsHolder* parent, PickCallback callback,
                                   int kind, int chosenIndex, bool closesItself,
                                   gui::CResLoader* loader, const gui::CSkinsList* list,
                                   const CStringUtf8& layoutPath)
    : CWidgetZevazPanel(dataModel, pump, closesItself ? parent : nullptr, false),
      m_callback(std::move(callback)),
      m_kind(kind),
      m_chosen(chosenIndex),
      m_closesItself(closesItself),
      m_loader(loader),
      m_list(list),
      m_layoutPath(layoutPath) {
    // A pop-up goes when it closes; an embedded chooser belongs to its owner.
    setDeleteWhenFinished(closesItself);
}

CSelectSkinPanel::~CSelectSkinPanel() = default;

CStringUtf8 CSelectSkinPanel::defaultLayoutPath(int kind) {
    switch (kind) {
        case kCardFace:
            return "/select_card_face_skin_panel";
        case kCardBack:
            return "/select_card_back_skin_panel";
        default:
            return "/select_background_skin_panel";
    }
}

CStringUtf8 CSelectSkinPanel::getLayoutPath() const {
    return m_layoutPath.isEmpty() ? defaultLayoutPath(m_kind) : m_layoutPath;
}

CStringUtf8 CSelectSkinPanel::getCaption() const {
    return knownKind(m_kind) ? getString(kCaptions[m_kind]) : CStringUtf8();
}

gui::CResLoader& CSelectSkinPanel::getResLoader() const {
    return m_loader ? *m_loader : CWidgetZevazPanel::getResLoader();
}

CStringUtf8 CSelectSkinPanel::labelKeyPrefix(int kind) {
    return knownKind(kind) ? CStringUtf8(kLabelKeys[kind]) : CStringUtf8();
}

// For n = 3 the number 3 is added to the prefix; if the lookup hands that key back unchanged, the
// title of skins()[2] is used.
CStringUtf8 CSelectSkinPanel::entryLabel(const CStringUtf8& keyPrefix, int n,
                                         const gui::CSkinsList& list, const gui::CSkinLS& texts) {
    if (!keyPrefix.isEmpty()) {
        // The skin's own strings first, then the global bundle; a key neither has comes back.
        const CStringUtf8 key = keyPrefix + number(n);
        const CStringUtf8 text = texts.getString(key);
        if (text != key)
            return text;
    }
    const auto& skins = list.skins();
    return n >= 1 && n - 1 < static_cast<int>(skins.size())
               ? skins[static_cast<std::size_t>(n - 1)].title
               : CStringUtf8();
}

// An unknown kind has no prefix and falls to the background list in kindList, so its entries show
// plain titles.
CStringUtf8 CSelectSkinPanel::entryLabel(int n) const {
    return entryLabel(labelKeyPrefix(m_kind), n, m_list ? *m_list : kindList(m_kind), *this);
}

void CSelectSkinPanel::createControls() {
    CWidgetZevazPanel::createControls();
    // A click is resolved by position, so pairs left from an earlier creation would shift the
    // entries.
    m_boxes.clear();
    m_labels.clear();
    gui::CResLoader& loader = getResLoader();
    try {
        for (int n = 1; n <= kMaxEntries; ++n) {
            auto box = scl::ICheckBox::create(scl::IWindow::Widget, this);
            loader.createCheckBox(this, 10000 + n, nodePath("/chk_skin" + number(n)), 0, {},
                                  box.get());
            // Entry n stands for index n - 1: with m_chosen 2, /chk_skin3 starts checked, and with
            // -1 none does.
            box->setChecked(n - 1 == m_chosen, false);
            m_boxes.push_back(std::move(box));
            auto label = scl::IStatic::create(scl::IWindow::Widget);
            label->setEvents(this);
            loader.createStatic(this, 10100 + n, nodePath("/st_skin" + number(n)), 0, entryLabel(n),
                                label.get());
            m_labels.push_back(std::move(label));
        }
    } catch (const kel::base::xml::EXmlException&) {
        // The skin decides how many entries show.
    }
}

// The limit is the number of boxes made, not of skins, so before createControls any index is
// refused. The callback is not run from here.
void CSelectSkinPanel::setChosenIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_boxes.size()))
        return;
    m_chosen = index;
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(static_cast<int>(i) == index, false);
}

void CSelectSkinPanel::onCheckBoxClicked(scl::ICheckBox* box) {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i].get() == box) {
            choose(i);
            return;
        }
    }
}

// The choice is stored and reported before the close, because a pop-up is deleted once it has
// finished.
void CSelectSkinPanel::choose(std::size_t entry) {
    m_chosen = static_cast<int>(entry);
    if (m_callback)
        m_callback(m_kind, static_cast<unsigned>(entry));
    if (m_closesItself)
        closeDialog(0);
}

void CSelectSkinPanel::onStaticClicked(scl::IStatic* control) {
    // A click on an entry's name chooses it, as one on its box does: the name is what the
    // player reads and aims at, and the box beside it is small.
    for (std::size_t i = 0; i < m_labels.size() && i < m_boxes.size(); ++i) {
        if (m_labels[i].get() == control) {
            // The click landed on the label, so the box has to be checked by hand.
            m_boxes[i]->setChecked(true, false);
            choose(i);
            return;
        }
    }
}

void CSelectSkinPanel::onMousePress(const scl::CPoint& point, bool left, bool right) {
    CWidgetZevazPanel::onMousePress(point, left, right);
    if (m_closesItself)
        closeDialog(0);
}

void CSelectSkinPanel::onNotification(const cdm::CNotification* notification) {
    CWidgetZevazPanel::onNotification(notification);
    refresh();
}

}  // namespace Zevaz::forms
