#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/common/ListenerList.h"
#include "services/web/WebServicesRequestor.h"

namespace Zevaz {
namespace cc {

struct CClubPurchasingProduct {
    std::uint32_t id = 0;
    std::uint32_t storeProductId = 0;
    kel::base::CStringUtf8 name, description, value, type, price, icon, duration, clubLevel,
        managers, members, unionsAvailable, time, count;
    bool isFastPurchase = false;
    std::vector<std::shared_ptr<CClubPurchasingProduct>> includedProducts;
    std::set<std::uint32_t> gameTypes;
    std::int64_t smallBlindFrom = 0;
    std::int64_t smallBlindTo = 0;

    // 1 "M"; 2 items ("I", "O", "R", "S", "T", "V"); 3 club level "L"; 0 anything else.
    std::int32_t category() const;
    bool hasGameType(std::uint32_t gameType) const { return gameTypes.count(gameType) != 0; }
    // True when the type begins with the letter, or is empty and the letter is 0.
    bool hasTypeLetter(char letter) const;
};

struct CClubFeature {
    std::uint32_t id = 0;
    char type = 'X';
    kel::base::CStringUtf8 name, icon;
    bool isActive = false;
    kel::base::CStringUtf8 expirationDate;
    std::int32_t value = 0;
    bool canBePurchased = false;
};

struct CClubPurchase {
    std::uint32_t id = 0;
    std::uint32_t productId = 0;
    kel::base::CStringUtf8 expiration;
};

class CClubPurchasingService;
using CClubProductPtr = std::shared_ptr<CClubPurchasingProduct>;

class IClubPurchasingServiceEvents {
public:
    virtual ~IClubPurchasingServiceEvents() = default;
    virtual void onListReceived(CClubPurchasingService* service, std::int32_t operation,
                                bool success, const kel::base::CStringUtf8& text) = 0;
    virtual void onPurchaseCompleted(CClubPurchasingService* service, std::int32_t operation,
                                     bool success, const kel::base::CStringUtf8& text,
                                     const CClubProductPtr& product) = 0;
};

// Club, general and feature products bought through the web API: lists of products, the
// player's purchases and features, and purchases of one product, each reported to the
// listeners. After every answered purchase the player's club lists are asked for again. A
// request the same as one in flight (type, club, product and parameters) is not sent again:
// its listener hears the answer of the one in flight. Requests in flight are the service's
// own and go with it. GUI thread only.
class CClubPurchasingService : public IWebServicesRequestorEvents {
public:
    // Asks the lobby server for the player's club lists again (unless already pending).
    using RefreshClubLists = std::function<void()>;

    // Operations: 1 app-store club products, 2 internal products (of a club when a club id is
    // given), 3 purchases, 4 features, 5 general products, 6 club products.
    CClubPurchasingService(CWebServicesRequestor* webApiRequestor,
                           RefreshClubLists refreshClubLists);
    ~CClubPurchasingService() override;
    CClubPurchasingService(const CClubPurchasingService&) = delete;
    CClubPurchasingService& operator=(const CClubPurchasingService&) = delete;

    void addListener(IClubPurchasingServiceEvents* listener);
    void removeListener(IClubPurchasingServiceEvents* listener);

    void requestList(IClubPurchasingServiceEvents* listener, std::int32_t operation,
                     std::int32_t clubId, std::int32_t productId, bool fastPurchase,
                     bool includeProducts);
    void purchase(IClubPurchasingServiceEvents* listener, const CClubProductPtr& product,
                  std::int32_t operation, std::int32_t clubId,
                  const kel::base::CStringUtf8& extraData, std::int32_t quantity);

    // General products of an item letter ("I", "O", "R", "S", "T", "V"; others give nothing).
    std::vector<CClubProductPtr> productsOfType(char letter) const;
    std::vector<CClubProductPtr> productsOfCategory(std::int32_t category) const;
    std::vector<CClubProductPtr> productsForTable(char letter, std::uint32_t gameType,
                                                  std::int64_t smallBlind) const;

    const std::vector<CClubProductPtr>& storeProducts() const { return m_storeProducts; }
    const std::vector<CClubProductPtr>& internalProducts() const { return m_internalProducts; }
    const std::vector<CClubProductPtr>& generalProducts() const { return m_generalProducts; }
    const std::vector<CClubProductPtr>& clubProducts() const { return m_clubProducts; }
    const std::vector<std::shared_ptr<CClubPurchase>>& purchases() const { return m_purchases; }
    const std::vector<std::shared_ptr<CClubFeature>>& features() const { return m_features; }

    // Requests in flight.
    std::size_t pendingRequestCount() const;

    void onWebRequestCompleted(CWebServicesRequestor* requestor, std::int32_t type,
                               std::int32_t requestId, bool success,
                               const CWebDataTree& result) override;

private:
    using Listeners = std::vector<IClubPurchasingServiceEvents*>;
    // What makes two requests the same.
    struct CRequestKey {
        std::int32_t type = 0;
        std::int32_t clubId = 0;
        std::int32_t productId = 0;
        std::string params;
        bool operator==(const CRequestKey& other) const {
            return type == other.type && clubId == other.clubId && productId == other.productId &&
                   params == other.params;
        }
    };
    // A request in flight and who waits for its answer (null: every registered listener).
    struct CPendingRequest {
        CRequestKey key;
        std::int32_t id = 0;
        CClubProductPtr product;
        Listeners listeners;
    };
    struct CAsk {
        IClubPurchasingServiceEvents* listener;
        std::int32_t operation;
        std::int32_t type;
        std::int32_t clubId;
        std::int32_t productId;
        bool isPurchase;
    };
    void send(const CAsk& ask, const CWebDataTree& params, const CClubProductPtr& product);
    // True when the same request is in flight; the listener then waits for its answer too.
    bool joinPending(const CRequestKey& key, IClubPurchasingServiceEvents* listener);
    void notifyList(const Listeners& listeners, std::int32_t operation, bool success,
                    const kel::base::CStringUtf8& text);
    void notifyPurchase(const Listeners& listeners, std::int32_t operation, bool success,
                        const kel::base::CStringUtf8& text, const CClubProductPtr& product);
    template <class Fn>
    void notify(const Listeners& listeners, Fn&& fn);
    void readList(std::int32_t type, const CWebDataTree& data);

    CWebServicesRequestor* m_requestor;
    RefreshClubLists m_refreshClubLists;
    CListenerList<IClubPurchasingServiceEvents> m_listeners;
    std::vector<CClubProductPtr> m_storeProducts, m_internalProducts, m_generalProducts,
        m_clubProducts;
    std::vector<std::shared_ptr<CClubPurchase>> m_purchases;
    std::vector<std::shared_ptr<CClubFeature>> m_features;
    std::map<std::int32_t, std::int32_t> m_listTypes, m_purchaseTypes, m_listOperations,
        m_purchaseOperations;
    std::vector<CPendingRequest> m_pending;
};

}  // namespace cc
}  // namespace Zevaz
