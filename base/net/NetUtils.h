#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text/StringUtf8.h"

namespace kel::base::net {

// One result of a name resolution.
struct CNetAddressEntry {
    std::int32_t family = 0;
    std::int32_t socketType = 0;
    std::int32_t addressLength = 0;
    sockaddr_storage address{};
};

// Address helpers: host text and port to a system socket address and back, and whether a host
// can be reached over IPv4 or IPv6. Name resolution blocks the calling thread.
class CNetUtils {
public:
    // Values of resolve's out flag when the host is the any-address.
    static constexpr std::int32_t kAnyIPv4 = 1;
    static constexpr std::int32_t kAnyIPv6 = 2;

    // Fills address for family (AF_INET or AF_INET6) from host and port; "0.0.0.0" (IPv4) and
    // "::" (IPv6) give the any-address without a lookup.
    static void initNetAddressFromEndpoint(std::int32_t family, sockaddr_storage& address,
                                           const CStringUtf8& host, std::int32_t port);

    // Appends every address of host:port in the order the resolver gives. An empty host or
    // "0.0.0.0" sets anyAddress to kAnyIPv4, "::" to kAnyIPv6, and adds nothing. Returns 0, or
    // the resolver's error code when the lookup failed (then nothing is added).
    static int resolve(std::vector<CNetAddressEntry>& entries, std::int32_t& anyAddress,
                       const CStringUtf8& host, std::int32_t port);

    // Numeric text of the address bytes (4 for IPv4, 16 for IPv6) with its terminating zero
    // in buffer; buffer, or nullptr when it does not fit or the family is unknown.
    static const char* addressToText(std::int32_t family, const void* addressBytes, char* buffer,
                                     std::size_t size);
    static const char* addressToText(const sockaddr* address, char* buffer, std::size_t size);

    // Parses a numeric address of family into addressBytes (4 or 16 bytes).
    static bool textToAddress(std::int32_t family, const CStringUtf8& text, void* addressBytes);
    // The same into the address bytes of address, whose family picks the form.
    static bool textToAddress(sockaddr_storage& address, const CStringUtf8& text);

    // Numeric address text (no port) and port in host order; false, with nothing filled,
    // when the address cannot be converted.
    static bool sockaddrToEndpoint(const sockaddr* address, CStringUtf8& text, std::int32_t& port);

    static bool isIPv4Usable(const CStringUtf8& host, std::int32_t port);
    static bool isIPv6Usable(const CStringUtf8& host, std::int32_t port);

    // The text without a leading "::ffff:".
    static CStringUtf8 stripMappedPrefix(const CStringUtf8& text);
    // 1 for a numeric IPv4 address, 2 for a numeric IPv6 address, 0 otherwise.
    static std::int32_t addressKind(const CStringUtf8& text);

    // The hardware address ("AA:BB:CC:DD:EE:FF") of the first interface, in the system's
    // order, that is not a loopback and has one; empty when there is none.
    static CStringUtf8 firstHardwareAddress();
};

}  // namespace kel::base::net
