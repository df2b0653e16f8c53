#pragma once

// Web forms over a fixture skin whose banner shows a local page, and an application host that
// records what the forms ask of it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include <vector>

#include "../services/notification_test_support.h"
#include "../skins/skin_fixture.h"
#include "controls/web/Banner.h"
#include "dialogs/framework/ZevazDialogImpl.h"
#include "dialogs/web/WebFormHost.h"
#include "tests/support/qt/MessageBoxes.h"

namespace vztest {

// A form over the fixture's loader, owned by the test (never deleted by its closing).
template <class Form>
class OnSkin : public Form {
public:
    // Takes the loader first and passes the remaining arguments on to the form. The form's own
    // constructor runs before m_loader is bound, and virtual calls made in it do not reach the
    // overrides below.
    template <class... Args>
    explicit OnSkin(Zevaz::gui::CResLoader& loader, Args&&... args)
        : Form(std::forward<Args>(args)...), m_loader(loader) {
        // The test holds the form on the stack or in a unique_ptr, so a form that deleted itself
        // on closing would be destroyed twice.
        this->setDeleteWhenFinished(false);
    }
    Zevaz::gui::CResLoader& getResLoader() const override { return m_loader; }
    CGlobalStrings* skinStrings() const override { return nullptr; }

private:
    // Only a reference: the skin that owns the loader must outlive the form.
    Zevaz::gui::CResLoader& m_loader;
};

// A plain dialog laid out by the current client skin.
class TestDialogOnClientSkin : public Zevaz::gui::CWidgetZevazDialog {
public:
    TestDialogOnClientSkin(Zevaz::cdm::CClientDataModel* model, Zevaz::cc::CNotificationPump* pump)
        : CWidgetZevazDialog(model, pump, nullptr, false) {}
    kel::base::CStringUtf8 getLayoutPath() const override { return "/vip-status-suit-selection"; }
    // Type and layout path are the same string here, so changing the path changes both.
    kel::base::CStringUtf8 getDialogType() const override { return getLayoutPath(); }
};

// Points banners at their source address as it is (a local page) and records the rest.
class RecordingHost : public Zevaz::gui::IWebFormHost {
public:
    // There is a single global slot. The destructor empties it instead of restoring an earlier
    // host, so only one RecordingHost should live at a time.
    RecordingHost() { Zevaz::gui::setWebFormHost(this); }
    ~RecordingHost() override { Zevaz::gui::setWebFormHost(nullptr); }

    void initBanner(Zevaz::scl::IBanner& banner) override {
        // The call is counted and the address noted before any condition is checked, so both are
        // recorded even when no page is loaded.
        ++inits;
        lastSource = banner.configuredUrl();
        // Loading needs three things: the test allows it, the banner has a window, and the address
        // has a scheme. A banner with an empty address is therefore left as it is.
        if (navigate && banner.bannerWindow()->isCreated() &&
            !Zevaz::scl::urlScheme(banner.configuredUrl()).isEmpty()) {
            banner.setUrl(banner.configuredUrl());
            banner.scheduleUrl();
        }
    }
    kel::base::CStringUtf8 makeWebUrl(const kel::base::CStringUtf8& address) override {
        return address;
    }
    Zevaz::gui::CLoginMethods loginMethods() const override { return methods; }
    bool remembersPassword() const override { return remember; }
    void saveCredentials(const kel::base::CStringUtf8& login,
                         const kel::base::CStringUtf8& password, bool rememberPassword) override {
        saved.push_back({login, password, rememberPassword});
    }
    kel::base::CStringUtf8 savedUserNick() const override { return userNick; }
    void loginWith(const kel::base::CStringUtf8& login, const kel::base::CStringUtf8& password,
                   const void*) override {
        // Credentials is reused for logins; its third field is always true here and says nothing
        // about remembering the password.
        logins.push_back({login, password, true});
    }
    bool showLoginDialog(Zevaz::gui::IZevazDialog*) override {
        // Counted even when loginDialogShows is false, so a test can check a refused request too.
        ++loginDialogs;
        return loginDialogShows;
    }
    void openCasinoGame(const kel::base::CStringUtf8& id, const kel::base::CStringUtf8& title,
                        bool demo) override {
        games.push_back({id, title, demo});
    }
    // The same preset number is returned for either value of the argument.
    int countGameWindows(bool) const override { return gameWindows; }
    Zevaz::gui::IZevazDialog* mainWindow() const override { return nullptr; }
    kel::base::CStringUtf8 windowTitle() const override { return serverTitle; }
    Zevaz::gui::CResLoader* tableResLoader() const override { return nullptr; }
    CGlobalStrings* tableStrings() const override { return nullptr; }
    bool specialOffersRequired() const override { return offersRequired; }
    void logout() override { ++logouts; }
    kel::base::CStringUtf8 avatarsFolder() const override { return {}; }

    struct Credentials {
        kel::base::CStringUtf8 login;
        kel::base::CStringUtf8 password;
        bool remember;
    };
    struct Game {
        kel::base::CStringUtf8 id;
        kel::base::CStringUtf8 title;
        bool demo;
    };
    // Read on each initBanner call; clearing it after a banner was initialised does not take back
    // a load already scheduled.
    bool navigate = true;
    int inits = 0;
    kel::base::CStringUtf8 lastSource;
    Zevaz::gui::CLoginMethods methods;
    bool remember = false;
    std::vector<Credentials> saved;
    std::vector<Credentials> logins;
    kel::base::CStringUtf8 userNick;
    int loginDialogs = 0;
    bool loginDialogShows = true;
    std::vector<Game> games;
    int gameWindows = 0;
    kel::base::CStringUtf8 serverTitle;
    bool offersRequired = false;
    int logouts = 0;
};

// The visible message boxes.
inline std::vector<QMessageBox*> openBoxes() {
    return vztest::openMessageBoxes();
}

inline void closeBoxes() {
    // The list is a copy made before the first box closes, so closing boxes does not disturb the
    // loop. A box opened in response to a close is not in it and stays open.
    for (QMessageBox* box : openBoxes())
        box->done(QMessageBox::Ok);
    // Lets work that the closing has queued run before the test goes on.
    settle();
}

// The page every fixture banner shows: it answers the image scripts in its title and sends
// the commands it is asked to.
inline const char* kFixturePage = R"(<!DOCTYPE html><html><head><meta charset="utf-8"><script>
window.zevazPage = {
  sendImage: function(id, name, data) {
    document.title = 'image|' + id + '|' + name + '|' + data.substring(0, 23);
  },
  errorSendImage: function(id, text) { document.title = 'error|' + id + '|' + text; }
};
function send(command) { location.href = 'zevaz://' + command; }
</script></head><body>fixture page</body></html>)";

}  // namespace vztest
