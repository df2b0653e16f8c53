#pragma once

#include <QImage>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/text/Exceptions.h"
#include "controls/web/Banner.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/framework/ZevazPanelImpl.h"
#include "dialogs/web/WebFormHost.h"

namespace Zevaz::forms {

using kel::base::CStringUtf8;

// A form whose content is one web page in a banner. The skin places the banner at the form's
// layout path followed by "/banner" and registers the scripts the client may run in the page
// (under "scripts"); the page sends commands by navigating to "zevaz://" addresses.
class IBanneredFormBase : public scl::IBannerEvents {
public:
    using Scripts = std::map<CStringUtf8, CStringUtf8>;
    // Picks an image file for the page; false when a file was chosen that is no image, an
    // empty image when the player cancelled.
    using ImageChooser = std::function<bool(QImage& image)>;

    static constexpr int kBannerId = 13501;
    static constexpr std::size_t kMaxScriptArguments = 7;

    IBanneredFormBase(int kind, CStringUtf8 layoutPath, const CStringUtf8& pageUrl,
                      scl::IBannerEvents* bannerEvents, CStringUtf8 widgetType);
    ~IBanneredFormBase() override;

    virtual void setBannerControlId(int id) = 0;
    virtual void setBannerParameters(const cc::CWebParameters& parameters) = 0;
    virtual void setBannerHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) = 0;
    // Runs a page script of the skin; done hears the page's answer later, on the GUI thread
    // (the empty text when the page gives none in time, see IBanner::runJavaScriptAsync). An
    // unknown id answers the empty text and too many arguments the translated failure text,
    // at once. Nothing waits for the page.
    virtual void runScript(const CStringUtf8& id, const std::vector<CStringUtf8>& args,
                           scl::ScriptResult done = nullptr) = 0;
    // Runs a page script without waiting for its result; an answer given while the page still
    // loads reaches it once it has loaded.
    void postScript(const CStringUtf8& id, const std::vector<CStringUtf8>& args);
    virtual void freezeBanner(bool on) = 0;
    virtual bool isBannerWanted() { return true; }
    virtual void createBanner() = 0;

    scl::IBanner* banner() const { return m_banner.get(); }
    bool bannerWindowExists() const { return m_banner && m_banner->bannerWindow()->isCreated(); }
    const CStringUtf8& widgetType() const { return m_widgetType; }
    const Scripts& scripts() const { return m_scripts; }
    scl::IBannerEvents* bannerEvents() const { return m_bannerEvents; }
    void setImageChooser(ImageChooser chooser) { m_chooseImage = std::move(chooser); }

protected:
    // The skin's scripts under the node; none replaces the earlier ones only when found.
    void readScripts(const kel::base::xml::CXmlElem& node);
    // The "select-file" answer: the picked image as a JPEG data address, or the reason.
    void answerSelectFile(const CStringUtf8& id, const gui::CSkinLS& texts, scl::IForm& form);

    CStringUtf8 m_layoutPath;
    CStringUtf8 m_widgetType;
    std::unique_ptr<scl::IBanner> m_banner;
    Scripts m_scripts;
    scl::IBannerEvents* m_bannerEvents;
    ImageChooser m_chooseImage;
};

// The default chooser: an open-file dialog with the avatar manager's translated texts.
bool chooseImageFile(const gui::CSkinLS& texts, QImage& image);
// The "sendImage" data argument: JPEG at quality 75 in Base64; empty when it does not encode.
CStringUtf8 jpegDataUrl(const QImage& image);

// The bannered layer over a form base (a dialog or a panel): the banner stands in for the
// skin background unless the layout node has an "img" child.
template <class Base>
class CBanneredFormBaseImpl : public Base, public IBanneredFormBase {
public:
    template <class... BaseArgs>
    CBanneredFormBaseImpl(const CStringUtf8& layoutPath, const CStringUtf8& pageUrl,
                          scl::IBannerEvents* bannerEvents, const CStringUtf8& widgetType,
                          BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...),
          IBanneredFormBase(this->kind(), layoutPath, pageUrl, bannerEvents, widgetType) {}
    ~CBanneredFormBaseImpl() override { m_scripts.clear(); }

    CStringUtf8 getLayoutPath() const override { return m_layoutPath; }
    CStringUtf8 getDialogType() const override { return this->getLayoutPath(); }

    // ---- the banner's events ----
    bool onBannerEvent(scl::IBanner* banner, const CStringUtf8& command) override {
        if (banner != m_banner.get())
            return false;
        if (command == "on-close") {
            onBannerClose(banner);
            return true;
        }
        if (command.startsWith("select-file")) {
            bool hasQuery = false;
            const CStringUtf8 query = gui::commandQuery(command, &hasQuery);
            const CStringUtf8 id = hasQuery ? gui::queryItem(query, "id") : CStringUtf8();
            // The id goes back into the page's script: only a plain name is answered.
            if (!id.isEmpty() && !gui::isValidScriptId(id))
                return false;
            this->postTask([this, id] { answerSelectFile(id, *this, *this); }, true);
        }
        return false;
    }

