/*
 * Builds the table window's leave button and web banners from skin nodes and manages the tip about
 * a lost connection. The window supplies its state through the callbacks in m_links, which are
 * called again at each use, so a changed layout path or replay state is picked up by the next
 * call. controlPath settles which skin node the leave button comes from, and that choice also
 * decides its text and whether it shows. The tip object exists from showDisconnectedTip to
 * hideDisconnectedTip, and in between placeDisconnectedTip can move it as often as the drawn table
 * moves.
 */
#include "table/window/TableFormControls.h"

#include "controls/button/Button.h"
#include "controls/infotip/InfoTip.h"
#include "controls/static/Static.h"
#include "controls/web/Banner.h"
#include "dialogs/layout/RatingImages.h"
#include "game/format/ILocalizedTexts.h"
#include "skins/loader/ResLoader.h"
#include "table/graphics/TableGraphicsData.h"

namespace Zevaz::gui {

using kel::base::CStringUtf8;

// The table window's two web banners, read from the table skin.
class CTableBanners : public CBannerContainer {
public:
    explicit CTableBanners(std::function<CResLoader&()> loader) : m_loader(std::move(loader)) {}

protected:
    CResLoader& bannerLoader() const override { return m_loader(); }

private:
    std::function<CResLoader&()> m_loader;
};

namespace {

constexpr std::uint32_t kLeaveButtonStyle = 10;

}  // namespace

CTableFormControls::CTableFormControls(int controlKind, scl::IWindow& window, scl::IForm& form,
                                       scl::IButtonEvents& buttonEvents, Links links)
    : m_kind(controlKind),
      m_window(window),
      m_form(form),
      m_links(std::move(links)),
      m_leave(scl::IButton::create(controlKind, &buttonEvents)),
      m_banners(std::make_unique<CTableBanners>(m_links.loader)) {}

CTableFormControls::~CTableFormControls() {
    // The tip and the button go first while the banners still exist; left to the reverse order of
    // declaration, the banners would be destroyed before them.
    m_infoTip.reset();
    m_leave.reset();
}

// Outside a replay the node is not checked for existence, nor is the ordinary node used as the
// fallback. With layout path "/t" in a replay, "btnleave" gives "/t/replay/btnleave" if the skin
// has that node, else "/t/btnleave". A name that already starts with "/" gets no second separator.
// underReplay may be null.
CStringUtf8 CTableFormControls::controlPath(const CStringUtf8& name, bool* underReplay) const {
    const CStringUtf8 separator = name.find("/") == 0 ? "" : "/";
    if (m_links.replay()) {
        const CStringUtf8 path = m_links.layoutPath() + "/replay" + separator + name;
        if (m_links.loader().hasNode(path)) {
            if (underReplay)
                *underReplay = true;
            return path;
        }
    }
    if (underReplay)
        *underReplay = false;
    return m_links.layoutPath() + separator + name;
}

void CTableFormControls::createLeaveButton() {
    bool underReplay = false;
    const CStringUtf8 leavePath = controlPath("btnleave", &underReplay);
    m_links.loader().createButton(
        &m_window, kLeaveButtonId, leavePath, kLeaveButtonStyle,
        m_links.texts->getString(underReplay ? "dlg.table.btn-leave-table-replay"
                                             : "dlg.table.btn-leave-table"),
        m_leave.get());
    // The button is still created from the ordinary node in this case, so it has to be hidden
    // afterwards, once its window exists.
    if (m_links.replay() && !underReplay)
        m_leave->window().show(false);
}

void CTableFormControls::createBanners() {
    m_banners->createFirstBanner(m_form, kFirstBannerId, m_links.nodePath("/banner_one"));
    m_banners->createSecondBanner(m_form, kSecondBannerId, m_links.nodePath("/banner_two"));
}

void CTableFormControls::showDisconnectedTip(const CStringUtf8& text) {
    if (!m_links.windowExists())
        return;
    // The text is passed when the control is created, so a tip that is already up is dropped and
    // built anew.
    if (m_infoTip)
        hideDisconnectedTip();
    m_infoTip = scl::IInfoTip::create(m_kind);
    if (!m_infoTip)
        return;
    // In the table's own notice font, the pause texts', on the skin's panel when it gives one:
    // the player must not miss that his table no longer follows the room.
    scl::CFontInfo font;
    scl::IStatic& pauseInfo = m_links.pauseInfo();
    // Without a created label the font stays default constructed.
    if (pauseInfo.window().isCreated())
        font = pauseInfo.window().font();
    const CStringUtf8 node = m_links.nodePath("/pause-info");
    CStringUtf8 background, frame;
    const CResLoader& loader = m_links.loader();
    // Both colours must be present; a skin that gives one of them leaves the tip with its own
    // look.
    if (loader.getAttributeIfPresent(node, "tip-color", background) &&
        loader.getAttributeIfPresent(node, "tip-frame-color", frame))
        m_infoTip->setLook({skinColorFromString(background), skinColorFromString(frame)});
    // Created with an empty rectangle, as the position depends on the size the control reports
    // afterwards; placeDisconnectedTip reads that size, moves the tip and shows it.
    m_infoTip->createControl(&m_window, scl::CPosition(0, 0, 0, 0), text, font, 0, kInfoTipId);
    placeDisconnectedTip();
}

void CTableFormControls::hideDisconnectedTip() {
    m_infoTip.reset();
}

void CTableFormControls::placeDisconnectedTip() {
    auto* tip = dynamic_cast<scl::IWindow*>(m_infoTip.get());
    const CTableGraphicsDataBase* graphics = m_links.graphics();
    // The cast gives null for a missing tip too, so this may be called when no tip is up. Without
    // graphics there is no table to measure, and the tip is neither moved nor shown.
    if (!tip || !tip->isCreated() || !graphics)
        return;
    const scl::CPosition rect = tip->getFrameRect();
    const scl::CImageWithPoint& table = graphics->tableImage;
    // Under the middle of the drawn table.
    const scl::CPoint middle =
        m_links.windowPointOf(table.x + table.width() / 2.0, table.y + table.height() / 2.0);
    // Centred across, with its top edge at the middle: for a middle x of 400 and a tip 120 wide
    // the left edge is 340. The size is kept.
    tip->setRect(scl::CPosition(middle.x - rect.w / 2, middle.y, rect.w, rect.h));
    tip->show(true);
}

}  // namespace Zevaz::gui
