#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/text/StringUtf8.h"

namespace Zevaz {

class ILocalizedTexts;
class CTournamentInfoEx;

// What the tournament texts read of the client data model. Implementations copy under
// their own locks; the formatter keeps nothing.
class IFormatterDataModel {
public:
    virtual ~IFormatterDataModel() = default;

    // A copy of the tournaments store's record; false when the store does not hold it.
    virtual bool getTournamentInfo(std::uint32_t tournamentId, CTournamentInfoEx& out) const = 0;
    // Seconds to the end of late registration for an entry of the player, not below 0.
    virtual std::int32_t lateRegistrationSecondsLeft(std::uint32_t tournamentId,
                                                     std::uint32_t entry) const = 0;
    // When the tournament ended, a date-time text; empty when not known.
    virtual kel::base::CStringUtf8 tournamentEndTime(std::uint32_t tournamentId) const = 0;
    // Seconds by which this machine's UTC clock leads the server's.
    virtual std::int64_t serverClockOffsetSeconds() const = 0;
};

// The process-wide services of the formatter. Missing ones fall back: the client skin to
// the global translations, the clock to the system's UTC clock, the data model to "knows
// nothing".
struct CFormatterServices {
    std::shared_ptr<const ILocalizedTexts> clientSkin;
    std::shared_ptr<const IFormatterDataModel> dataModel;
    std::function<kel::base::CStringUtf8()> utcNow;  // a date-time text
};

void setFormatterServices(CFormatterServices services);
CFormatterServices formatterServices();

// The client skin's texts for one call.
std::shared_ptr<const ILocalizedTexts> clientSkinTexts();
// The UTC time of this machine as the registered clock gives it.
kel::base::CStringUtf8 localUtcNow();
// The server's current time: the local UTC time moved back by the data model's clock offset.
kel::base::CStringUtf8 serverNowAsString();

// Sets the services for a scope and puts the previous ones back at its end.
class CScopedFormatterServices {
public:
    explicit CScopedFormatterServices(CFormatterServices services);
    ~CScopedFormatterServices();
    CScopedFormatterServices(const CScopedFormatterServices&) = delete;
    CScopedFormatterServices& operator=(const CScopedFormatterServices&) = delete;

private:
    CFormatterServices m_previous;
};

}  // namespace Zevaz