    // ---- the banner ----
    void setBannerControlId(int id) override {
        if (!bannerWindowExists())
            createBanner();
        if (bannerWindowExists())
            m_banner->bannerWindow()->setControlId(id);
    }
    void setBannerParameters(const cc::CWebParameters& parameters) override {
        m_banner->urlParameters() = parameters;
        if (bannerWindowExists())
            gui::initBanner(*m_banner, this->modelBasics());
    }
    void setBannerHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) override {
        if (!bannerWindowExists())
            createBanner();
        m_banner->setHtml(html, baseUrl);
    }
    void runScript(const CStringUtf8& id, const std::vector<CStringUtf8>& args,
                   scl::ScriptResult done = nullptr) override {
        const auto it = m_scripts.find(id);
        if (it == m_scripts.end() || !gui::isValidScriptId(id)) {
            if (done)
                done(CStringUtf8());
            return;
        }
        if (args.size() > kMaxScriptArguments) {
            if (done)
                done(this->getString("error-message.operation-failed"));
            return;
        }
        const CStringUtf8 text = gui::substituteScriptArguments(it->second, args);
        if (!bannerWindowExists())
            createBanner();
        m_banner->runJavaScriptAsync(text, std::move(done));
    }
    void freezeBanner(bool on) override {
        if (bannerWindowExists())
            m_banner->freeze(on);
    }
    void createBanner() override {
        gui::CResLoader& loader = this->getResLoader();
        // A form sized by its banner has no size of its own to scale the banner to until the
        // banner exists: a window made anew (a rebuild of its host) is still at Qt's default
        // size, and would shrink the page to it.
        const bool scale = !loader.isScaled() && (hasSkinBackground() || bannerWindowExists());
        if (scale)
            this->applyScaling();
        try {
            buildBanner(loader);
        } catch (const kel::base::xml::EXmlException& e) {
            if (scale)
                loader.clearScaling();
            this->errorBoxAsync(this->getString(e.message()), "Vostra Zevaz", nullptr);
            if (bannerWindowExists())
                m_banner->bannerWindow()->destroyWindow();
            return;
        } catch (...) {
            if (scale)
                loader.clearScaling();
            throw;
        }
        if (scale)
            loader.clearScaling();
    }

    // ---- build steps ----
    void createControls() override {
        Base::createControls();
        if (isBannerWanted())
            createBanner();
    }
    void loadLayout() override {
        try {
            Base::loadLayout();
            this->loadSizeLimits();
        } catch (const std::exception& e) {
            this->errorBox(this->getString(e.what()), "Vostra Zevaz");
            this->closeForm(0);
        }
    }
    void loadSizeLimits() override {
        if (hasSkinBackground()) {
            Base::loadSizeLimits();
        } else if (bannerWindowExists()) {
            const scl::CPosition frame = m_banner->bannerWindow()->getFrameRect();
            this->mutableSizes().originalSize = scl::CSize(frame.w, frame.h);
            this->mutableSizes().minSize = scl::CSize(frame.w, frame.h);
        }
    }
    void createBackground() override {
        if (hasSkinBackground()) {
            Base::createBackground();
        } else if (bannerWindowExists()) {
            this->applyWindowFrame(0);
            this->applyBackgroundSize();
            if (QWidget* background = this->backgroundWidget())
                background->lower();
        }
    }
    int backgroundWidth() const override {
        if (!this->backgroundMatrix().isEmpty() || !bannerWindowExists())
            return Base::backgroundWidth();
        return m_banner->bannerWindow()->getFrameRect().w + this->nonScaledWidth();
    }
    int backgroundHeight() const override {
        if (!this->backgroundMatrix().isEmpty() || !bannerWindowExists())
            return Base::backgroundHeight();
        return m_banner->bannerWindow()->getFrameRect().h + this->nonScaledHeight();
    }
    void onNotification(const cdm::CNotification* notification) override {
        if (notification->kind() == kReady && bannerWindowExists())
            gui::initBanner(*m_banner, this->modelBasics());
        Base::onNotification(notification);
    }
    void destroyWindow() override {
        if (m_banner) {
            m_banner->setEvents(nullptr);
            if (m_banner->bannerWindow()->isCreated())
                m_banner->bannerWindow()->destroyWindow();
        }
        Base::destroyWindow();
    }

protected:
    static constexpr std::int32_t kReady = 6;

    bool hasSkinBackground() const {
        return this->getResLoader().findNode(m_layoutPath).hasChild("img");
    }
    bool hasPageAddress() const {
        return !m_banner->configuredUrl().isEmpty() || !m_banner->urlOptionsKey().isEmpty();
    }
    // Sets one query item of the banner's source address.
    void setSourceQueryItem(const CStringUtf8& name, const CStringUtf8& value) {
        m_banner->setConfiguredUrl(gui::setUrlQueryItem(m_banner->configuredUrl(), name, value));
    }

