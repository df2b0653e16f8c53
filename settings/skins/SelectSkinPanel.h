#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "controls/checkbox/CheckBox.h"
#include "controls/static/Static.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::gui {
class CSkinsList;
}

namespace Zevaz::forms {

// A column of numbered check boxes with labels, one per skin of a kind; it tells its owner
// which entry was picked and applies nothing itself. The owner checks the box of its choice
// through setChosenIndex. A pop-up (closes-itself) chooser closes on a pick or a press.
class CSelectSkinPanel : public gui::CWidgetZevazPanel,
                         public scl::ICheckBoxEvents,
                         public scl::IStaticEvents {
public:
    enum SkinType { kBackground = 0, kCardFace = 1, kCardBack = 2 };
    using PickCallback = std::function<void(int kind, unsigned index)>;

    // list: the skins whose titles label the entries; null for the kind's own list (client
    // backgrounds, card faces, card backs). loader: null for the client skin's.
    CSelectSkinPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                     gui::CZevazDialogsHolder* parent, PickCallback callback, int kind,
                     int chosenIndex, bool closesItself, gui::CResLoader* loader = nullptr,
                     const gui::CSkinsList* list = nullptr,
                     const kel::base::CStringUtf8& layoutPath = {});
    ~CSelectSkinPanel() override;

    kel::base::CStringUtf8 getLayoutPath() const override;
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
    kel::base::CStringUtf8 getCaption() const override;
    gui::CResLoader& getResLoader() const override;
    void createControls() override;
    void onCheckBoxClicked(scl::ICheckBox* box) override;
    void onStaticClicked(scl::IStatic* control) override;
    void onMousePress(const scl::CPoint& point, bool left, bool right) override;
    void onNotification(const cdm::CNotification* notification) override;

    // Ignored outside the boxes; otherwise exactly that box is checked.
    void setChosenIndex(int index);
    int chosenIndex() const { return m_chosen; }
    // Not kind(): that is the window's own (widget or quick), which its animations and
    // controls are made for.
    int skinKind() const { return m_kind; }
    const std::vector<std::unique_ptr<scl::ICheckBox>>& boxes() const { return m_boxes; }
    const std::vector<std::unique_ptr<scl::IStatic>>& labels() const { return m_labels; }

    static kel::base::CStringUtf8 defaultLayoutPath(int kind);

    // The label of entry n (from 1) of a skins list: the translation of the key prefix followed
    // by n where the strings have it, else the skin's title, else empty.
    static kel::base::CStringUtf8 entryLabel(const kel::base::CStringUtf8& keyPrefix, int n,
                                             const gui::CSkinsList& list,
                                             const gui::CSkinLS& texts);
    // The key prefix of the entry labels of a kind; empty for an unknown kind.
    static kel::base::CStringUtf8 labelKeyPrefix(int kind);

private:
    kel::base::CStringUtf8 entryLabel(int n) const;
    void choose(std::size_t entry);

    PickCallback m_callback;
    int m_kind;
    int m_chosen;
    bool m_closesItself;
    gui::CResLoader* m_loader;
    const gui::CSkinsList* m_list;
    kel::base::CStringUtf8 m_layoutPath;
    std::vector<std::unique_ptr<scl::ICheckBox>> m_boxes;
    std::vector<std::unique_ptr<scl::IStatic>> m_labels;
};

}  // namespace Zevaz::forms
