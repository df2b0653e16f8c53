/*
 * Converts between host text with a port, numeric address text and the system's socket addresses,
 * and reads a hardware address from the interface list. Lookups go through resolve, which copies
 * the resolver's list into entries the caller owns; initNetAddressFromEndpoint takes the first
 * entry of the wanted family, while the two usability checks just ask whether one exists. The
 * numeric conversions work in a local buffer first, so a failed one leaves the caller's memory as
 * it was. No state is kept between calls.
 */
#include "base/net/NetUtils.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netdb.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/text/Exceptions.h"

namespace kel::base::net {

namespace {

struct AddrInfoDeleter {
    void operator()(addrinfo* info) const { freeaddrinfo(info); }
};

bool isAddressFamily(std::int32_t family) {
    return family == AF_INET || family == AF_INET6;
}

// The port is narrowed to 16 bits before it goes to network order, so the caller has to check the
// range first: 65616 would come out as 80. A family other than AF_INET6 is written through the
// IPv4 layout.
void setFamilyAndPort(sockaddr_storage& address, std::int32_t family, std::int32_t port) {
    const auto netPort = htons(static_cast<std::uint16_t>(port));
    if (family == AF_INET6) {
        auto* a6 = reinterpret_cast<sockaddr_in6*>(&address);
        a6->sin6_family = AF_INET6;
        a6->sin6_port = netPort;
    } else {
        auto* a4 = reinterpret_cast<sockaddr_in*>(&address);
        a4->sin_family = static_cast<sa_family_t>(family);
        a4->sin_port = netPort;
    }
}

// The resolver's code is dropped: a failed lookup leaves the list empty and so counts as "no
// address of this family".
bool anyEntryOfFamily(const CStringUtf8& host, std::int32_t port, std::int32_t family) {
    std::vector<CNetAddressEntry> entries;
    std::int32_t any = 0;
    CNetUtils::resolve(entries, any, host, port);
    for (const auto& entry : entries) {
        if (entry.family == family)
            return true;
    }
    return false;
}

}  // namespace

void CNetUtils::initNetAddressFromEndpoint(std::int32_t family, sockaddr_storage& address,
                                           const CStringUtf8& host, std::int32_t port) {
    // A port outside 16 bits would silently become another port.
    if (port < 0 || port > 0xFFFF) {
        throw ENetException(CStringUtf8("Error in CNetUtils::initNetAddressFromEndpoint: ") +
                            "\nport out of range [ port=" + CStringUtf8::fromInt32(port) + " ] ");
    }
    // From here on address is changed even when the lookup below fails and this method raises.
    std::memset(&address, 0, sizeof address);
    setFamilyAndPort(address, family, port);
    // The zero bytes left by memset are already the any-address in both families, so nothing more
    // has to be written.
    if ((family == AF_INET6 && host == "::") || (family == AF_INET && host == "0.0.0.0"))
        return;

    std::vector<CNetAddressEntry> entries;
    std::int32_t any = 0;
    const int rc = resolve(entries, any, host, port);
    // An empty list can also come with code 0: "::" asked for with AF_INET misses the shortcut
    // above, and resolve answers it with a flag instead of an entry. The exception then carries
    // status 0.
    if (entries.empty()) {
        if (rc == 0 || rc == EAI_SYSTEM) {
            throw ENetStatusException("CSimpleSocket: getaddrinfo failed", rc == 0 ? 0 : errno);
        }
        throw ENetStatusException(
            CStringUtf8("CSimpleSocket: getaddrinfo failed (") + gai_strerror(rc) + ") ", rc);
    }
    for (const auto& entry : entries) {
        // The first match in the resolver's order wins. A family other than the two supported ones
        // matches nothing and ends in the exception below.
        if (entry.family != family || !isAddressFamily(family))
            continue;
        const std::size_t length =
            std::min<std::size_t>(static_cast<std::size_t>(entry.addressLength), sizeof address);
        std::memcpy(&address, &entry.address, length);
        // The copy replaced the whole structure, including family and port, so both are set again
        // from the arguments.
        setFamilyAndPort(address, family, port);
        return;
    }
    throw ENetException(CStringUtf8("Error in CNetUtils::initNetAddressFromEndpoint: ") +
                        "\nattempt to init netaddress for unreachable inet family [ " +
                        "inetFamilyCode=" + CStringUtf8::fromInt32(family) + " ] ");
}

// New entries go behind those already in the list, and anyAddress is written just for the
// any-address texts, so the caller initialises both.
int CNetUtils::resolve(std::vector<CNetAddressEntry>& entries, std::int32_t& anyAddress,
                       const CStringUtf8& host, std::int32_t port) {
    if (host.isEmpty() || host == "0.0.0.0") {
        anyAddress = kAnyIPv4;
        return 0;
    }
    if (host == "::") {
        anyAddress = kAnyIPv6;
        return 0;
    }
    addrinfo hints{};
    // The service is passed as a decimal number; this flag keeps the resolver from looking it up
    // as a service name.
    hints.ai_flags = AI_NUMERICSERV;
    hints.ai_family = AF_UNSPEC;
    // With the socket type left open, the resolver could return the same address once for each
    // type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* raw = nullptr;
    const CStringUtf8 service = CStringUtf8::fromInt32(port);
    const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &raw);
    // Takes ownership before the code is checked, so both returns below release the list. For a
    // null pointer the deleter is not run.
    std::unique_ptr<addrinfo, AddrInfoDeleter> list(raw);
    if (rc != 0)
        return rc;
    for (const addrinfo* info = list.get(); info != nullptr; info = info->ai_next) {
        CNetAddressEntry entry;
        entry.family = info->ai_family;
        entry.socketType = info->ai_socktype;
        const std::size_t length = std::min<std::size_t>(info->ai_addrlen, sizeof entry.address);
        entry.addressLength = static_cast<std::int32_t>(length);
        if (info->ai_addr != nullptr)
            std::memcpy(&entry.address, info->ai_addr, length);
        entries.push_back(entry);
    }
    return 0;
}

