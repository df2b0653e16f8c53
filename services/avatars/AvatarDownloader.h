#pragma once

#include <cstdint>
#include <functional>
#include <unordered_set>

#include "base/text/StringUtf8.h"
#include "services/notifications/NotificationSink.h"
#include "services/notifications/QueuedNotificationSink.h"
#include "services/web/NetworkClient.h"

namespace Zevaz {
namespace cdm {
class CClientDataModel;
}
namespace cc {

class CLocalFileStore;
class CNotificationPump;

// Notification kinds of player pictures ("objectId" = the avatar id, the room's number of the
// picture that the account and every seat carry).
constexpr std::int32_t kAvatarRequested = 57;     // "intParam" non-zero forces a download
constexpr std::int32_t kAvatarAvailable = 58;     // the picture is in the store
constexpr std::int32_t kAvatarNotAvailable = 59;  // "tag" = the reason

// "<id % 1000>/<id>.png": the picture's name in the store and under "avatars/" on the server.
kel::base::CStringUtf8 avatarFileName(std::uint32_t playerId);
// The base address, "/" when missing, "avatars/" unless it already ends so, the picture's name.
kel::base::CStringUtf8 avatarUrl(const kel::base::CStringUtf8& baseUrl, std::uint32_t playerId);

// Answers the windows' picture requests (kind 57) from the avatars store or by downloading the
// picture, and tells every window the outcome (kinds 58 and 59) through the data model's queue.
// The file name comes from the avatar id only; a download counts only once it decodes as an
// image within the size limits. GUI thread only.
class CAvatarDownloader : public IQueuedNotificationSink, public INetworkClientEvents {
public:
    static constexpr std::int64_t maxPictureBytes = 2 * 1024 * 1024;
    static constexpr std::int32_t maxPictureSide = 2048;
    // Drops the image caches' entries whose key begins with the path (the control library's).
    using EvictImageCaches = std::function<void(const kel::base::CStringUtf8& pathPrefix)>;

    CAvatarDownloader(cdm::CClientDataModel* dataModel, CNotificationPump* pump,
                      CNetworkClient* networkClient, CLocalFileStore* store,
                      EvictImageCaches evictImageCaches = nullptr);
    // Running downloads are dropped.
    ~CAvatarDownloader() override;
    CAvatarDownloader(const CAvatarDownloader&) = delete;
    CAvatarDownloader& operator=(const CAvatarDownloader&) = delete;

    void requestAvatar(const cdm::CNotification* notification);
    bool isDownloading(std::uint32_t playerId) const { return m_pending.count(playerId) != 0; }

    void onNotification(const cdm::CNotification* notification) override;
    std::uint32_t handlerFlags() override { return 0; }
    void onRequestCompleted(CNetworkClient* client, CNetworkRequest* request, bool success,
                            const kel::base::CStringUtf8& text) override;

private:
    void post(std::int32_t kind, std::uint32_t playerId, const kel::base::CStringUtf8& reason);

    CNotificationSink m_sink;
    CNetworkClient* m_networkClient;
    CLocalFileStore* m_store;
    EvictImageCaches m_evictImageCaches;
    std::unordered_set<std::uint32_t> m_pending;
};

}  // namespace cc
}  // namespace Zevaz
