#pragma once

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/text/StringUtf8.h"
#include "services/common/ListenerList.h"

namespace Zevaz {
namespace cc {

// One product of the platform's app store. The desktop has no store: these answers are fixed.
class CInAppProduct {
public:
    virtual ~CInAppProduct() = default;
    virtual kel::base::CStringUtf8 productId() const { return "android.test.purchased"; }
    virtual kel::base::CStringUtf8 title() const { return "75M"; }
    virtual kel::base::CStringUtf8 price() const { return "$10"; }
    virtual kel::base::CStringUtf8 description() const { return "description"; }
};

// One purchase transaction of the app store (desktop: fixed answers, finalize does nothing).
class CInAppTransaction {
public:
    enum EStatus : std::int32_t { statusUnknown = 0, statusPurchased = 1, statusFailed = 2 };
    virtual ~CInAppTransaction() = default;
    virtual std::int32_t status() const { return statusPurchased; }
    virtual kel::base::CStringUtf8 orderId() const { return "order-1234567890"; }
    virtual kel::base::CStringUtf8 productId() const { return "product.purchased"; }
    virtual kel::base::CStringUtf8 receipt() const { return "{}"; }
    virtual kel::base::CStringUtf8 failureReason() const {
        return "common-string.in-app-transaction.failure-reason.error-occurred";
    }
    virtual kel::base::CStringUtf8 errorText() const { return "@error_string@"; }
    virtual kel::base::CStringUtf8 date() const;
    virtual void finalize() {}
};

class CInAppStore;

class IInAppStoreEvents {
public:
    virtual ~IInAppStoreEvents() = default;
    virtual void onProductRegistered(CInAppStore* store,
                                     const std::shared_ptr<CInAppProduct>& product) = 0;
    virtual void onProductNotExists(CInAppStore* store,
                                    const kel::base::CStringUtf8& productId) = 0;
    virtual void onPurchaseResponse(CInAppStore* store, CInAppTransaction* transaction,
                                    const std::shared_ptr<CInAppProduct>& product) = 0;
};

// The client's face of the platform's app store, one for the process: registers store
// products, receives purchase transactions and keeps the purchased ones until they are
// verified. Inert on the desktop. GUI thread only.
class CInAppStore : public QObject {
    Q_OBJECT
public:
    using CEntry = std::pair<CInAppTransaction*, std::shared_ptr<CInAppProduct>>;

    static CInAppStore& instance();

    void addListener(IInAppStoreEvents* listener);
    void removeListener(IInAppStoreEvents* listener);

    void generatePurchaseResponseEvent(CInAppTransaction* transaction,
                                       const std::shared_ptr<CInAppProduct>& product);
    void finalizeTransaction(CInAppTransaction* transaction,
                             const std::shared_ptr<CInAppProduct>& product);
    // The first stored transaction of the product; an empty pair when none.
    CEntry findTransactionByProductId(const kel::base::CStringUtf8& productId) const;
    bool removeTransaction(const kel::base::CStringUtf8& orderId);
    void notifyProductRegistered(const std::shared_ptr<CInAppProduct>& product);
    void notifyProductNotExists(const kel::base::CStringUtf8& productId);
    std::shared_ptr<CInAppProduct> createProduct() const;
    // The platform hook of a products cycle; nothing on the desktop.
    void refresh() {}

    std::size_t transactionCount() const { return m_transactions.size(); }

private:
    CListenerList<IInAppStoreEvents> m_listeners;
    std::vector<std::shared_ptr<CInAppProduct>> m_storeProducts;
    std::unordered_map<std::string, CEntry> m_transactions;  // by order id
};

}  // namespace cc
}  // namespace Zevaz
