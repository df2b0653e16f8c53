#pragma once

#include <cstdint>

#include "base/config/Configurable.h"
#include "base/text/StringUtf8.h"
#include "protocol/serialization/ISerializable.h"

namespace Zevaz {

// One network listener of a server: where it listens, transport, encoding, framing and
// certificates. The file paths stay local; the file contents travel.
class CListenerInfo : public ISerializable, public kel::base::config::IConfigurable {
public:
    CListenerInfo();

    void write(COutStream& out) const override;
    // Reads the fields and normalises the kinds.
    void read(CInStream& in) override;
    std::uint32_t size() const override;
    // Tells only whether certificate and CA texts are present, never their content.
    kel::base::CStringUtf8 toString() const override;

    void configure(const kel::base::xml::CXmlElem& element) override;
    void reset() override;
    void writeConfig(kel::base::xml::CXmlWriter& writer) override;

    // Kind values outside their lists become the defaults.
    void normalize();
    // Every TLS method value, the "TLSv1" default included, asks for TLS 1.2 or later: older
    // protocol versions are never offered.
    static const char* minimumTlsVersion() { return "TLSv1.2"; }

    bool operator==(const CListenerInfo& o) const;

    kel::base::CStringUtf8 channel;
    kel::base::CStringUtf8 address;
    std::uint32_t port = 0;
    kel::base::CStringUtf8 listenAddress;
    std::uint32_t listenPort = 0;
    kel::base::CStringUtf8 socket;
    kel::base::CStringUtf8 protocol;
    kel::base::CStringUtf8 sslVersion;
    kel::base::CStringUtf8 frameType;
    kel::base::CStringUtf8 certData;
    kel::base::CStringUtf8 caData;
    kel::base::CStringUtf8 certFile;
    kel::base::CStringUtf8 caFile;
};

}  // namespace Zevaz
