#include "services/purchasing/InAppStore.h"

#include <algorithm>

#include "base/logging/Logger.h"
#include "base/system/DateTime.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.InAppStore");

std::string key(const CStringUtf8& text) {
    return std::string(text.c_str(), text.byteSize());
}

}  // namespace

CStringUtf8 CInAppTransaction::date() const {
    return utcNowAsString();
}

CInAppStore& CInAppStore::instance() {
    static CInAppStore store;
    return store;
}

void CInAppStore::addListener(IInAppStoreEvents* listener) {
    m_listeners.add(listener);
}

void CInAppStore::removeListener(IInAppStoreEvents* listener) {
    m_listeners.remove(listener);
}

void CInAppStore::generatePurchaseResponseEvent(CInAppTransaction* transaction,
                                                const std::shared_ptr<CInAppProduct>& product) {
    if (transaction == nullptr)
        return;
    const std::int32_t status = transaction->status();
    KEL_LOG_INFO(s_log, "CInAppStore::generatePurchaseResponseEvent: ", status);
    if (status == CInAppTransaction::statusUnknown) {
        KEL_LOG_INFO(s_log,
                     "CInAppStore::generatePurchaseResponseEvent: finalize the trans with unknown "
                     "status");
        transaction->finalize();
        return;
    }
    if (status == CInAppTransaction::statusPurchased) {
        KEL_LOG_INFO(s_log, "CInAppStore::generatePurchaseResponseEvent: add trans ID ",
                     transaction->orderId());
        m_transactions[key(transaction->orderId())] = {transaction, product};
    }
    m_listeners.forEach(
        [&](IInAppStoreEvents* l) { l->onPurchaseResponse(this, transaction, product); });
    if (status != CInAppTransaction::statusPurchased) {
        KEL_LOG_INFO(s_log, "CInAppStore::generatePurchaseResponseEvent: finalize the trans");
        finalizeTransaction(transaction, product);
    }
}

void CInAppStore::finalizeTransaction(CInAppTransaction* transaction,
                                      const std::shared_ptr<CInAppProduct>&) {
    if (transaction == nullptr)
        return;
    KEL_LOG_INFO(s_log, "CInAppStore::finalizeTransaction: ", transaction->orderId());
    m_transactions.erase(key(transaction->orderId()));
    transaction->finalize();
}

CInAppStore::CEntry CInAppStore::findTransactionByProductId(const CStringUtf8& productId) const {
    for (const auto& entry : m_transactions) {
        if (entry.second.first != nullptr && entry.second.first->productId() == productId)
            return entry.second;
    }
    return {};
}

bool CInAppStore::removeTransaction(const CStringUtf8& orderId) {
    return m_transactions.erase(key(orderId)) != 0;
}

void CInAppStore::notifyProductRegistered(const std::shared_ptr<CInAppProduct>& product) {
    m_listeners.forEach([&](IInAppStoreEvents* l) { l->onProductRegistered(this, product); });
}

void CInAppStore::notifyProductNotExists(const CStringUtf8& productId) {
    m_listeners.forEach([&](IInAppStoreEvents* l) { l->onProductNotExists(this, productId); });
}

std::shared_ptr<CInAppProduct> CInAppStore::createProduct() const {
    return std::make_shared<CInAppProduct>();
}

}  // namespace cc
}  // namespace Zevaz
