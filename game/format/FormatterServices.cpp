/*
 * Keeps one process-wide set of formatter services behind a mutex and hands out copies, so a
 * caller works on its own snapshot while another thread registers a new set.
 */
#include "game/format/FormatterServices.h"

#include <mutex>

#include "base/system/DateTime.h"
#include "game/format/ILocalizedTexts.h"
#include "protocol/records/RecordMath.h"

namespace Zevaz {

namespace {

std::mutex& servicesMutex() {
    static std::mutex mutex;
    return mutex;
}

CFormatterServices& servicesSlot() {
    static CFormatterServices services;
    return services;
}

}  // namespace

void setFormatterServices(CFormatterServices services) {
    std::lock_guard<std::mutex> guard(servicesMutex());
    servicesSlot() = std::move(services);
}

CFormatterServices formatterServices() {
    std::lock_guard<std::mutex> guard(servicesMutex());
    return servicesSlot();
}

std::shared_ptr<const ILocalizedTexts> clientSkinTexts() {
    auto skin = formatterServices().clientSkin;
    if (!skin)
        skin = std::make_shared<CGlobalLocalizedTexts>();
    return skin;
}

kel::base::CStringUtf8 localUtcNow() {
    // The lock is already released here, so a registered clock may itself call into these
    // services.
    const auto clock = formatterServices().utcNow;
    return clock ? clock() : utcNowAsString();
}

kel::base::CStringUtf8 serverNowAsString() {
    // One snapshot supplies both clock and offset, so they come from the same registration.
    const CFormatterServices services = formatterServices();
    const kel::base::CStringUtf8 local = services.utcNow ? services.utcNow() : utcNowAsString();
    if (!services.dataModel)
        return local;
    // Negated, an offset of 120 goes in as -120 and moves the time back.
    return addLongSecondsToDateTime(local,
                                    rec::satSub(0, services.dataModel->serverClockOffsetSeconds()));
}

// The old set must be captured before the body replaces it.
CScopedFormatterServices::CScopedFormatterServices(CFormatterServices services)
    : m_previous(formatterServices()) {
    setFormatterServices(std::move(services));
}

CScopedFormatterServices::~CScopedFormatterServices() {
    setFormatterServices(std::move(m_previous));
}

}  // namespace Zevaz