const char* CNetUtils::addressToText(std::int32_t family, const void* addressBytes, char* buffer,
                                     std::size_t size) {
    if (!isAddressFamily(family) || addressBytes == nullptr || buffer == nullptr)
        return nullptr;
    char text[INET6_ADDRSTRLEN + 1] = {};
    if (inet_ntop(family, addressBytes, text, sizeof text) == nullptr)
        return nullptr;
    const std::size_t length = std::strlen(text);
    if (length + 1 > size)
        return nullptr;
    std::memcpy(buffer, text, length + 1);
    return buffer;
}

const char* CNetUtils::addressToText(const sockaddr* address, char* buffer, std::size_t size) {
    if (address == nullptr)
        return nullptr;
    if (address->sa_family == AF_INET) {
        const auto* a4 = reinterpret_cast<const sockaddr_in*>(address);
        return addressToText(AF_INET, &a4->sin_addr, buffer, size);
    }
    if (address->sa_family == AF_INET6) {
        const auto* a6 = reinterpret_cast<const sockaddr_in6*>(address);
        return addressToText(AF_INET6, &a6->sin6_addr, buffer, size);
    }
    return nullptr;
}

bool CNetUtils::textToAddress(std::int32_t family, const CStringUtf8& text, void* addressBytes) {
    if (!isAddressFamily(family) || addressBytes == nullptr)
        return false;
    if (std::strlen(text.c_str()) != text.byteSize())
        return false;  // an inner NUL would hide the rest of the text
    unsigned char parsed[sizeof(in6_addr)] = {};
    if (inet_pton(family, text.c_str(), parsed) != 1)
        return false;
    // Writes 4 bytes for IPv4 and 16 for IPv6, so the target must be large enough for its family.
    std::memcpy(addressBytes, parsed, family == AF_INET ? sizeof(in_addr) : sizeof(in6_addr));
    return true;
}

