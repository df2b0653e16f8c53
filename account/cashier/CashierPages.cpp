#include "account/cashier/CashierPages.h"

#include <QUrl>
#include <QUrlQuery>

#include "dialogs/web/WebFormHost.h"
#include "services/common/QtText.h"
#include "services/web/WebAddresses.h"

namespace Zevaz::forms {

namespace {

constexpr const char* kPageNames[] = {"",         "status",   "deposit", "cashout",
                                      "transfer", "exchange", "history", "redeem-codes"};

}  // namespace

CStringUtf8 cashierPageName(std::int32_t page) {
    if (page < 0 || page >= static_cast<std::int32_t>(std::size(kPageNames)))
        return {};
    return kPageNames[page];
}

std::int32_t cashierPageId(const CStringUtf8& name) {
    for (std::size_t i = 1; i < std::size(kPageNames); ++i)
        if (name == kPageNames[i])
            return static_cast<std::int32_t>(i);
    return 0;
}

CStringUtf8 cashierNickCommand(std::int32_t page, bool scriptForm) {
    if (page != kCashierTransferPage)
        return {};
    return scriptForm ? "change-transfer-nick" : "transferNick";
}

CStringUtf8 cashierPageAddress(const CStringUtf8& address, std::int32_t page,
                               const CStringUtf8& nick) {
    if (page == 0)
        return address;
    CStringUtf8 result =
        gui::setUrlQueryItem(address, "widget-cashier%5BdefaultPage%5D", cashierPageName(page));
    if (!nick.isEmpty())
        result = gui::setUrlQueryItem(
            result, "widget-cashier%5B" + cashierNickCommand(page, false) + "%5D", nick);
    return result;
}

CStringUtf8 cashierPageScript(std::int32_t page, const CStringUtf8& nick) {
    if (page == 0)
        return {};
    CStringUtf8 script = "zevazWidgets.send( 'change-page', {widgetType: 'cashier', data: {page: " +
                         gui::scriptStringLiteral(cashierPageName(page)) + "}} );";
    if (!nick.isEmpty())
        script = script + "zevazWidgets.send( " +
                 gui::scriptStringLiteral(cashierNickCommand(page, true)) +
                 ", {widgetType: 'cashier', data: {nick: " + gui::scriptStringLiteral(nick) +
                 "}} );";
    return script;
}

CStringUtf8 withoutAuth(const CStringUtf8& address) {
    QUrl url(cc::toQString(address));
    QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("auth")))
        return address;
    query.removeAllQueryItems(QStringLiteral("auth"));
    url.setQuery(query);
    return cc::fromQString(url.toString(QUrl::FullyEncoded));
}

}  // namespace Zevaz::forms
