/*
 * Builds the About dialog from whatever nodes the skin offers: version lines, a text, a link and
 * the OK button. The constructor makes only the control objects; their windows come in
 * createControls, so code that runs outside it checks isCreated() first. The two version lines
 * depend on each other, as the platform line picks its version by whether the first one is
 * visible. Clicks on the link and in the rich text both end in the same function for opening
 * addresses.
 */
#include "lobbydialogs/about/AboutDialog.h"

#include "controls/hyperlink/ExternalUrl.h"
#include "game/format/Placeholders.h"
#include "lobbydialogs/common/ButtonStyles.h"
#include "services/system/Version.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

namespace {

constexpr std::uint32_t kHyperLinkStyle = 2;

}  // namespace

CStringUtf8 aboutVersionText(const gui::CSkinLS& texts) {
    // Without a translated text the bare full version is shown. Otherwise the first placeholder
    // takes the full version and the second the short one.
    if (!texts.hasString("dlg.about.lbl-version"))
        return cc::getFullVersion();
    return fillPlaceholders(texts.getString("dlg.about.lbl-version"),
                            {cc::getFullVersion(), cc::getShortVersion()});
}

std::unique_ptr<IAboutDialog> IAboutDialog::create(cdm::CClientDataModel* dataModel,
                                                   cc::CNotificationPump* pump) {
    // A standard exception from the constructor becomes a null pointer, so the caller has to test
    // the result; an exception of another type still passes through.
    try {
        return std::make_unique<CAboutDialog>(dataModel, pump);
    } catch (const std::exception&) {
        return nullptr;
    }
}

CAboutDialog::CAboutDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump)
    : CWidgetZevazDialog(dataModel, pump, nullptr, false),
      m_ok(scl::IButton::create(kind(), this)),
      m_version(scl::IStatic::create(kind())),
      m_platformVersion(scl::IStatic::create(kind())),
      m_link(scl::IHyperLink::create(kind(), this)),
      m_richEdit(scl::IRichEdit::create(kind(), this)),
      m_text(scl::IStatic::create(kind())) {}

// Controls go in the reverse order of their making.
CAboutDialog::~CAboutDialog() {
    m_text.reset();
    m_richEdit.reset();
    m_link.reset();
    m_platformVersion.reset();
    m_version.reset();
    m_ok.reset();
}

void CAboutDialog::loadLayout() {
    setBorderless();
    // When the layout fails, the method ends before touching any control.
    if (!layOutOrClose([this] { CWidgetZevazDialog::loadLayout(); }))
        return;
    // The rich edit has a window only if the skin lacks "/lbl-re", so its settings are applied
    // only when that window is there.
    if (auto* window = dynamic_cast<scl::IWindow*>(m_richEdit.get());
        window && window->isCreated()) {
        m_richEdit->setVerticalScrollBarVisible(false);
        m_richEdit->setReadOnly(true);
    }
}

void CAboutDialog::createControls() {
    CWidgetZevazDialog::createControls();
    gui::CResLoader& loader = getResLoader();
    setText(getString("dlg.about.title"));
    if (loader.hasNode(nodePath("/lbl-version")))
        loader.createStatic(this, -1, nodePath("/lbl-version"), 0, aboutVersionText(*this),
                            m_version.get());
    if (loader.hasNode(nodePath("/lbl-platform-version"))) {
        // When the version line is absent or hidden, this line carries the full version; otherwise
        // the short one is enough.
        const bool versionShown =
            m_version->window().isCreated() && !m_version->window().isHidden();
        const CStringUtf8 base = versionShown ? cc::getShortVersion() : cc::getFullVersion();
        const CStringUtf8 text =
            hasString("dlg.about.lbl-platform-version")
                ? fillPlaceholders(getString("dlg.about.lbl-platform-version"), {base})
                : base;
        loader.createStatic(this, -1, nodePath("/lbl-platform-version"), 0, text,
                            m_platformVersion.get());
    }
    // The text appears in one control only: a static one if the skin has a node for it, else the
    // rich edit.
    if (loader.hasNode(nodePath("/lbl-re")))
        loader.createStatic(this, -1, nodePath("/lbl-re"), 0, getString("dlg.about.lbl-re"),
                            m_text.get());
    else
        loader.createRichEdit(this, kRichEditId, nodePath("/re"), 0, m_richEdit.get());
    if (loader.hasNode(nodePath("/hyperlink"))) {
        CStringUtf8 text;
        loader.getChildText(nodePath("/hyperlink"), text, "text");
        // The skin writes the link as markup: its address is taken from it here and checked
        // when clicked.
        CStringUtf8 shown;
        CStringUtf8 url;
        scl::IHyperLink::parseLink(text, shown, url);
        loader.createHyperLink(this, kHyperLinkId, nodePath("/hyperlink"), kHyperLinkStyle, shown,
                               m_link.get());
        // Markup without an address still shows its text, but gets no link.
        if (!url.isEmpty())
            m_link->setLink(shown, url);
    }
    loader.createButton(this, 1, nodePath("/btn-ok"), kLobbyDialogButtonStyle,
                        getString("common-string.button.ok"), m_ok.get());
}

void CAboutDialog::onButtonClicked(scl::IButton* button) {
    if (button == m_ok.get())
        closeDialog(1);
}

// The link's address comes from the skin or a translation: only web and mail addresses open.
bool CAboutDialog::onHyperLinkClicked(scl::IHyperLink* link) {
    // The click counts as handled even with a null link, where nothing is opened.
    if (link)
        scl::openExternalUrl(link->currentUrl());
    return true;
}

bool CAboutDialog::onRichEditLinkClicked(scl::IRichEdit* /*edit*/, const CStringUtf8& link) {
    scl::openExternalUrl(link);
    return true;
}

}  // namespace Zevaz::forms