// The family in address has to be set beforehand, since it decides both the parser and the place
// of the bytes. Port and family stay as they are.
bool CNetUtils::textToAddress(sockaddr_storage& address, const CStringUtf8& text) {
    if (address.ss_family == AF_INET)
        return textToAddress(AF_INET, text, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr);
    if (address.ss_family == AF_INET6) {
        return textToAddress(AF_INET6, text, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr);
    }
    return false;
}

bool CNetUtils::sockaddrToEndpoint(const sockaddr* address, CStringUtf8& text, std::int32_t& port) {
    if (address == nullptr)
        return false;
    char buffer[65] = {};
    std::size_t size = 0;
    std::uint16_t netPort = 0;
    if (address->sa_family == AF_INET) {
        // The longest IPv4 text takes 15 characters plus the zero, the longest IPv6 text 45 plus
        // the zero, so both limits leave room.
        size = 22;
        netPort = reinterpret_cast<const sockaddr_in*>(address)->sin_port;
    } else if (address->sa_family == AF_INET6) {
        size = 65;
        netPort = reinterpret_cast<const sockaddr_in6*>(address)->sin6_port;
    } else {
        return false;
    }
    if (addressToText(address, buffer, size) == nullptr)
        return false;
    text = buffer;
    port = ntohs(netPort);
    return true;
}

bool CNetUtils::isIPv4Usable(const CStringUtf8& host, std::int32_t port) {
    // Sixteen bytes hold the result of either parse; the value itself is not used.
    in6_addr bytes{};
    if (textToAddress(AF_INET, host, &bytes))
        return true;
    if (textToAddress(AF_INET6, host, &bytes))
        return false;
    return anyEntryOfFamily(host, port, AF_INET);
}

bool CNetUtils::isIPv6Usable(const CStringUtf8& host, std::int32_t port) {
    in6_addr bytes{};
    if (textToAddress(AF_INET, host, &bytes))
        return false;
    if (textToAddress(AF_INET6, host, &bytes))
        return true;
    return anyEntryOfFamily(host, port, AF_INET6);
}

CStringUtf8 CNetUtils::stripMappedPrefix(const CStringUtf8& text) {
    static const CStringUtf8 prefix("::ffff:");
    if (!text.startsWith(prefix))
        return text;
    return CStringUtf8(text.c_str() + prefix.byteSize(), text.end());
}

std::int32_t CNetUtils::addressKind(const CStringUtf8& text) {
    in6_addr bytes{};
    if (textToAddress(AF_INET, text, &bytes))
        return 1;
    if (textToAddress(AF_INET6, text, &bytes))
        return 2;
    return 0;
}

CStringUtf8 CNetUtils::firstHardwareAddress() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return CStringUtf8();
    // The list is one allocation of the system, freed on each way out below; the text returned is
    // a copy.
    std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(list, &::freeifaddrs);
    for (const ifaddrs* item = list; item != nullptr; item = item->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read. AF_PACKET entries are the ones that carry the link-layer address.
        if (item->ifa_addr == nullptr || item->ifa_addr->sa_family != AF_PACKET ||
            (item->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(item->ifa_addr);
        // The reported length can exceed the 8 bytes of sll_addr, as with the 20-byte addresses of
        // InfiniBand; the limit keeps the reads inside the array.
        const std::size_t length = std::min<std::size_t>(link->sll_halen, sizeof link->sll_addr);
        if (length == 0 || std::all_of(link->sll_addr, link->sll_addr + length,
                                       [](unsigned char b) { return b == 0; }))
            continue;
        static const char kHex[] = "0123456789ABCDEF";
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            if (i != 0)
                text.push_back(':');
            // High half first: the byte 0xA5 becomes "A5". Six bytes give 17 characters with their
            // colons.
            text.push_back(kHex[link->sll_addr[i] >> 4]);
            text.push_back(kHex[link->sll_addr[i] & 0x0F]);
        }
        return CStringUtf8(text.c_str());
    }
    return CStringUtf8();
}

}  // namespace kel::base::net
