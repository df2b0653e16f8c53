#pragma once

#include <vector>

#include "base/text/StringUtf8.h"
#include "controls/web/Banner.h"

namespace Zevaz {
class CMiniConfig;
namespace gui {
class IZevazDialog;
}  // namespace gui
namespace cc {

class IAppWindows;

// The pieces of a page command split at "/", trimmed, empty ones dropped.
std::vector<kel::base::CStringUtf8> webCommandPieces(const kel::base::CStringUtf8& command);
// The withdrawal confirmation's address: the base, "&" and the page's query written again.
kel::base::CStringUtf8 confirmationAddress(const kel::base::CStringUtf8& base,
                                           const kel::base::CStringUtf8& query);

// What the web pages' commands reach of the application: the windows they open and close, the
// room's configured addresses and the session's parameters that go with its own pages.
class IWebCommandsHost {
public:
    virtual ~IWebCommandsHost() = default;
    // Null without a window factory.
    virtual IAppWindows* windows() const = 0;
    virtual gui::IZevazDialog* mainWindow() const = 0;
    // Null before the data model is made.
    virtual const CMiniConfig* clientConfig() const = 0;
    virtual kel::base::CStringUtf8 roomWebSite() const = 0;
    virtual kel::base::CStringUtf8 makeWebUrl(const kel::base::CStringUtf8& base) const = 0;
    virtual bool openExternalAddress(const kel::base::CStringUtf8& address) = 0;
    virtual void trackException(const kel::base::CStringUtf8& text, bool fatal) = 0;
};

// The commands the room's web pages give the client through "zevaz://" links, and the hosts
// whose pages may give them. The pages' commands that their own window does not take come
// here. GUI thread only.
class CWebCommands final : public scl::IBannerEvents {
public:
    explicit CWebCommands(IWebCommandsHost& host) : m_host(host) {}
    CWebCommands(const CWebCommands&) = delete;
    CWebCommands& operator=(const CWebCommands&) = delete;

    bool onBannerEvent(scl::IBanner* banner, const kel::base::CStringUtf8& command) override;
    // The hosts whose pages may give commands: the room's web site and configured pages.
    void updateRoomHosts();
    bool isRoomHost(const kel::base::CStringUtf8& address) const;

private:
    IWebCommandsHost& m_host;
};

}  // namespace cc
}  // namespace Zevaz
