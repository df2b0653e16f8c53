#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/purchasing/InAppStore.h"
#include "services/web/WebServicesRequestor.h"

namespace Zevaz {
namespace cc {

class IMainWindowAccess;

// A product on sale, as the web services list it, with its store product once registered.
struct CInAppPurchasingProduct {
    std::uint32_t id = 0;
    kel::base::CStringUtf8 storeProductId, name, description, price;
    std::shared_ptr<CInAppProduct> storeProduct;

    kel::base::CStringUtf8 title() const { return storeProduct ? storeProduct->title() : name; }
    kel::base::CStringUtf8 displayPrice() const {
        return storeProduct ? storeProduct->price() : price;
    }
    kel::base::CStringUtf8 displayDescription() const {
        return storeProduct ? storeProduct->description() : description;
    }
    void setStoreProduct(std::shared_ptr<CInAppProduct> product) {
        storeProduct = std::move(product);
    }
};
using CInAppProductPtr = std::shared_ptr<CInAppPurchasingProduct>;

class CInAppPurchasingService;

class IInAppPurchasingServiceEvents {
public:
    virtual ~IInAppPurchasingServiceEvents() = default;
    virtual void onProductsRequested(CInAppPurchasingService* service) = 0;
    virtual void onProductsLoaded(CInAppPurchasingService* service, bool ok,
                                  const kel::base::CStringUtf8& error) = 0;
    virtual void onPurchaseStarted(CInAppPurchasingService* service,
                                   const CInAppProductPtr& product) = 0;
    virtual void onPurchaseFinished(CInAppPurchasingService* service,
                                    const CInAppProductPtr& product, bool success,
                                    const kel::base::CStringUtf8& error) = 0;
};

// Purchases through the platform's app store, the receipt verified by the web services: the
// player's (request types 13 and 14) or a club's (15 and 18). Purchases whose verification
// has not finished are kept across runs under "PendingPurchases". On the desktop every purchase
// fails at once. GUI thread only.
class CInAppPurchasingService : public IInAppStoreEvents, public IWebServicesRequestorEvents {
public:
    struct CPendingPurchase {
        kel::base::CStringUtf8 storeProductId;
        std::uint32_t clubId = 0;
    };
    struct CPendingWebRequest {
        kel::base::CStringUtf8 storeProductId;  // empty for a products request
        std::int32_t requestType = 0;
        std::int32_t requestId = 0;  // 0 while not sent
        std::int32_t clubId = 0;
    };

    CInAppPurchasingService(bool forClubs, CWebServicesRequestor* webApiRequestor,
                            IMainWindowAccess* mainWindow);
    ~CInAppPurchasingService() override;
    CInAppPurchasingService(const CInAppPurchasingService&) = delete;
    CInAppPurchasingService& operator=(const CInAppPurchasingService&) = delete;

    void addListener(IInAppPurchasingServiceEvents* listener);
    void removeListener(IInAppPurchasingServiceEvents* listener);
    void requestProducts();
    void purchase(const CInAppProductPtr& product, std::uint32_t clubId);
    CInAppProductPtr findProduct(const kel::base::CStringUtf8& storeProductId) const;

    bool forClubs() const { return m_forClubs; }
    bool productsPending() const { return m_productsPending; }
    bool productsLoaded() const { return m_productsLoaded; }
    const std::vector<CInAppProductPtr>& products() const { return m_products; }

    // The process-wide lists.
    static std::vector<CPendingPurchase>& pendingPurchases();
    static std::vector<CPendingWebRequest>& pendingWebRequests();
    static void loadPendingPurchases();
    static void savePendingPurchases();
    static std::vector<CPendingPurchase> parsePendingPurchases(const kel::base::CStringUtf8& text);
    static kel::base::CStringUtf8 formatPendingPurchases(const std::vector<CPendingPurchase>& list);

    // IInAppStoreEvents
    void onProductRegistered(CInAppStore* store,
                             const std::shared_ptr<CInAppProduct>& product) override;
    void onProductNotExists(CInAppStore* store, const kel::base::CStringUtf8& productId) override;
    void onPurchaseResponse(CInAppStore* store, CInAppTransaction* transaction,
                            const std::shared_ptr<CInAppProduct>& product) override;
    // IWebServicesRequestorEvents
    void onWebRequestStarted(CWebServicesRequestor*, std::int32_t, std::int32_t) override {}
    void onWebRequestCompleted(CWebServicesRequestor* requestor, std::int32_t type,
                               std::int32_t requestId, bool success,
                               const CWebDataTree& result) override;

private:
    std::int32_t productsType() const { return m_forClubs ? 15 : 13; }
    std::int32_t verifyType() const { return m_forClubs ? 18 : 14; }
    void openProductsCycle();
    void onProductsReply(bool success, const CWebDataTree& result);
    void checkProductsReady();
    void finishProducts(bool ok, const kel::base::CStringUtf8& error);
    void verifyPurchase(CInAppTransaction* transaction);
    void onVerifyReply(bool success, const CWebDataTree& result, std::int32_t requestId);
    void finishPurchase(const CInAppProductPtr& product, std::uint32_t clubId, bool success,
                        const kel::base::CStringUtf8& error);
    bool m_forClubs;
    CWebServicesRequestor* m_requestor;
    IMainWindowAccess* m_mainWindow;
    CListenerList<IInAppPurchasingServiceEvents> m_listeners;
    bool m_productsPending = false;
    bool m_productsLoaded = false;
    std::vector<CInAppProductPtr> m_products;
    std::vector<CInAppProductPtr> m_awaitingStoreProducts;
};

}  // namespace cc
}  // namespace Zevaz
