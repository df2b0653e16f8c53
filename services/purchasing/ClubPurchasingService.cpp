/*
 * Turns a caller's operation number into a web request type, sends the request and tells the
 * waiting listeners how it ended. send() either joins an equal request in m_pending or sends a new
 * one and records it there; onWebRequestCompleted() finds that record again by type and id,
 * removes it, refills the cached list when the request was for one, and then notifies. The product
 * queries at the end read those cached lists alone and never send anything, so they give nothing
 * until a list answer has arrived.
 */
#include "services/purchasing/ClubPurchasingService.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "base/logging/Logger.h"
#include "game/format/Placeholders.h"

using kel::base::CStringUtf8;

namespace Zevaz {
namespace cc {

namespace {

// Nothing logs here; the category exists so that a logging configuration may name it.
[[maybe_unused]] kel::base::logging::CLogger s_clubPurchasingServiceLog("CC.ClubPurchasingService");

// Ties an operation to the web request type that fetches its list and the one that buys from it. A
// purchaseType of 0 means that nothing is bought through the operation: 5 lists with 24 and buys
// with 25, while 3 only lists, with 20.
struct COperation {
    std::int32_t operation;
    std::int32_t listType;
    std::int32_t purchaseType;
};

// The constructor builds its lookup maps from these rows, in both directions. No request type
// other than 0 may appear twice, or an answer would be taken for the wrong operation. A new list
// type also needs a case in readList(), which ignores types it does not know.
constexpr COperation kOperations[] = {
    {1, 15, 0}, {2, 16, 17}, {3, 20, 0}, {4, 23, 0}, {5, 24, 25}, {6, 26, 27},
};

// The parameters of a request, as its identity: a request with the same ones is the same.
std::string paramsText(const CWebDataTree& params) {
    // Only the names and values of the direct children go in, which is enough for the flat
    // parameters built here. A purchase with quantity 3 and no extra data gives "quantity=3" and a
    // newline.
    std::string text;
    for (const auto& [name, child] : params.children()) {
        text += name.c_str();
        text += '=';
        text += child.value().c_str();
        text += '\n';
    }
    return text;
}

bool isItemLetter(char letter) {
    // strchr() also finds the terminating zero of the string, so '\0' has to be ruled out first or
    // it would count as an item letter.
    return letter != '\0' && std::strchr("IORSTV", letter) != nullptr;
}

std::int64_t toInt64(const CStringUtf8& text) {
    // Whatever the conversion throws ends here as 0, so one unreadable blind limit does not stop
    // the reading of a whole list.
    try {
        return text.toInt64();
    } catch (...) {
        return 0;
    }
}

// Gives null for a node without "attributes", and the callers skip it. Fields that belong to one
// kind of product are read only for that kind and keep their defaults otherwise.
CClubProductPtr readProduct(const CWebDataTree& node) {
    const CWebDataTree* attributes = node.findChild("attributes");
    if (attributes == nullptr)
        return nullptr;
    auto product = std::make_shared<CClubPurchasingProduct>();
    product->id = node.childAsUInt("id");
    product->name = attributes->childText("name");
    product->description = attributes->childText("description");
    product->value = attributes->childText("value");
    product->type = attributes->childText("type");
    product->price = attributes->childText("price");
    product->icon = attributes->childText("icon");
    product->isFastPurchase = attributes->childIsTrue("is-fast-purchase");
    product->count = attributes->childText("count");
    product->duration = attributes->childText("duration");
    // The level fields need the type to be exactly "L", while the branches below go by the first
    // letter, so a type such as "T1" is read as a "T" product too.
    if (product->type == "L") {
        product->clubLevel = attributes->childText("club-level");
        product->managers = attributes->childText("managers");
        product->members = attributes->childText("members");
        product->unionsAvailable = attributes->childText("unions-available");
    } else if (product->type.startsWith("I")) {
        product->time = attributes->childText("time");
    } else if (product->type.startsWith("T")) {
        product->smallBlindFrom = toInt64(attributes->childText("small-blind-from"));
        product->smallBlindTo = toInt64(attributes->childText("small-blind-to"));
        for (const auto& entry : attributes->at("game-type").children()) {
            const std::uint32_t gameType = entry.second.asUInt();
            // Game type 0 is never stored, so hasGameType(0) is false for the products read here.
            if (gameType != 0)
                product->gameTypes.insert(gameType);
        }
    }
    return product;
}

std::shared_ptr<CClubFeature> readFeature(const CWebDataTree& node) {
    const CWebDataTree* attributes = node.findChild("attributes");
    if (attributes == nullptr)
        return nullptr;
    auto feature = std::make_shared<CClubFeature>();
    feature->id = node.childAsUInt("id");
    const CStringUtf8 type = attributes->childText("type");
    // An empty type leaves the 'X' the feature was created with; of a longer type only the first
    // character is kept.
    if (!type.isEmpty())
        feature->type = type.c_str()[0];
    feature->name = attributes->childText("name");
    feature->icon = attributes->childText("icon");
    feature->isActive = attributes->childIsTrue("is-active");
    feature->expirationDate = attributes->childText("expiration-date");
    feature->value = attributes->childAsInt("value");
    feature->canBePurchased = attributes->childIsTrue("can-be-purchased");
    return feature;
}

// Products with the included ones they name, read from a list answer. Links that name nothing
// known are skipped.
std::vector<CClubProductPtr> readProductList(const CWebDataTree& data) {
    // The included products are indexed before the products are read, because the links name them
    // by id alone. When an id comes twice the later one stays. Products that link to the same id
    // share one object.
    std::map<std::uint32_t, CClubProductPtr> included;
    for (const auto& entry : data.at("included").children()) {
        if (CClubProductPtr product = readProduct(entry.second))
            included[product->id] = product;
    }
    std::vector<CClubProductPtr> products;
    for (const auto& entry : data.at("products").children()) {
        CClubProductPtr product = readProduct(entry.second);
        // A product that cannot be read is left out together with its links; the rest of the list
        // is still read.
        if (!product)
            continue;
        const CWebDataTree& links =
            entry.second.at("relationships").at("included-products").at("data");
        for (const auto& link : links.children()) {
            const auto it = included.find(link.second.childAsUInt("id"));
            if (it != included.end())
                product->includedProducts.push_back(it->second);
        }
        products.push_back(std::move(product));
    }
    return products;
}

}  // namespace

// Only the first letter counts, so a type "T5" falls into category 2 just as "T" does.
std::int32_t CClubPurchasingProduct::category() const {
    if (type.isEmpty())
        return 0;
    const char letter = type.c_str()[0];
    if (isItemLetter(letter))
        return 2;
    if (letter == 'L')
        return 3;
    if (letter == 'M')
        return 1;
    return 0;
}

bool CClubPurchasingProduct::hasTypeLetter(char letter) const {
    if (type.isEmpty())
        return letter == '\0';
    return type.c_str()[0] == letter;
}

CClubPurchasingService::CClubPurchasingService(CWebServicesRequestor* webApiRequestor,
                                               RefreshClubLists refreshClubLists)
    : m_requestor(webApiRequestor), m_refreshClubLists(std::move(refreshClubLists)) {
    // The reverse maps let an answer, which carries only its request type, be reported under the
    // operation the caller asked for.
    for (const COperation& op : kOperations) {
        m_listTypes[op.operation] = op.listType;
        m_purchaseTypes[op.operation] = op.purchaseType;
        m_listOperations[op.listType] = op.operation;
        // Operations 1, 3 and 4 all have purchase type 0; without this test they would share the
        // key 0 and the last of them would answer for it.
        if (op.purchaseType != 0)
            m_purchaseOperations[op.purchaseType] = op.operation;
    }
    // The requestor keeps a plain pointer to this service until the destructor takes it back, so
    // it must outlive the service.
    if (m_requestor != nullptr)
        m_requestor->addListener(this);
}

CClubPurchasingService::~CClubPurchasingService() {
    // Its requests in flight go with it: their answers would reach no service, and a later
    // service (with a later requestor, whose ids start again) must not wait for them.
    if (m_requestor != nullptr)
        m_requestor->removeListener(this);
}

std::size_t CClubPurchasingService::pendingRequestCount() const {
    return m_pending.size();
}

void CClubPurchasingService::addListener(IClubPurchasingServiceEvents* listener) {
    m_listeners.add(listener);
}

void CClubPurchasingService::removeListener(IClubPurchasingServiceEvents* listener) {
    m_listeners.remove(listener);
    // In a waiting list null is no listener but the mark for "tell everyone", so removing null
    // must not strike it out.
    if (listener == nullptr)
        return;
    // A listener that goes away is also struck from the requests it waits for. The request itself
    // stays, even with nobody left waiting: its answer still fills the cached list, and an equal
    // request can still join it.
    for (CPendingRequest& pending : m_pending) {
        auto& waiting = pending.listeners;
        waiting.erase(std::remove(waiting.begin(), waiting.end(), listener), waiting.end());
    }
}

bool CClubPurchasingService::joinPending(const CRequestKey& key,
                                         IClubPurchasingServiceEvents* listener) {
    // The whole key has to match, so the same list asked for another club or with another filter
    // is a request of its own.
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [&key](const CPendingRequest& p) { return p.key == key; });
    if (it == m_pending.end())
        return false;
    // The same request is in flight (a second click, a second panel): it is not sent again,
    // and its answer is told to this listener too.
    if (std::find(it->listeners.begin(), it->listeners.end(), listener) == it->listeners.end())
        it->listeners.push_back(listener);
    return true;
}

template <class Fn>
void CClubPurchasingService::notify(const std::vector<IClubPurchasingServiceEvents*>& listeners,
                                    Fn&& fn) {
    // A request without a listener is told to every registered one, each once.
    if (std::find(listeners.begin(), listeners.end(), nullptr) != listeners.end()) {
        m_listeners.forEach(fn);
        return;
    }
    for (IClubPurchasingServiceEvents* listener : listeners) {
        // Checked just before each call, because the handler of an earlier listener may have
        // removed this one. It also means that a listener passed with a request hears nothing
        // unless it was registered with addListener().
        if (m_listeners.contains(listener))
            fn(listener);
    }
}

void CClubPurchasingService::notifyList(const std::vector<IClubPurchasingServiceEvents*>& listeners,
                                        std::int32_t operation, bool success,
                                        const CStringUtf8& text) {
    notify(listeners, [&](IClubPurchasingServiceEvents* l) {
        l->onListReceived(this, operation, success, text);
    });
}

void CClubPurchasingService::notifyPurchase(
    const std::vector<IClubPurchasingServiceEvents*>& listeners, std::int32_t operation,
    bool success, const CStringUtf8& text, const CClubProductPtr& product) {
    notify(listeners, [&](IClubPurchasingServiceEvents* l) {
        l->onPurchaseCompleted(this, operation, success, text, product);
    });
}

void CClubPurchasingService::requestList(IClubPurchasingServiceEvents* listener,
                                         std::int32_t operation, std::int32_t clubId,
                                         std::int32_t productId, bool fastPurchase,
                                         bool includeProducts) {
    const auto it = m_listTypes.find(operation);
    // An operation without a row in the table becomes type 0, which send() never joins to another
    // request.
    const std::int32_t type = it == m_listTypes.end() ? 0 : it->second;
    CWebDataTree params;
    // The filter is sent for both values, so a fast-purchase list and an ordinary one have
    // different keys and do not join. With fastPurchase true the text ends in "value":1}}.
    params.child("filter") = formatWithArg1(
        "{\"isFastPurchase\":{\"operator\":\"=\",\"value\":%1}}", fastPurchase ? "1" : "0");
    if (includeProducts)
        params.child("include") = CWebDataTree("included-products");
    send({listener, operation, type, clubId, productId, false}, params, nullptr);
}

// Operations 1, 3 and 4 have no purchase type and go out as type 0, like an unknown operation.
void CClubPurchasingService::purchase(IClubPurchasingServiceEvents* listener,
                                      const CClubProductPtr& product, std::int32_t operation,
                                      std::int32_t clubId, const CStringUtf8& extraData,
                                      std::int32_t quantity) {
    const auto it = m_purchaseTypes.find(operation);
    const std::int32_t type = it == m_purchaseTypes.end() ? 0 : it->second;
    CWebDataTree params;
    // Empty extra data and a quantity of 0 are left out of the parameters, and so out of the
    // request's key as well.
    if (!extraData.isEmpty())
        params.child("extraData") = CWebDataTree(extraData);
    if (quantity != 0)
        params.child("quantity") = CWebDataTree(CStringUtf8::fromInt32(quantity));
    const std::int32_t productId = product ? static_cast<std::int32_t>(product->id) : 0;
    // The product travels with the pending request so that a successful answer can hand the same
    // object back to the listeners.
    send({listener, operation, type, clubId, productId, true}, params, product);
}

void CClubPurchasingService::send(const CAsk& ask, const CWebDataTree& params,
                                  const CClubProductPtr& product) {
    CRequestKey key{ask.type, ask.clubId, ask.productId, paramsText(params)};
    // Type 0 stands for "no such operation", so two of these must not be taken for the same
    // request.
    if (ask.type != 0 && joinPending(key, ask.listener))
        return;
    // Without a requestor the result is id 0 with an empty error, which takes the same path as a
    // request that could not be sent.
    const auto [id, error] =
        m_requestor != nullptr
            ? m_requestor->sendRequest(ask.type, params, ask.clubId, ask.productId)
            : std::make_pair(0, CStringUtf8());
    if (id != 0) {
        // Recorded only after sendRequest() has returned the id, so an answer can be matched only
        // if it comes later than that.
        m_pending.push_back({std::move(key), id, product, {ask.listener}});
        return;
    }
    // A request that was not sent is reported before this call returns, so callers must be ready
    // for the callback inside requestList() or purchase(). Club lists are not refreshed in this
    // case.
    if (ask.isPurchase)
        notifyPurchase({ask.listener}, ask.operation, false, error, nullptr);
    else
        notifyList({ask.listener}, ask.operation, false, error);
}

// Each answer replaces the cached list of its type as a whole. The lists are kept by type, not by
// club or filter, so a list for club 7 gives way to one for club 8. Products handed out earlier
// stay valid through their shared pointers, but references to the vectors show the new content.
void CClubPurchasingService::readList(std::int32_t type, const CWebDataTree& data) {
    switch (type) {
        case 15:
            m_storeProducts.clear();
            for (const auto& entry : data.at("products").children()) {
                const CWebDataTree* attributes = entry.second.findChild("attributes");
                if (attributes == nullptr)
                    continue;
                // Store products are read here and not with readProduct(), since they carry a
                // store product id; price, level, time and blind fields keep their defaults.
                auto product = std::make_shared<CClubPurchasingProduct>();
                product->id = entry.second.childAsUInt("id");
                product->storeProductId = attributes->childAsUInt("store-product-id");
                product->name = attributes->childText("name");
                product->description = attributes->childText("description");
                product->value = attributes->childText("value");
                product->type = attributes->childText("type");
                product->icon = attributes->childText("icon");
                m_storeProducts.push_back(std::move(product));
            }
            break;
        case 20:
            m_purchases.clear();
            for (const auto& entry : data.at("products").children()) {
                const CWebDataTree* attributes = entry.second.findChild("attributes");
                if (attributes == nullptr)
                    continue;
                auto purchase = std::make_shared<CClubPurchase>();
                purchase->id = entry.second.childAsUInt("id");
                purchase->productId = attributes->childAsUInt("product-id");
                purchase->expiration = attributes->childText("expiration");
                m_purchases.push_back(std::move(purchase));
            }
            break;
        case 23:
            m_features.clear();
            for (const auto& entry : data.at("products").children()) {
                if (auto feature = readFeature(entry.second))
                    m_features.push_back(std::move(feature));
            }
            break;
        case 16:
            m_internalProducts = readProductList(data);
            break;
        case 24:
            m_generalProducts = readProductList(data);
            break;
        case 26:
            m_clubProducts = readProductList(data);
            break;
        default:
            break;
    }
}

void CClubPurchasingService::onWebRequestCompleted(CWebServicesRequestor* requestor,
                                                   std::int32_t type, std::int32_t requestId,
                                                   bool success, const CWebDataTree& result) {
    // Matched by requestor, type and id: a request of the same type that another service sent
    // (the in-app purchasing service asks for the app-store products itself) is not ours.
    if (requestor != m_requestor)
        return;
    // An answer with no matching entry is dropped without touching the cached lists.
    const auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const CPendingRequest& p) {
        return p.key.type == type && p.id == requestId;
    });
    if (it == m_pending.end())
        return;
    // Copied and erased before anyone is told. A handler may send a request, which changes
    // m_pending, and an equal one must go out anew instead of joining an entry whose answer has
    // already come.
    const CPendingRequest entry = *it;
    m_pending.erase(it);
    const CWebDataTree& data = result.at("data");
    const auto listOp = m_listOperations.find(type);
    if (listOp != m_listOperations.end()) {
        if (success) {
            // The list is filled before the listeners are called, so their handlers can read the
            // new content from the accessors. A failed answer leaves the old list in place.
            readList(type, data);
            notifyList(entry.listeners, listOp->second, true, CStringUtf8());
        } else {
            notifyList(entry.listeners, listOp->second, false, data.childText("error"));
        }
        return;
    }
    const auto purchaseOp = m_purchaseOperations.find(type);
    const std::int32_t operation =
        purchaseOp == m_purchaseOperations.end() ? 0 : purchaseOp->second;
    if (success)
        notifyPurchase(entry.listeners, operation, true, CStringUtf8(), entry.product);
    else
        notifyPurchase(entry.listeners, operation, false, data.childText("error"), nullptr);
    // Runs after the listeners, and for a refused purchase as well as a successful one.
    if (m_refreshClubLists)
        m_refreshClubLists();
}

