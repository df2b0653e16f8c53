/*
 * Connects the web dialogs to the application through one installed host and holds the text
 * helpers for page addresses, page commands and scripts. Banner loading and address building go to
 * the host when there is one, otherwise they work from the data model alone. On the fallback path
 * pointBannerAtPage builds the address and loadBannerPage loads it. Text coming from a page is
 * read with commandQuery and then queryItem; text going into a script passes through
 * scriptStringLiteral.
 */
#include "dialogs/web/WebFormHost.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>

#include "config/MiniConfig.h"
#include "controls/web/Banner.h"
#include "datamodel/model/ModelBasics.h"
#include "datamodel/session/LobbySessionStore.h"
#include "services/common/QtText.h"

using kel::base::CStringUtf8;
using Zevaz::cc::fromQString;
using Zevaz::cc::toQString;

namespace Zevaz::gui {

namespace {
// Not owned: replacing the host does not delete the previous one, so a host must be uninstalled
// before it is destroyed.
IWebFormHost* g_webFormHost = nullptr;
}

IWebFormHost* webFormHost() {
    return g_webFormHost;
}

void setWebFormHost(IWebFormHost* host) {
    g_webFormHost = host;
}

void pointBannerAtPage(scl::IBanner& banner, const cdm::IDataModelBasics* dataModel) {
    // A banner without a window is left alone, so the call has to be made again once the window
    // exists.
    if (!banner.bannerWindow()->isCreated())
        return;
    const cc::CWebAddresses addresses(dataModel, "desktop");
    loadBannerPage(banner, addresses.bannerUrl(banner.configuredUrl(), banner.baseUrl(),
                                               banner.urlOptionsKey(), banner.urlParameters()));
}

void loadBannerPage(scl::IBanner& banner, const CStringUtf8& address) {
    if (!address.isEmpty() && address != banner.url())
        banner.setUrl(address);
    // Looks at the banner's own address, not the argument, so an empty argument reloads the
    // address the banner already has.
    if (!scl::urlScheme(banner.url()).isEmpty())
        banner.scheduleUrl();
    else if (!banner.isStartPagePending())
        banner.loadStartPage();
}

void initBanner(scl::IBanner& banner, const cdm::IDataModelBasics* dataModel) {
    if (IWebFormHost* host = webFormHost())
        host->initBanner(banner);
    else
        pointBannerAtPage(banner, dataModel);
}

CStringUtf8 makeWebUrl(const CStringUtf8& address, const cdm::IDataModelBasics* dataModel) {
    if (IWebFormHost* host = webFormHost())
        return host->makeWebUrl(address);
    return cc::CWebAddresses(dataModel, "desktop").makeWebUrl(address);
}

CStringUtf8 endpointUrl(const cdm::IDataModelBasics* dataModel, const CStringUtf8& name) {
    return dataModel != nullptr ? dataModel->clientConfig().endpointUrl(name, false)
                                : CStringUtf8();
}

bool isLoggedIn(const cdm::IDataModelBasics* dataModel) {
    return dataModel != nullptr && dataModel->session().loggedIn.load();
}

bool usesPhoneLayouts() {
    const IWebFormHost* host = webFormHost();
    return host != nullptr && host->isPhoneLayout();
}

CStringUtf8 layoutVariant(const CStringUtf8& path) {
    return usesPhoneLayouts() ? path + "_xphone" : path;
}

CStringUtf8 setUrlQueryItem(const CStringUtf8& address, const CStringUtf8& name,
                            const CStringUtf8& value) {
    // Everything but the unreserved characters is encoded, so "&", "#", "=" and "+" stay
    // inside the value.
    const QByteArray encoded = QUrl::toPercentEncoding(toQString(value));
    return cc::buildUrl(address, name, CStringUtf8(encoded.constData()));
}

CStringUtf8 commandQuery(const CStringUtf8& command, bool* hasQuery) {
    const QString text = toQString(command);
    const int mark = text.indexOf(QLatin1Char('?'));
    // Tells "on-register?" (true, empty text) from "on-register" (false, empty text). Only the
    // first "?" splits, so later ones stay in the query.
    if (hasQuery)
        *hasQuery = mark >= 0;
    return mark < 0 ? CStringUtf8() : fromQString(text.mid(mark + 1));
}

CStringUtf8 queryItem(const CStringUtf8& query, const CStringUtf8& name, bool* present) {
    const QUrlQuery items(toQString(query));
    const QString key = toQString(name);
    const bool has = items.hasQueryItem(key);
    if (present)
        *present = has;
    return has ? fromQString(items.queryItemValue(key, QUrl::FullyDecoded)) : CStringUtf8();
}

bool isValidScriptId(const CStringUtf8& id) {
    if (id.isEmpty())
        return false;
    // Checks bytes, so a non-ASCII letter fails because its UTF-8 bytes lie outside these ranges.
    for (const char* c = id.begin(); c != id.end(); ++c) {
        const bool ok = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                        (*c >= '0' && *c <= '9') || *c == '_' || *c == '-';
        if (!ok)
            return false;
    }
    return true;
}

CStringUtf8 scriptStringLiteral(const CStringUtf8& text) {
    // A JSON string literal is a valid script literal, whatever the text holds; "</" and the
    // two line separators are escaped as well, so that the literal also survives inside a
    // page's script element and in older script engines.
    const QByteArray json =
        QJsonDocument(QJsonArray{toQString(text)}).toJson(QJsonDocument::Compact);
    // The text was wrapped in an array of one; dropping the first and last byte removes the
    // brackets, so ["ab"] becomes "ab" with its quotes kept.
    QString literal = QString::fromUtf8(json.mid(1, json.size() - 2));
    literal.replace(QLatin1String("</"), QLatin1String("<\\/"));
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return fromQString(literal);
}

CStringUtf8 substituteScriptArguments(const CStringUtf8& script,
                                      const std::vector<CStringUtf8>& args) {
    // With no arguments the script is returned untouched, so even "%%" stays as two characters.
    if (args.empty())
        return script;
    std::vector<QString> literals;
    for (const CStringUtf8& arg : args)
        literals.push_back(toQString(scriptStringLiteral(arg)));
    const QString text = toQString(script);
    QString out;
    // A single pass over the script: inserted literals are not scanned again, so a "%2" inside an
    // argument stays as it is.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 1 >= text.size())
            break;
        const QChar next = text.at(++i);
        const int digit = next.digitValue();
        // With the one argument ab, f(%1, 5%%, %2) gives f("ab", 5%, 2), as %2 has no argument.
        // digitValue also accepts digits of other scripts, which the limit of 128 keeps out.
        if (digit >= 1 && digit <= static_cast<int>(literals.size()) && next.unicode() < 128)
            out += literals[static_cast<std::size_t>(digit - 1)];
        else
            out += next;
    }
    return fromQString(out);
}

}  // namespace Zevaz::gui
