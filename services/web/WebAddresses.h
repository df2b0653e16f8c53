#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"

namespace Zevaz {
namespace cdm {
class IDataModelBasics;
}
namespace cc {

// Query parameters as (name, value) pairs; pairs with an empty name or value are skipped.
using CWebParameters = std::vector<std::pair<kel::base::CStringUtf8, kel::base::CStringUtf8>>;

// Sets one query parameter: unchanged when it already has that value, its value replaced in
// place when present, else appended after "?" or "&". The value goes in as it is.
kel::base::CStringUtf8 buildUrl(const kel::base::CStringUtf8& address,
                                const kel::base::CStringUtf8& name,
                                const kel::base::CStringUtf8& value);

// Every "%2F" (either case) back to "/".
kel::base::CStringUtf8 unescapeSlashes(const kel::base::CStringUtf8& text);

// The local time's offset from UTC in whole minutes, positive east of UTC.
std::int32_t localUtcOffsetMinutes();

// What the standard parameters of a web address are made of.
struct CWebUrlContext {
    kel::base::CStringUtf8 auth;  // the session's authentication text
    kel::base::CStringUtf8 locale;
    std::int32_t tzMinutes = 0;
    kel::base::CStringUtf8 clientChannel;  // "desktop"
    kel::base::CStringUtf8 servicesUrl;    // the "ServicesURL" endpoint
    kel::base::CStringUtf8 webApiUrl;      // the "webApiUrl" endpoint
    kel::base::CStringUtf8 design{"desktop"};
    kel::base::CStringUtf8 tooltipCurrency{"BTC"};
};

// The base address ("http://localhost" when empty) with the standard parameters and then the
// listed ones set, percent-encoded when it reads as a URL. The session's authentication goes
// only to https addresses; elsewhere "auth" is sent empty.
kel::base::CStringUtf8 getWebUrlParameters(const CWebUrlContext& context,
                                           const kel::base::CStringUtf8& base,
                                           const CWebParameters& parameters);

// The web addresses of the client over its live sources: the data model (authentication and
// endpoints), the translations (locale), the clock (time zone) and what the application hands
// in (channel text, tooltip currency, layout design).
class CWebAddresses {
public:
    using TextSource = std::function<kel::base::CStringUtf8()>;

    CWebAddresses(const cdm::IDataModelBasics* dataModel, kel::base::CStringUtf8 clientChannel,
                  TextSource tooltipCurrency = nullptr, TextSource design = nullptr);

    CWebUrlContext context() const;
    kel::base::CStringUtf8 getWebUrlParameters(const kel::base::CStringUtf8& base,
                                               const CWebParameters& parameters) const;
    kel::base::CStringUtf8 makeWebUrl(const kel::base::CStringUtf8& base) const;
    // The address of a page opened with one extra parameter.
    kel::base::CStringUtf8 pageUrl(const kel::base::CStringUtf8& base,
                                   const kel::base::CStringUtf8& name,
                                   const kel::base::CStringUtf8& value) const;
    // The address a banner shows: its page address when absolute; else the page on its base
    // address or, without one, on the endpoint its setting names ("BannerPlaceURL" by
    // default); empty when there is nothing to show. The standard and the banner's own
    // parameters are set on a non-empty address.
    kel::base::CStringUtf8 bannerUrl(const kel::base::CStringUtf8& pageUrl,
                                     const kel::base::CStringUtf8& baseUrl,
                                     const kel::base::CStringUtf8& baseSettingName,
                                     const CWebParameters& parameters) const;

private:
    const cdm::IDataModelBasics* m_dataModel;
    kel::base::CStringUtf8 m_clientChannel;
    TextSource m_tooltipCurrency;
    TextSource m_design;
};

}  // namespace cc
}  // namespace Zevaz
