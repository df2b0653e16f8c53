#pragma once

// The local room's web site: plain HTTP on 127.0.0.1. Its cashier page is what the client's
// web cashier shows; it also serves the pages of the room's banner places (the casino's games
// list among them). It shows the demo account's balances as the room holds them and has a part for
// each page the cashier can ask for (balance, deposit, cash-out, transfer, exchange, history,
// redeem codes), switched by the address's default page and by the client's page bridge. Its
// pages come in German where the client's "locale" asks for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace vztest {

class CTestWebServer;

class CRoomCashierSite {
public:
    // The demo account's balance in a money type (cents), as the room holds it.
    using Balance = std::function<std::int64_t(std::int32_t moneyType)>;
    // The nick of a player of the room by his id; empty for an id no player has.
    using Nick = std::function<std::string(std::uint32_t playerId)>;

    // With the room's server certificate (a PEM file), its support desk is on a server of its
    // own over https, where the client posts its messages; on the plain site otherwise.
    explicit CRoomCashierSite(const std::string& serverPemFile = {});
    ~CRoomCashierSite();
    CRoomCashierSite(const CRoomCashierSite&) = delete;
    CRoomCashierSite& operator=(const CRoomCashierSite&) = delete;

    // "http://127.0.0.1:<port>/": the base the client's cashier and banner-place settings name;
    // the cashier page is at "cashier" on it, the casino's games list at "casino", the web API
    // at kRoomWebApiPath, the web services at kRoomServicesPath and the identity verification
    // (documents' state, upload, rules page) under "verification/".
    std::string address() const;
    // Where the support desk takes the client's messages.
    std::string supportDeskAddress() const;
    // Where the balances come from; none (before the room exists, after it went): no page.
    void setBalance(Balance balance);
    // Where the players' profile pages ("players/profile?playerId=N") take the nick from; none:
    // no profile page.
    void setNicks(Nick nick);

    // The page for the balances given, in German or in English.
    static std::string page(std::int64_t realMoney, std::int64_t playMoney, bool german = false);

private:
    mutable std::mutex m_mutex;
    Balance m_balance;
    Nick m_nick;
    // The review state of the four identity documents, as the verification window reads it.
    std::string m_documents = "1111";
    // Last: it stops before what its replies read goes.
    std::unique_ptr<CTestWebServer> m_server;
    std::unique_ptr<CTestWebServer> m_desk;
};

}  // namespace vztest