private:
    void buildBanner(gui::CResLoader& loader) {
        loader.createBanner(this, kBannerId, m_layoutPath + "/banner", 0, m_banner.get());
        if (!m_widgetType.isEmpty() && hasPageAddress()) {
            setSourceQueryItem("widgetType", m_widgetType);
            const CStringUtf8 api = gui::endpointUrl(this->modelBasics(), "webApiUrl");
            if (!api.isEmpty())
                setSourceQueryItem("webApiUrl", api);
        }
        const kel::base::xml::CXmlElem node = loader.findNode(m_layoutPath);
        if (!(this->isCreated() && this->isEmbedded()) && node.hasAttribute("title")) {
            const CStringUtf8 title = kel::base::xml::xmlNodeText(node.attribute("title"));
            if (!title.isEmpty())
                this->setText(this->getString(title));
        }
        if (!node.hasChild("img"))
            createBackground();
        readScripts(node);
        m_banner->setEvents(m_bannerEvents != nullptr ? m_bannerEvents : this);
        gui::initBanner(*m_banner, this->modelBasics());
    }
};

// Dialogs: popup and modal ones announce their showing and hiding.
template <class Base>
class CBanneredDialogImpl : public CBanneredFormBaseImpl<Base> {
public:
    using CBanneredFormBaseImpl<Base>::CBanneredFormBaseImpl;

    // An embedded form or another banner's request leaves the dialog open.
    void onBannerClose(scl::IBanner* banner) override {
        if (banner != this->m_banner.get() || (this->isCreated() && this->isEmbedded()))
            return;
        this->closeDialog(0);
    }

    void closeForm(int code) override {
        if (this->m_bannerEvents != nullptr)
            this->m_bannerEvents->onBannerClose(this->m_banner.get());
        const bool announce = this->isCreated() && this->windowModality();
        if (announce)
            this->PostWillShowHide(false);
        Base::closeForm(code);
    }
    void show(bool on) override {
        Base::show(on);
        if (on && this->isCreated() && this->windowModality())
            this->PostWillShowHide(true);
    }
};

// The widget dialog every web-page dialog derives from.
class CWidgetBanneredDialog : public CBanneredDialogImpl<gui::CWidgetZevazDialog> {
public:
    CWidgetBanneredDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                          const CStringUtf8& layoutPath, const CStringUtf8& pageUrl,
                          scl::IBannerEvents* bannerEvents, const CStringUtf8& widgetType,
                          gui::CZevazDialogsHolder* parent);
    ~CWidgetBanneredDialog() override;
};

// Panels: the page's close request closes the panel only when it was made to.
template <class Base>
class CBanneredPanelImpl : public CBanneredFormBaseImpl<Base> {
public:
    template <class... BaseArgs>
    CBanneredPanelImpl(const CStringUtf8& layoutPath, bool closeOnBannerClose,
                       const CStringUtf8& pageUrl, scl::IBannerEvents* bannerEvents,
                       const CStringUtf8& widgetType, BaseArgs&&... baseArgs)
        : CBanneredFormBaseImpl<Base>(layoutPath, pageUrl, bannerEvents, widgetType,
                                      std::forward<BaseArgs>(baseArgs)...),
          m_closeOnBannerClose(closeOnBannerClose) {}

    void onBannerClose(scl::IBanner* banner) override {
        if (banner == this->m_banner.get() && m_closeOnBannerClose)
            this->hidePanel(0);
    }
    void closeForm(int code) override {
        if (this->m_bannerEvents != nullptr)
            this->m_bannerEvents->onBannerClose(this->m_banner.get());
        Base::closeForm(code);
    }
    bool closesOnBannerClose() const { return m_closeOnBannerClose; }

private:
    bool m_closeOnBannerClose;
};

// The widget panel every web-page panel derives from.
class CWidgetBanneredPanel : public CBanneredPanelImpl<gui::CWidgetZevazPanel> {
public:
    CWidgetBanneredPanel(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         const CStringUtf8& layoutPath, bool closeOnBannerClose,
                         gui::CZevazDialogsHolder* parent, const CStringUtf8& pageUrl,
                         scl::IBannerEvents* bannerEvents, const CStringUtf8& widgetType);
    ~CWidgetBanneredPanel() override;
};

IBanneredFormBase* createBanneredDialog(cdm::CClientDataModel* dataModel,
                                        cc::CNotificationPump* pump, const CStringUtf8& layoutPath,
                                        const CStringUtf8& pageUrl,
                                        scl::IBannerEvents* bannerEvents,
                                        const CStringUtf8& widgetType,
                                        gui::CZevazDialogsHolder* parent);

// Kind 0 a widget panel, kind 1 a QML one, any other kind null.
IBanneredFormBase* createBanneredPanel(int kind, cdm::CClientDataModel* dataModel,
                                       cc::CNotificationPump* pump, const CStringUtf8& layoutPath,
                                       bool closeOnBannerClose, gui::CZevazDialogsHolder* parent,
                                       const CStringUtf8& pageUrl, scl::IBannerEvents* bannerEvents,
                                       const CStringUtf8& widgetType);

}  // namespace Zevaz::forms
