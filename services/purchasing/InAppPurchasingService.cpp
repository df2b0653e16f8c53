/*
 * Loads the app-store products through the web API and has store purchases verified by the server,
 * for clubs or not according to m_forClubs. A product load runs from requestProducts() through the
 * web reply to checkProductsReady() and finishProducts(); a purchase runs from the store's
 * response through verifyPurchase() and onVerifyReply() to finishPurchase(). Requests in flight
 * and remembered purchases live in two static lists shared by the instances, and the remembered
 * purchases are also kept in the settings. Entries are removed from these lists before listeners
 * are told, so that handlers may start the next request.
 */
#include "services/purchasing/InAppPurchasingService.h"

#include <algorithm>

#include "base/logging/Logger.h"
#include "game/format/ILocalizedTexts.h"
#include "game/format/Placeholders.h"
#include "game/format/TextFormatter.h"
#include "services/common/MainWindowAccess.h"
#include "services/settings/AppSettings.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

kel::base::logging::CLogger s_log("CC.InAppPurchasingService");

const char* const kPendingPurchasesKey = "PendingPurchases";
// Passed on as the error of a purchase, so finishPurchase() runs it through getString() like an
// error text from the server.
const char* const kNotImplemented = "In App Purchase not implemented yet!";

using CPendingWebRequest = CInAppPurchasingService::CPendingWebRequest;

// With unsent set, only an entry whose requestId is still 0 is found, one that no request has gone
// out for. The iterator points into the shared list, so adding or erasing entries there makes it
// invalid.
std::vector<CPendingWebRequest>::iterator findRequest(std::int32_t type,
                                                      const CStringUtf8& productId, bool unsent) {
    auto& list = CInAppPurchasingService::pendingWebRequests();
    return std::find_if(list.begin(), list.end(), [&](const CPendingWebRequest& r) {
        return r.requestType == type && r.storeProductId == productId &&
               (!unsent || r.requestId == 0);
    });
}

// Goes by type alone, which is enough for product lists because requestProducts() lets only one of
// a type into the list.
std::vector<CPendingWebRequest>::iterator findRequestOfType(std::int32_t type) {
    auto& list = CInAppPurchasingService::pendingWebRequests();
    return std::find_if(list.begin(), list.end(),
                        [&](const CPendingWebRequest& r) { return r.requestType == type; });
}

}  // namespace

std::vector<CInAppPurchasingService::CPendingPurchase>&
CInAppPurchasingService::pendingPurchases() {
    static std::vector<CPendingPurchase> list;
    return list;
}

// One list for the whole process: a service sees the requests of the other instances too, which
// verifyPurchase() relies on to leave a purchase to the club service.
std::vector<CPendingWebRequest>& CInAppPurchasingService::pendingWebRequests() {
    static std::vector<CPendingWebRequest> list;
    return list;
}

