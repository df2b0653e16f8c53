/*
 * Backs the forms that show a web page in a banner control, and lets the application talk to that
 * page. The layout supplies script templates by id; postScript fills in the arguments and posts
 * the result to the banner, creating its window first if needed. A page's request for a picture is
 * answered the same way, with the chosen image sent as JPEG text. The factory functions at the end
 * choose the concrete form for a window kind.
 */
#include "dialogs/web/BanneredForm.h"

#include <QBuffer>
#include <QImageReader>

#include "dialogs/utils/DateUtils.h"
#include "services/common/QtText.h"

using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

namespace Zevaz::forms {

IBanneredFormBase::IBanneredFormBase(int kind, CStringUtf8 layoutPath, const CStringUtf8& pageUrl,
                                     scl::IBannerEvents* bannerEvents, CStringUtf8 widgetType)
    : m_layoutPath(std::move(layoutPath)),
      m_widgetType(std::move(widgetType)),
      m_banner(scl::IBanner::create(kind)),
      m_bannerEvents(bannerEvents) {
    m_banner->setConfiguredUrl(pageUrl);
    m_banner->setUrl(pageUrl);
}

IBanneredFormBase::~IBanneredFormBase() = default;

void IBanneredFormBase::readScripts(const kel::base::xml::CXmlElem& node) {
    // Cleared before the check for a scripts node, so reading a layout without scripts also drops
    // those of the previous one.
    m_scripts.clear();
    if (!node.hasChild("scripts"))
        return;
    const kel::base::xml::CXmlElem scripts = node.child("scripts");
    std::vector<kel::base::xml::CXmlElem> elements;
    scripts.children("script", elements);
    for (const kel::base::xml::CXmlElem& script : elements) {
        if (!script.hasAttribute("id"))
            continue;
        const CStringUtf8 text = script.text().trimmed();
        // Scripts that are blank after trimming are not stored, so postScript treats them like
        // unknown ids. When an id occurs twice, the later non-blank script wins.
        if (!text.isEmpty())
            m_scripts[kel::base::xml::xmlNodeText(script.attribute("id"))] = text;
    }
}

void IBanneredFormBase::postScript(const CStringUtf8& id, const std::vector<CStringUtf8>& args) {
    const auto it = m_scripts.find(id);
    // An unknown id, an invalid id or too many arguments ends the call silently, before a banner
    // window is created for nothing.
    if (it == m_scripts.end() || !gui::isValidScriptId(id) || args.size() > kMaxScriptArguments)
        return;
    if (!bannerWindowExists())
        createBanner();
    if (m_banner)
        m_banner->postJavaScript(gui::substituteScriptArguments(it->second, args));
}

void IBanneredFormBase::answerSelectFile(const CStringUtf8& id, const gui::CSkinLS& texts,
                                         scl::IForm& form) {
    QImage image;
    // There are three outcomes. An unreadable file shows an error box and sends the page nothing;
    // a cancelled choice is usable but leaves the image null, and the page gets errorSendImage; a
    // real image goes out through sendImage. A chooser set in m_chooseImage replaces the file
    // dialog and has to keep to the same meaning of its result.
    const bool usable = m_chooseImage ? m_chooseImage(image) : chooseImageFile(texts, image);
    if (!usable) {
        form.errorBox(texts.getString("dlg.avatar-mngr.err.wrong-image"),
                      texts.getString("dlg.messagebox-caption.error"));
        return;
    }
    if (image.isNull()) {
        runScript("errorSendImage", {id, texts.getString("dlg.avatar-mngr.err.no-image-selected")});
        return;
    }
    const CStringUtf8 data = jpegDataUrl(image);
    // An empty text means the encoding failed, and then no script is run.
    if (!data.isEmpty())
        runScript("sendImage", {id, "image.jpg", data});
}

bool chooseImageFile(const gui::CSkinLS& texts, QImage& image) {
    // Reset first, so that an image left over from the caller cannot pass for a new choice when
    // the user cancels.
    image = QImage();
    const QString file = utils::chooseAvatarImagePath(nullptr, texts);
    // Cancelling counts as success with a null image; false is kept for a file that was chosen but
    // could not be decoded. answerSelectFile relies on this difference.
    if (file.isEmpty())
        return true;
    QImageReader reader(file);
    image = reader.read();
    return !image.isNull();
}

// Encodes in memory at quality 75, without a temporary file. The prefix makes the result a
// complete data URL, which a page can use directly as an image source. A failed or empty encoding
// returns an empty text rather than a bare prefix.
CStringUtf8 jpegDataUrl(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 75) || bytes.isEmpty())
        return {};
    return CStringUtf8("data:image/jpeg;base64,") + CStringUtf8(bytes.toBase64().constData());
}

