#include "services/avatars/AvatarDownloader.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <memory>

#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/ModelBasics.h"
#include "game/format/Placeholders.h"
#include "services/common/QtText.h"
#include "services/files/LocalFileStore.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

const char* const kNotAnImage = "Invalid picture";

// The file decodes as an image no larger than the limits.
bool isPicture(const CStringUtf8& path) {
    QImageReader reader(toQString(path));
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.width() > CAvatarDownloader::maxPictureSide ||
        size.height() > CAvatarDownloader::maxPictureSide)
        return false;
    return !reader.read().isNull();
}

}  // namespace

CStringUtf8 avatarFileName(std::uint32_t playerId) {
    return CStringUtf8::fromUInt32(playerId % 1000) + "/" + CStringUtf8::fromUInt32(playerId) +
           ".png";
}

CStringUtf8 avatarUrl(const CStringUtf8& baseUrl, std::uint32_t playerId) {
    CStringUtf8 url = baseUrl;
    if (!url.endsWith("/"))
        url.append("/");
    if (!url.endsWith("avatars/"))
        url.append("avatars/");
    url.append(avatarFileName(playerId));
    return url;
}

CAvatarDownloader::CAvatarDownloader(cdm::CClientDataModel* dataModel, CNotificationPump* pump,
                                     CNetworkClient* networkClient, CLocalFileStore* store,
                                     EvictImageCaches evictImageCaches)
    : m_sink(dataModel, pump, false),
      m_networkClient(networkClient),
      m_store(store),
      m_evictImageCaches(std::move(evictImageCaches)) {
    m_sink.attach(this);
}

CAvatarDownloader::~CAvatarDownloader() {
    m_sink.detach();
    if (m_networkClient != nullptr)
        m_networkClient->dropRequests(this);
    m_pending.clear();
}

void CAvatarDownloader::onNotification(const cdm::CNotification* notification) {
    if (notification != nullptr && notification->kind() == kAvatarRequested)
        requestAvatar(notification);
}

void CAvatarDownloader::post(std::int32_t kind, std::uint32_t playerId, const CStringUtf8& reason) {
    auto notification = std::make_unique<cdm::CNotification>(kind, playerId);
    if (kind == kAvatarNotAvailable)
        notification->setTag(reason);
    m_sink.modelBasics()->postNotification(std::move(notification));
}

void CAvatarDownloader::requestAvatar(const cdm::CNotification* notification) {
    const std::uint32_t playerId = notification->objectId();
    if (playerId == 0)
        return;
    const bool force = notification->intParam() != 0;
    const CStringUtf8 name = avatarFileName(playerId);
    if (!force && !m_store->makeLocalFilePath(name, true).isEmpty()) {
        post(kAvatarAvailable, playerId, CStringUtf8());
        return;
    }
    const CStringUtf8 base = m_sink.modelBasics()->clientConfig().avatarUrl();
    if (base.isEmpty()) {
        post(kAvatarNotAvailable, playerId,
             formatWithArg1(globalStrings().text("error-message.url-not-configured"), "AvatarUrl"));
        return;
    }
    if (m_pending.count(playerId) != 0)
        return;
    const CStringUtf8 target = m_store->makeLocalFilePath(name, false);
    auto request =
        std::make_unique<CNetworkRequest>(CNetworkRequest::kindGet, avatarUrl(base, playerId));
    request->userData = static_cast<std::int32_t>(playerId);
    request->ifModifiedSince = true;
    request->ownerFlag = true;
    request->targetPath = target;
    request->maxBytes = maxPictureBytes;
    m_pending.insert(playerId);
    m_networkClient->executeRequest(request.release(), this, false);
}

void CAvatarDownloader::onRequestCompleted(CNetworkClient* client, CNetworkRequest* request,
                                           bool success, const CStringUtf8& text) {
    if (client != m_networkClient)
        return;
    const auto playerId = static_cast<std::uint32_t>(request->userData);
    m_pending.erase(playerId);
    if (success && request->ownerFlag) {
        if (!isPicture(request->targetPath)) {
            QFile::remove(toQString(request->targetPath));
            post(kAvatarNotAvailable, playerId, kNotAnImage);
            return;
        }
        if (m_evictImageCaches)
            m_evictImageCaches(request->targetPath);
        post(kAvatarAvailable, playerId, CStringUtf8());
        return;
    }
    post(kAvatarNotAvailable, playerId, text);
}

}  // namespace cc
}  // namespace Zevaz
