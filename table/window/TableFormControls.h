#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"
#include "controls/geometry/Geometry.h"

namespace Zevaz {
class ILocalizedTexts;
}

namespace Zevaz::scl {
class IButton;
class IButtonEvents;
class IForm;
class IInfoTip;
class IStatic;
class IWindow;
}  // namespace Zevaz::scl

namespace Zevaz::gui {

class CResLoader;
class CTableBanners;
class CTableGraphicsDataBase;

// The table window base's own controls bound from the table skin: the leave button, the two
// web banners and the tip that says the table no longer follows the room; and the rule that
// finds a control's node (a replay skin's own one first). GUI thread only.
class CTableFormControls {
public:
    static constexpr int kLeaveButtonId = 7;
    static constexpr int kInfoTipId = 11697;
    static constexpr int kFirstBannerId = 11646;
    static constexpr int kSecondBannerId = 11647;

    // What the controls ask of their table window.
    struct Links {
        const ILocalizedTexts* texts = nullptr;
        std::function<CResLoader&()> loader;
        std::function<kel::base::CStringUtf8()> layoutPath;
        // The form's node of an element (layout path and name joined).
        std::function<kel::base::CStringUtf8(const kel::base::CStringUtf8&)> nodePath;
        std::function<bool()> replay;
        std::function<bool()> windowExists;
        std::function<CTableGraphicsDataBase*()> graphics;
        // A point of the drawn table in the window's coordinates.
        std::function<scl::CPoint(double x, double y)> windowPointOf;
        // The pause texts' label, whose font the tip takes.
        std::function<scl::IStatic&()> pauseInfo;
    };

    // The leave button's clicks go to buttonEvents.
    CTableFormControls(int controlKind, scl::IWindow& window, scl::IForm& form,
                       scl::IButtonEvents& buttonEvents, Links links);
    ~CTableFormControls();
    CTableFormControls(const CTableFormControls&) = delete;
    CTableFormControls& operator=(const CTableFormControls&) = delete;

    // Control path of an element: the replay node's when a replay skin has it (underReplay
    // says which).
    kel::base::CStringUtf8 controlPath(const kel::base::CStringUtf8& name, bool* underReplay) const;
    // The leave button of the form being built; a replay skin without its own is hidden.
    void createLeaveButton();
    void createBanners();

    // The tip under the middle of the drawn table (shown again when it was shown).
    void showDisconnectedTip(const kel::base::CStringUtf8& text);
    void hideDisconnectedTip();
    void placeDisconnectedTip();
    bool hasDisconnectedTip() const { return m_infoTip != nullptr; }

    scl::IButton& leaveButton() { return *m_leave; }

private:
    int m_kind;
    scl::IWindow& m_window;
    scl::IForm& m_form;
    Links m_links;
    std::unique_ptr<scl::IButton> m_leave;
    std::unique_ptr<scl::IInfoTip> m_infoTip;
    std::unique_ptr<CTableBanners> m_banners;
};

}  // namespace Zevaz::gui