CWidgetBanneredDialog::CWidgetBanneredDialog(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, const CStringUtf8& layoutPath,
    const CStringUtf8& pageUrl, scl::IBannerEvents* bannerEvents, const CStringUtf8& widgetType,
    gui::CZevazDialogsHolder* parent)
    : CBanneredDialogImpl(layoutPath, pageUrl, bannerEvents, widgetType, dataModel, pump, parent,
                          true) {}

CWidgetBanneredDialog::~CWidgetBanneredDialog() = default;

CWidgetBanneredPanel::CWidgetBanneredPanel(
    cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, const CStringUtf8& layoutPath,
    bool closeOnBannerClose, gui::CZevazDialogsHolder* parent, const CStringUtf8& pageUrl,
    scl::IBannerEvents* bannerEvents, const CStringUtf8& widgetType)
    : CBanneredPanelImpl(layoutPath, closeOnBannerClose, pageUrl, bannerEvents, widgetType,
                         dataModel, pump, parent, true) {}

CWidgetBanneredPanel::~CWidgetBanneredPanel() = default;

namespace {

// The QML panel; only createBanneredPanel makes one.
class CQuickBanneredPanel : public CBanneredPanelImpl<gui::CQuickZevazPanel> {
public:
    using CBanneredPanelImpl::CBanneredPanelImpl;
};

}  // namespace

IBanneredFormBase* createBanneredPanel(int kind, cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump, const CStringUtf8& layoutPath,
                                       bool closeOnBannerClose, gui::CZevazDialogsHolder* parent,
                                       const CStringUtf8& pageUrl, scl::IBannerEvents* bannerEvents,
                                       const CStringUtf8& widgetType) {
    // The two constructors take their arguments in different orders: the widget panel starts with
    // the data model, while the QML panel inherits the template's constructor, which starts with
    // the layout path and needs the final flag spelled out. A new parameter has to be added to
    // both calls.
    if (kind == scl::IWindow::Widget)
        return new CWidgetBanneredPanel(dataModel, pump, layoutPath, closeOnBannerClose, parent,
                                        pageUrl, bannerEvents, widgetType);
    if (kind == scl::IWindow::Quick)
        return new CQuickBanneredPanel(layoutPath, closeOnBannerClose, pageUrl, bannerEvents,
                                       widgetType, dataModel, pump, parent, true);
    // Any other kind gives null, so a caller passing a variable kind must check the result.
    return nullptr;
}

IBanneredFormBase* createBanneredDialog(cdm::CClientDataModel* dataModel,
                                        cc::CNotificationPump* pump, const CStringUtf8& layoutPath,
                                        const CStringUtf8& pageUrl,
                                        scl::IBannerEvents* bannerEvents,
                                        const CStringUtf8& widgetType,
                                        gui::CZevazDialogsHolder* parent) {
    // Dialogs are made only as widgets, which is why no kind is passed here.
    return new CWidgetBanneredDialog(dataModel, pump, layoutPath, pageUrl, bannerEvents, widgetType,
                                     parent);
}

}  // namespace Zevaz::forms
