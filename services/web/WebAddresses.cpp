#include "services/web/WebAddresses.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>

#include "config/EndpointUrl.h"
#include "config/MiniConfig.h"
#include "config/strings/GlobalStrings.h"
#include "datamodel/model/ModelBasics.h"
#include "services/common/QtText.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The position of the parameter's name in the query ("?name=" or "&name=", the first after
// the "?" preferred); npos when it is not there. A longer name that merely begins with the
// name does not count.
std::size_t findParameter(const CStringUtf8& address, const CStringUtf8& name, std::size_t& end) {
    const std::size_t query = address.findChar('?');
    if (query >= address.byteSize())
        return kNotFound;
    for (std::size_t pos = query; pos < address.byteSize();) {
        const std::size_t nameStart = pos + 1;
        std::size_t next = address.findChar('&', nameStart);
        const std::size_t stop = std::min(next, address.byteSize());
        const std::size_t eq = address.findChar('=', nameStart);
        const std::size_t nameEnd = std::min(eq, stop);
        if (nameEnd - nameStart == name.byteSize() &&
            address.substring(nameStart, name.byteSize()) == name) {
            end = stop;
            return nameStart;
        }
        pos = stop;
    }
    return kNotFound;
}

bool isHttps(const CStringUtf8& address) {
    return address.toLower().startsWith("https://");
}

}  // namespace

CStringUtf8 buildUrl(const CStringUtf8& address, const CStringUtf8& name,
                     const CStringUtf8& value) {
    std::size_t end = 0;
    const std::size_t start = findParameter(address, name, end);
    if (start != kNotFound) {
        const std::size_t valueStart = start + name.byteSize() + 1;
        if (valueStart <= end && address.substring(valueStart, end - valueStart) == value)
            return address;
        CStringUtf8 result = address.substring(0, start);
        result.append(name).append("=").append(value);
        result.append(address.substring(end, address.byteSize() - end));
        return result;
    }
    CStringUtf8 result = address;
    result.append(address.findChar('?') < address.byteSize() ? "&" : "?");
    result.append(name).append("=").append(value);
    return result;
}

CStringUtf8 unescapeSlashes(const CStringUtf8& text) {
    CStringUtf8 result;
    for (const char* p = text.begin(); p != text.end(); ++p) {
        if (*p == '%' && text.end() - p >= 3 && p[1] == '2' && (p[2] == 'F' || p[2] == 'f')) {
            result.appendAscii('/');
            p += 2;
        } else {
            result.appendRange(p, p + 1);
        }
    }
    return result;
}

std::int32_t localUtcOffsetMinutes() {
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

CStringUtf8 getWebUrlParameters(const CWebUrlContext& context, const CStringUtf8& base,
                                const CWebParameters& parameters) {
    CStringUtf8 url = base.isEmpty() ? CStringUtf8("http://localhost") : base;
    // The session's token must not travel in the clear.
    url = buildUrl(url, "auth", isHttps(url) ? context.auth : CStringUtf8());
    url = buildUrl(url, "channel", "clients");
    url = buildUrl(url, "tz", CStringUtf8::fromInt32(context.tzMinutes));
    url = buildUrl(url, "locale", context.locale.isEmpty() ? CStringUtf8("en") : context.locale);
    if (!context.clientChannel.isEmpty())
        url = buildUrl(url, "client", context.clientChannel);
    if (url.find("file://") < url.byteSize() && !context.servicesUrl.isEmpty())
        url = buildUrl(url, "services-url", context.servicesUrl);
    if (url.find("widgetType=") < url.byteSize() && !context.webApiUrl.isEmpty())
        url = buildUrl(url, "webApiUrl", context.webApiUrl);
    url = buildUrl(url, "design", context.design);
    url = buildUrl(url, "tooltipCurrency", context.tooltipCurrency);
    for (const auto& [name, value] : parameters) {
        if (!name.isEmpty() && !value.isEmpty())
            url = buildUrl(url, name, value);
    }
    const QUrl parsed(toQString(url), QUrl::TolerantMode);
    if (!parsed.isValid())
        return url;
    QByteArray encoded = parsed.toEncoded(QUrl::FullyEncoded);
    encoded.replace("@", "%40");
    return CStringUtf8(encoded.constData(), static_cast<std::size_t>(encoded.size()));
}

CWebAddresses::CWebAddresses(const cdm::IDataModelBasics* dataModel, CStringUtf8 clientChannel,
                             TextSource tooltipCurrency, TextSource design)
    : m_dataModel(dataModel),
      m_clientChannel(std::move(clientChannel)),
      m_tooltipCurrency(std::move(tooltipCurrency)),
      m_design(std::move(design)) {}

CWebUrlContext CWebAddresses::context() const {
    CWebUrlContext context;
    if (m_dataModel != nullptr) {
        const CMiniConfig& config = m_dataModel->clientConfig();
        context.auth = config.authText();
        context.servicesUrl = config.endpointUrl("ServicesURL", false);
        context.webApiUrl = config.endpointUrl("webApiUrl", false);
    }
    context.locale = globalStrings().currentQualifier();
    context.tzMinutes = localUtcOffsetMinutes();
    context.clientChannel = m_clientChannel;
    if (m_design) {
        const CStringUtf8 design = m_design();
        if (!design.isEmpty())
            context.design = design;
    }
    if (m_tooltipCurrency) {
        const CStringUtf8 currency = m_tooltipCurrency();
        if (!currency.isEmpty())
            context.tooltipCurrency = currency;
    }
    return context;
}

CStringUtf8 CWebAddresses::getWebUrlParameters(const CStringUtf8& base,
                                               const CWebParameters& parameters) const {
    return cc::getWebUrlParameters(context(), base, parameters);
}

CStringUtf8 CWebAddresses::makeWebUrl(const CStringUtf8& base) const {
    return getWebUrlParameters(base, {});
}

CStringUtf8 CWebAddresses::pageUrl(const CStringUtf8& base, const CStringUtf8& name,
                                   const CStringUtf8& value) const {
    return getWebUrlParameters(base, {{name, value}});
}

CStringUtf8 CWebAddresses::bannerUrl(const CStringUtf8& pageUrl, const CStringUtf8& baseUrl,
                                     const CStringUtf8& baseSettingName,
                                     const CWebParameters& parameters) const {
    CStringUtf8 address;
    if (isAbsoluteUrl(pageUrl)) {
        address = pageUrl;
    } else if (baseUrl.isEmpty() && (!pageUrl.isEmpty() || !baseSettingName.isEmpty())) {
        const CStringUtf8 setting =
            baseSettingName.isEmpty() ? CStringUtf8("BannerPlaceURL") : baseSettingName;
        const CStringUtf8 endpoint = m_dataModel != nullptr
                                         ? m_dataModel->clientConfig().endpointUrl(setting, false)
                                         : CStringUtf8();
        address = buildEndpointUrl(endpoint, pageUrl);
    } else if (!baseUrl.isEmpty()) {
        address = buildEndpointUrl(baseUrl, pageUrl);
    }
    if (address.isEmpty())
        return address;
    return getWebUrlParameters(address, parameters);
}

}  // namespace cc
}  // namespace Zevaz
