#pragma once

#include "base/text/StringUtf8.h"
#include "dialogs/framework/ZevazPanelImpl.h"

namespace Zevaz::gui {

class CGameDataHelperBase;

// The layout path of a table panel: base + suffix, with "_vertical" after the base when the
// orientation is 1 (portrait) and the skin has that node.
kel::base::CStringUtf8 tablePanelLayoutPath(const kel::base::CStringUtf8& base,
                                            const kel::base::CStringUtf8& suffix, int orientation,
                                            const CResLoader& res);
// "_chinese" when chinese, then "_xphone" when the table uses the phone layout.
kel::base::CStringUtf8 tablePanelSuffix(bool chinese, const CGameDataHelperBase* gameData);
// Whether a poker table's skin has the Chinese variant of the panel's base path (false for
// other helpers and games).
bool tablePanelChineseLayout(const CGameDataHelperBase* gameData, int orientation,
                             const CResLoader& res, const kel::base::CStringUtf8& base);

// The layout path of a table panel: the override a container gives, or the base path with the
// Chinese, phone and portrait variants the skin has.
class CTablePanelLayoutPath {
public:
    explicit CTablePanelLayoutPath(const char* base) : m_base(base) {}
    // An empty override lets the table decide the Chinese variant.
    void set(const kel::base::CStringUtf8& override, const CGameDataHelperBase* gameData,
             int orientation, const CResLoader& res);
    kel::base::CStringUtf8 path(const CGameDataHelperBase* gameData, int orientation,
                                const CResLoader& res) const;
    bool isChinese() const { return m_chinese; }

private:
    const char* m_base;
    kel::base::CStringUtf8 m_override;
    bool m_chinese = false;
};

// A panel's close with -1 ends it; any other result only hides it, and its holder hears of
// that result while the panel stays registered. True when the close may go on.
bool tablePanelClosesForGood(CWidgetZevazPanel& panel, int code);

// A panel takes the orientation of its owner when the owner is a form.
void copyOrientation(scl::IForm& form, IZevazDialog* owner);

}  // namespace Zevaz::gui