std::vector<CInAppPurchasingService::CPendingPurchase>
CInAppPurchasingService::parsePendingPurchases(const CStringUtf8& text) {
    std::vector<CPendingPurchase> list;
    for (const CStringUtf8& piece : text.split(";")) {
        const std::vector<CStringUtf8> parts = piece.split(",");
        // A piece counts only with exactly two parts and a product id: "abc,7" is taken, while
        // "abc" and "abc,7,8" are skipped. So is the empty piece of an empty setting.
        if (parts.size() != 2 || parts[0].isEmpty())
            continue;
        CPendingPurchase entry;
        entry.storeProductId = parts[0];
        try {
            entry.clubId = parts[1].toUInt32(10);
        } catch (...) {
            // An unreadable club id does not lose the purchase; it is kept with club 0, which
            // stands for no club.
            entry.clubId = 0;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

CStringUtf8 CInAppPurchasingService::formatPendingPurchases(
    const std::vector<CPendingPurchase>& list) {
    CStringUtf8 text;
    for (const CPendingPurchase& entry : list) {
        // The separator goes before each entry but the first, giving "abc, 7;def, 0" for two
        // entries. A product id must not contain a comma or a semicolon, or
        // parsePendingPurchases() would split it.
        if (!text.isEmpty())
            text.append(";");
        text.append(formatWithStrings("%1, %2", entry.storeProductId,
                                      CStringUtf8::fromUInt32(entry.clubId)));
    }
    return text;
}

void CInAppPurchasingService::loadPendingPurchases() {
    CAppSettings settings;
    // Replaces the shared list as a whole, so entries not yet saved would be lost; the constructor
    // therefore loads only while the list is empty.
    pendingPurchases() = parsePendingPurchases(settings.getString(kPendingPurchasesKey, ""));
}

void CInAppPurchasingService::savePendingPurchases() {
    CAppSettings settings;
    // Overwrites the stored text with the shared list, so the list has to be loaded before the
    // first save or the stored purchases would be wiped.
    settings.setString(kPendingPurchasesKey, formatPendingPurchases(pendingPurchases()));
}

CInAppPurchasingService::CInAppPurchasingService(bool forClubs,
                                                 CWebServicesRequestor* webApiRequestor,
                                                 IMainWindowAccess* mainWindow)
    : m_forClubs(forClubs), m_requestor(webApiRequestor), m_mainWindow(mainWindow) {
    // Both registrations come before openProductsCycle(), so that whatever the store reports
    // during its refresh reaches this service.
    CInAppStore::instance().addListener(this);
    if (m_requestor != nullptr)
        m_requestor->addListener(this);
    if (pendingPurchases().empty())
        loadPendingPurchases();
    openProductsCycle();
}

// The store is a shared instance that lives on, so it must not keep a pointer to this service. The
// requestor is used here as well and must still exist.
CInAppPurchasingService::~CInAppPurchasingService() {
    if (m_requestor != nullptr)
        m_requestor->removeListener(this);
    CInAppStore::instance().removeListener(this);
}

void CInAppPurchasingService::openProductsCycle() {
    // The flag is raised and the lists are emptied before refresh(): a report that came during
    // that call would otherwise meet the state of the previous cycle.
    m_productsPending = true;
    m_products.clear();
    m_awaitingStoreProducts.clear();
    CInAppStore::instance().refresh();
}

void CInAppPurchasingService::addListener(IInAppPurchasingServiceEvents* listener) {
    m_listeners.add(listener);
}

void CInAppPurchasingService::removeListener(IInAppPurchasingServiceEvents* listener) {
    m_listeners.remove(listener);
}

// Gives null for a product that is not loaded; finishPurchase() accepts that.
CInAppProductPtr CInAppPurchasingService::findProduct(const CStringUtf8& storeProductId) const {
    for (const CInAppProductPtr& product : m_products) {
        if (product->storeProductId == storeProductId)
            return product;
    }
    return nullptr;
}

void CInAppPurchasingService::requestProducts() {
    const std::int32_t type = productsType();
    // A product request of the same type in flight, from any instance, makes this call do nothing;
    // the listeners are not even told onProductsRequested().
    if (findRequestOfType(type) != pendingWebRequests().end())
        return;
    m_listeners.forEach([&](IInAppPurchasingServiceEvents* l) { l->onProductsRequested(this); });
    if (!m_productsLoaded && !m_productsPending)
        openProductsCycle();
    const auto [id, error] =
        m_requestor != nullptr ? m_requestor->sendRequest(type) : std::make_pair(0, CStringUtf8());
    // Product requests carry no product id and no club. An id of 0 means that nothing was sent,
    // and the listeners then hear the failure before this call returns.
    if (id != 0)
        pendingWebRequests().push_back({CStringUtf8(), type, id, 0});
    else
        finishProducts(false, error);
}

void CInAppPurchasingService::onWebRequestCompleted(CWebServicesRequestor*, std::int32_t type,
                                                    std::int32_t requestId, bool success,
                                                    const CWebDataTree& result) {
    // Other types are ignored. Each handler looks for its own entry in the shared list and drops a
    // reply that has none.
    if (type == productsType())
        onProductsReply(success, result);
    else if (type == verifyType())
        onVerifyReply(success, result, requestId);
}

void CInAppPurchasingService::onProductsReply(bool success, const CWebDataTree& result) {
    const auto entry = findRequestOfType(productsType());
    if (entry == pendingWebRequests().end())
        return;
    const CWebDataTree& data = result.at("data");
    if (!success) {
        // Erased before the listeners hear of the failure, or a handler that calls
        // requestProducts() again would be turned away by the old entry.
        pendingWebRequests().erase(entry);
        finishProducts(false, data.childText("error"));
        return;
    }
    for (const auto& child : data.at("products").children()) {
        const CWebDataTree* attributes = child.second.findChild("attributes");
        if (attributes == nullptr)
            continue;
        auto product = std::make_shared<CInAppPurchasingProduct>();
        product->id = child.second.childAsUInt("id");
        product->storeProductId = attributes->childText("store-product-id");
        product->name = attributes->childText("name");
        product->description = attributes->childText("description");
        product->price = attributes->childText("price");
        // Without a price to show, one is made from the first word of the title: "5000 chips"
        // gives the amount 5000. When that word is not a number the id decides, so id 4 gives (4 +
        // 1) * 100 = 500. An empty word leaves the price as it came.
        if (product->displayPrice().isEmpty()) {
            const CStringUtf8 title = product->title();
            const CStringUtf8 word = title.substring(0, title.findChar(' '));
            if (!word.isEmpty()) {
                std::int64_t amount = 0;
                try {
                    amount = word.toInt64();
                } catch (...) {
                    amount = (static_cast<std::int64_t>(product->id) + 1) * 100;
                }
                product->price = utils::formatFunds(amount, 'R', true, true, false);
            }
        }
        // A product that is already known is replaced, not doubled, and moves to the end of the
        // list.
        const auto old =
            std::find_if(m_products.begin(), m_products.end(),
                         [&](const CInAppProductPtr& p) { return p->id == product->id; });
        if (old != m_products.end()) {
            // The store's object is carried over only while the store product id is unchanged;
            // under another id it would describe a different product.
            if ((*old)->storeProductId == product->storeProductId && (*old)->storeProduct)
                product->setStoreProduct((*old)->storeProduct);
            m_products.erase(old);
        }
        m_products.push_back(std::move(product));
    }
    checkProductsReady();
}

void CInAppPurchasingService::checkProductsReady() {
    // Called after a web reply and after each store report. It goes on only while a cycle is open
    // and no product is still waiting for its counterpart in the store.
    if (!m_productsPending || !m_awaitingStoreProducts.empty())
        return;
    const auto entry = findRequestOfType(productsType());
    // There may be no entry, since a store report can close the cycle as well as a web reply.
    if (entry != pendingWebRequests().end())
        pendingWebRequests().erase(entry);
    // Both flags change before finishProducts(), so handlers already see the cycle as closed.
    m_productsPending = false;
    m_productsLoaded = true;
    finishProducts(true, CStringUtf8());
}

// The listeners are told first, whatever the result. The box appears on failure only, and needs a
// main window that has its texts; the error is looked up as a text key for it.
void CInAppPurchasingService::finishProducts(bool ok, const CStringUtf8& error) {
    m_listeners.forEach(
        [&](IInAppPurchasingServiceEvents* l) { l->onProductsLoaded(this, ok, error); });
    if (ok || m_mainWindow == nullptr)
        return;
    const ILocalizedTexts* texts = m_mainWindow->mainWindowTexts();
    if (texts == nullptr)
        return;
    m_mainWindow->showErrorBox(
        texts->getStringWithArg1("common-string.in-app-store.error-requesting-products",
                                 texts->getString(error)),
        kServicesBoxCaption);
}

void CInAppPurchasingService::onProductRegistered(CInAppStore* store,
                                                  const std::shared_ptr<CInAppProduct>& product) {
    if (store != &CInAppStore::instance() || !product)
        return;
    const auto it = std::find_if(
        m_awaitingStoreProducts.begin(), m_awaitingStoreProducts.end(),
        [&](const CInAppProductPtr& p) { return p->storeProductId == product->productId(); });
    if (it != m_awaitingStoreProducts.end()) {
        // The shared pointer is copied before the erase, which destroys the element it is read
        // from. Only the first waiting product with this id is taken.
        CInAppProductPtr waiting = *it;
        m_awaitingStoreProducts.erase(it);
        waiting->setStoreProduct(product);
        m_products.push_back(std::move(waiting));
    }
    checkProductsReady();
}

void CInAppPurchasingService::onProductNotExists(CInAppStore* store, const CStringUtf8& productId) {
    if (store != &CInAppStore::instance())
        return;
    // A product the store does not know is dropped and never joins m_products, so that it does not
    // hold up the rest of the cycle.
    m_awaitingStoreProducts.erase(
        std::remove_if(m_awaitingStoreProducts.begin(), m_awaitingStoreProducts.end(),
                       [&](const CInAppProductPtr& p) { return p->storeProductId == productId; }),
        m_awaitingStoreProducts.end());
    checkProductsReady();
}

void CInAppPurchasingService::purchase(const CInAppProductPtr& product, std::uint32_t clubId) {
    if (!product)
        return;
    // Any verification of this product in the list, sent or not, blocks a second purchase until it
    // is finished.
    if (findRequest(verifyType(), product->storeProductId, false) != pendingWebRequests().end())
        return;
    // Listeners hear the start and the failed finish within this one call.
    m_listeners.forEach(
        [&](IInAppPurchasingServiceEvents* l) { l->onPurchaseStarted(this, product); });
    // The desktop has no app store to buy from.
    finishPurchase(product, clubId, false, kNotImplemented);
}

void CInAppPurchasingService::onPurchaseResponse(CInAppStore* store, CInAppTransaction* transaction,
                                                 const std::shared_ptr<CInAppProduct>&) {
    if (store != &CInAppStore::instance() || transaction == nullptr)
        return;
    KEL_LOG_INFO(s_log, "InAppPurchaseResponse: product: ", transaction->productId(),
                 ", status: ", transaction->status());
    // Only the purchased and failed states are acted on; any other status is just logged.
    if (transaction->status() == CInAppTransaction::statusPurchased) {
        KEL_LOG_INFO(s_log, "InAppPurchaseResponse: add for verification, order ID: ",
                     transaction->orderId());
        verifyPurchase(transaction);
    } else if (transaction->status() == CInAppTransaction::statusFailed) {
        std::int32_t clubId = 0;
        // Only an entry that has not been sent is taken. One that is already with the server keeps
        // its place and is finished by its reply. Without an entry the club stays 0.
        const auto entry = findRequest(verifyType(), transaction->productId(), true);
        if (entry != pendingWebRequests().end()) {
            clubId = entry->clubId;
            pendingWebRequests().erase(entry);
        }
        finishPurchase(findProduct(transaction->productId()), static_cast<std::uint32_t>(clubId),
                       false, transaction->failureReason());
    }
}

// Every service listening to the store gets the same transaction, so each first works out whether
// the purchase is its own. The club id decides: nonzero belongs to the club service, 0 to the
// other one.
void CInAppPurchasingService::verifyPurchase(CInAppTransaction* transaction) {
    const CStringUtf8 productId = transaction->productId();
    auto& requests = pendingWebRequests();
    // Type 18 is looked up by both kinds of service: the club one continues with the entry it
    // finds, the other one leaves the purchase alone.
    auto entry = findRequest(18, productId, true);
    if (!m_forClubs) {
        if (entry != requests.end())
            return;  // a club verification waits for it
        entry = findRequest(14, productId, true);
    }
    std::int32_t clubId = 0;
    if (entry != requests.end()) {
        clubId = entry->clubId;
    } else {
        // Without a waiting entry the club comes from the remembered purchases, and the first
        // nonzero club of this product wins. If "abc" is remembered for club 7, the club service
        // goes on with 7 and the other one stops below.
        for (const CPendingPurchase& purchase : pendingPurchases()) {
            if (purchase.storeProductId == productId && purchase.clubId != 0) {
                clubId = static_cast<std::int32_t>(purchase.clubId);
                break;
            }
        }
    }
    if ((!m_forClubs && clubId != 0) || (m_forClubs && clubId == 0))
        return;
    if (entry == requests.end()) {
        requests.push_back({productId, verifyType(), 0, m_forClubs ? clubId : 0});
        // push_back() may move the list, so the iterator is taken again. The new entry starts with
        // id 0, which marks it as not sent.
        entry = requests.end() - 1;
    }
    CWebDataTree params;
    params.child("productId") = CWebDataTree(productId);
    if (m_forClubs)
        params.child("clubId") =
            CWebDataTree(CStringUtf8::fromUInt32(static_cast<std::uint32_t>(clubId)));
    params.child("receiptData") = CWebDataTree(transaction->receipt());
    // sendRequest() runs while the entry is in the shared list. If the list grew meanwhile an
    // iterator could be invalid, while the position still holds.
    const std::size_t index = static_cast<std::size_t>(entry - requests.begin());
    const auto [id, error] = m_requestor != nullptr ? m_requestor->sendRequest(verifyType(), params)
                                                    : std::make_pair(0, CStringUtf8());
    if (id != 0) {
        // onVerifyReply() finds the entry by this id, so a reply can be matched only after it has
        // been stored.
        requests[index].requestId = id;
        return;
    }
    // The entry goes first, so that a purchase of the same product started from a handler is not
    // blocked by it.
    requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(index));
    finishPurchase(findProduct(productId), static_cast<std::uint32_t>(clubId), false, error);
}

void CInAppPurchasingService::onVerifyReply(bool success, const CWebDataTree& result,
                                            std::int32_t requestId) {
    auto& requests = pendingWebRequests();
    const auto entry =
        std::find_if(requests.begin(), requests.end(), [&](const CPendingWebRequest& r) {
            return r.requestType == verifyType() && r.requestId == requestId;
        });
    if (entry == requests.end())
        return;
    // Product and club are copied out because the erase below destroys the entry they are read
    // from.
    const CStringUtf8 productId = entry->storeProductId;
    const auto clubId = static_cast<std::uint32_t>(entry->clubId);
    requests.erase(entry);
    CStringUtf8 error;
    if (success) {
        CInAppStore& store = CInAppStore::instance();
        // The store's transaction is finalized only once the server has confirmed it; after a
        // refusal it is left as it is. If the store no longer has it, the purchase is still
        // reported as successful.
        const CInAppStore::CEntry transaction = store.findTransactionByProductId(productId);
        if (transaction.first != nullptr)
            store.finalizeTransaction(transaction.first, transaction.second);
    } else {
        error = result.at("data").childText("error");
    }
    finishPurchase(findProduct(productId), clubId, success, error);
}

void CInAppPurchasingService::finishPurchase(const CInAppProductPtr& product, std::uint32_t clubId,
                                             bool success, const CStringUtf8& error) {
    const ILocalizedTexts* texts =
        m_mainWindow != nullptr ? m_mainWindow->mainWindowTexts() : nullptr;
    // The product can be unknown when its list is not loaded. Then no listener is called and the
    // remembered purchases stay untouched; a success is shown as an unknown product, and a failure
    // ends silently.
    if (!product) {
        if (success && texts != nullptr) {
            const CStringUtf8 text =
                texts->getString("common-string.in-app-store.unknown-product-purchased");
            m_mainWindow->trackException(text, false);
            m_mainWindow->showInfoBox(text, kServicesBoxCaption);
        }
        return;
    }
    auto& purchases = pendingPurchases();
    // Product and club must both match, so finishing "abc" for club 7 leaves "abc" for club 0 in
    // place. The entry is removed after a failure too, and the settings are written only when
    // something was removed.
    const auto pending =
        std::find_if(purchases.begin(), purchases.end(), [&](const CPendingPurchase& p) {
            return p.storeProductId == product->storeProductId && p.clubId == clubId;
        });
    if (pending != purchases.end()) {
        purchases.erase(pending);
        savePendingPurchases();
    }
    m_listeners.forEach([&](IInAppPurchasingServiceEvents* l) {
        l->onPurchaseFinished(this, product, success, error);
    });
    // Texts exist only when there is a main window, so below this line m_mainWindow can be used
    // without another test.
    if (texts == nullptr)
        return;
    if (success) {
        const CStringUtf8 text = texts->getStringWithArg1(
            "common-string.in-app-store.product-purchased", product->title());
        m_mainWindow->trackException(text, false);
        m_mainWindow->showInfoBox(text, kServicesBoxCaption);
    } else if (!error.isEmpty()) {
        const CStringUtf8 format =
            texts->getString("common-string.in-app-store.error-purchasing-product");
        m_mainWindow->showErrorBox(
            fillPlaceholders(format, {product->title(), texts->getString(error)}),
            kServicesBoxCaption);
        // The unfilled format is tracked, without the product's title or the error that the box
        // shows.
        m_mainWindow->trackException(format, false);
    }
}

}  // namespace cc
}  // namespace Zevaz
