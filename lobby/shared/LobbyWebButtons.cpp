/*
 * Builds buttons from numbered skin nodes and turns a click on one into opening a configured page.
 * The build keeps each finished button together with the configuration key read from its node. A
 * click is matched to its button by pointer, then only the control id goes on through the login
 * step, after which the id is looked up again and its key resolved to an address.
 */
#include "lobby/shared/LobbyWebButtons.h"

#include <string>

#include "base/logging/Logger.h"
#include "base/xml/Xml.h"
#include "config/MiniConfig.h"
#include "controls/button/Button.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "lobby/shared/ControlStyles.h"
#include "skins/loader/ResLoader.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

kel::base::logging::CLogger s_webButtonsLog("Forms.LobbyWebButtons");

CStringUtf8 webButtonNode(const gui::CWidgetZevazDialog& window, int num) {
    const std::string step = "/web-buttons/button[num=" + std::to_string(num) + "]";
    return window.nodePath(step.c_str());
}

}  // namespace

CLobbyWebButtons::CLobbyWebButtons(ILobbyWebButtonsHost& host, gui::CWidgetZevazDialog& window,
                                   const CMiniConfig& config, scl::IButtonEvents& events)
    : m_host(host), m_window(window), m_config(config), m_events(events) {}

CLobbyWebButtons::~CLobbyWebButtons() = default;

void CLobbyWebButtons::build() {
    gui::CResLoader& loader = m_window.getResLoader();
    // A rebuild over a skin without the buttons keeps none of the old ones: their windows
    // would stand where the new skin lays out something else.
    m_items.clear();
    if (!loader.hasNode(m_window.nodePath("/web-buttons")))
        return;
    // The ids 12851 to 12861 let n run from 0 to 10, so node num=10 gets the last id.
    for (int n = 0; kFirstId + n <= kLastId; ++n) {
        std::unique_ptr<scl::IButton> button = scl::IButton::create(m_window.kind(), &m_events);
        try {
            const CStringUtf8 node = webButtonNode(m_window, n);
            CStringUtf8 urlKey;
            CStringUtf8 textKey;
            loader.getAttributeIfPresent(node, "url-key", urlKey);
            loader.getAttributeIfPresent(node, "text", textKey);
            loader.createButton(&m_window, kFirstId + n, node, kPlainStyle,
                                textKey.isEmpty() ? CStringUtf8() : m_window.getString(textKey),
                                button.get());
            // Kept only once createButton has returned, so an exception leaves no half-made entry:
            // the buttons before it stay, the current one is freed, and the limit warning is
            // skipped.
            m_items.push_back(CItem{std::move(button), urlKey});
        } catch (const kel::base::xml::EXmlException&) {
            return;
        }
    }
    // The skin's designer learns why a button beyond the eleventh never shows.
    if (loader.hasNode(webButtonNode(m_window, kLastId - kFirstId + 1)))
        KEL_LOG_WARN(s_webButtonsLog, "Web-Button limit exceeded: ", kLastId - kFirstId + 1,
                     " buttons made, the skin has more");
}

bool CLobbyWebButtons::onButtonClicked(scl::IButton* button) {
    // A null button matches nothing and gives false, as does a button belonging to someone else.
    for (const CItem& item : m_items)
        if (button && item.button.get() == button) {
            open(button->window().controlId());
            return true;
        }
    return false;
}

void CLobbyWebButtons::open(int controlId) {
    // The kept action calls open again, which asks loginFirst a second time; logged in by then, it
    // gets false and goes on to the lookup. The action holds this object, which must still exist
    // when it runs.
    if (m_host.loginFirst([this, controlId] { open(controlId); }))
        return;
    // Looked up now: a button that a rebuild took away opens nothing.
    for (const CItem& item : m_items)
        if (item.button->window().isCreated() && item.button->window().controlId() == controlId) {
            m_host.openPage(m_config.endpointUrl(item.urlKey, false));
            return;
        }
}

}  // namespace Zevaz::forms