std::vector<CClubProductPtr> CClubPurchasingService::productsOfType(char letter) const {
    std::vector<CClubProductPtr> result;
    // Without this test the letter '\0' would match the products whose type is empty.
    if (!isItemLetter(letter))
        return result;
    for (const CClubProductPtr& product : m_generalProducts) {
        if (product->hasTypeLetter(letter))
            result.push_back(product);
    }
    return result;
}

std::vector<CClubProductPtr> CClubPurchasingService::productsOfCategory(
    std::int32_t category) const {
    std::vector<CClubProductPtr> result;
    for (const CClubProductPtr& product : m_clubProducts) {
        // Category 0 means no filter here, so products whose own category() is 0 cannot be asked
        // for separately.
        if (category == 0 || product->category() == category)
            result.push_back(product);
    }
    return result;
}

std::vector<CClubProductPtr> CClubPurchasingService::productsForTable(
    char letter, std::uint32_t gameType, std::int64_t smallBlind) const {
    std::vector<CClubProductPtr> result;
    for (const CClubProductPtr& product : productsOfType(letter)) {
        // Both limits belong to the range: 50 to 100 takes a small blind of 50 or 100 but not 101.
        // Game types are read only for products whose type begins with "T", so any other letter
        // gives an empty result.
        if (product->hasGameType(gameType) && product->smallBlindFrom <= smallBlind &&
            smallBlind <= product->smallBlindTo)
            result.push_back(product);
    }
    return result;
}

}  // namespace cc
}  // namespace Zevaz
