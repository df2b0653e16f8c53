/*
 * Keeps the settings of one listener and moves them between the wire, an XML configuration element
 * and a log text. Both ways in, read and configure, end in normalize, so the socket, protocol, TLS
 * and frame settings hold listed values afterwards. Certificate contents travel on the wire while
 * their file paths stay local; a written configuration has it the other way round.
 */
#include "protocol/records/ServerListener.h"

#include <initializer_list>

#include "base/config/Configurator.h"
#include "base/xml/Xml.h"
#include "protocol/records/FieldIo.h"

namespace Zevaz {

using kel::base::CStringUtf8;
using kel::base::xml::CXmlElem;
using kel::base::xml::CXmlWriter;
using namespace rec;

namespace {

const char* const kSimple = "Simple";
const char* const kBinary = "Binary";
const char* const kTlsDefault = "TLSv1";
const char* const kAnyAddress = "::";

// One field list serves write, read and size, which pass different io objects, so the three cannot
// drift apart. The order is the wire format, and certFile and caFile are not part of it.
template <class R, class IO>
void listenerFields(R& r, IO& io) {
    io.text(r.channel);
    io.text(r.address);
    io.u32(r.port);
    io.text(r.listenAddress);
    io.u32(r.listenPort);
    io.text(r.socket);
    io.text(r.protocol);
    io.text(r.sslVersion);
    io.text(r.frameType);
    io.text(r.certData);
    io.text(r.caData);
}

// Leaves a listed value alone and replaces any other with the fallback, without reporting it.
void keepIfListed(CStringUtf8& value, std::initializer_list<const char*> allowed,
                  const char* fallback) {
    for (const char* v : allowed) {
        if (value == CStringUtf8(v))
            return;
    }
    value = fallback;
}

CStringUtf8 optionalText(const CXmlElem& e, const char* name, const CStringUtf8& absent) {
    return e.hasAttribute(name) ? kel::base::xml::xmlNodeText(e.attribute(name)) : absent;
}

std::uint32_t portOf(const CXmlElem& e, const char* name) {
    return kel::base::xml::xmlNodeText(e.attribute(name)).toUInt32(10);
}

}  // namespace

CListenerInfo::CListenerInfo() {
    reset();
}

void CListenerInfo::write(COutStream& out) const {
    CFieldWriter io{out};
    listenerFields(*this, io);
}

void CListenerInfo::read(CInStream& in) {
    CFieldReader io{in};
    listenerFields(*this, io);
    // The sender may have used a name that is not listed here; it is replaced before other code
    // sees it.
    normalize();
}

std::uint32_t CListenerInfo::size() const {
    CFieldSizer io;
    listenerFields(*this, io);
    return io.total;
}

CStringUtf8 CListenerInfo::toString() const {
    CDump d("CListenerInfo( channel=");
    d.text(channel).lit(", socket=").text(socket).lit(", protocol=").text(protocol);
    d.lit(", ssl-version=").text(sslVersion).lit(", frame-type=").text(frameType);
    d.lit(", address=").text(address).lit(", port=").u32(port);
    d.lit(", listen-address=").text(listenAddress).lit(", listen-port=").u32(listenPort);
    // Shows only whether the data is present, which keeps certificate and key text out of the
    // logs.
    d.lit(", cert-data=").lit(certData.isEmpty() ? "No " : "Yes");
    d.lit(", ca-data=").lit(caData.isEmpty() ? "No " : "Yes");
    return d.take();
}

// An unlisted name falls back to the plain default: a socket of "TCP" becomes "Simple", and an
// unlisted frame type becomes empty.
void CListenerInfo::normalize() {
    keepIfListed(socket, {"Simple", "SSL"}, kSimple);
    keepIfListed(protocol, {"Binary", "XML", "JSON"}, kBinary);
    keepIfListed(sslVersion, {"TLSv1", "TLSv1_2", "SSLv23"}, kTlsDefault);
    keepIfListed(frameType, {"", "ws"}, "");
}

// Assigns every field, also for absent attributes, so an object that is configured again keeps
// nothing from its earlier settings.
void CListenerInfo::configure(const CXmlElem& e) {
    const CStringUtf8 empty;
    channel = optionalText(e, "channel", empty);
    address = optionalText(e, "address", empty);
    port = portOf(e, "port");
    listenAddress = optionalText(e, "listen-address", CStringUtf8(kAnyAddress));
    // Falls back to port, which therefore has to be read first: port 9000 without listen-port
    // listens on 9000.
    listenPort = e.hasAttribute("listen-port") ? portOf(e, "listen-port") : port;
    socket = kel::base::xml::xmlNodeText(e.attribute("socket-type"));
    protocol = kel::base::xml::xmlNodeText(e.attribute("protocol-type"));
    sslVersion = optionalText(e, "ssl-version", CStringUtf8(kTlsDefault));
    frameType = optionalText(e, "frame-type", empty);
    // pem-file wins if both attributes are present. The path lands in certFile either way, and
    // writeConfig writes it as cert-file.
    const char* certAttribute = e.hasAttribute("pem-file")    ? "pem-file"
                                : e.hasAttribute("cert-file") ? "cert-file"
                                                              : nullptr;
    if (certAttribute) {
        certFile = kel::base::xml::xmlNodeText(e.attribute(certAttribute));
        // The content is loaded right here, so a later change of the file is not seen until the
        // next configure.
        certData = kel::base::config::loadFileToString(certFile);
    } else {
        certFile.clear();
        certData.clear();
    }
    if (e.hasAttribute("ca-file")) {
        caFile = kel::base::xml::xmlNodeText(e.attribute("ca-file"));
        caData = kel::base::config::loadFileToString(caFile);
    } else {
        caFile.clear();
        caData.clear();
    }
    normalize();
}

void CListenerInfo::reset() {
    channel.clear();
    address.clear();
    port = 0;
    listenAddress.clear();
    listenPort = 0;
    socket = kSimple;
    protocol = kBinary;
    sslVersion = kTlsDefault;
    frameType.clear();
    certData.clear();
    caData.clear();
    certFile.clear();
    caFile.clear();
}

// Leaves out what configure would fill in by itself, such as a listen port equal to port or the
// address "::". The two functions have to agree on these defaults, or a written configuration
// would read back differently.
void CListenerInfo::writeConfig(CXmlWriter& w) {
    if (!channel.isEmpty())
        w.writeAttribute("channel", channel);
    if (!address.isEmpty())
        w.writeAttribute("address", address);
    w.writeAttribute("port", CStringUtf8::fromUInt32(port));
    if (listenAddress != CStringUtf8(kAnyAddress))
        w.writeAttribute("listen-address", listenAddress);
    if (listenPort != port)
        w.writeAttribute("listen-port", CStringUtf8::fromUInt32(listenPort));
    w.writeAttribute("socket-type", socket);
    w.writeAttribute("protocol-type", protocol);
    if (!frameType.isEmpty())
        w.writeAttribute("frame-type", frameType);
    if (sslVersion != CStringUtf8(kTlsDefault))
        w.writeAttribute("ssl-version", sslVersion);
    // Only the paths: the certificate and key texts never go into a written configuration.
    if (!certFile.isEmpty())
        w.writeAttribute("cert-file", certFile);
    if (!caFile.isEmpty())
        w.writeAttribute("ca-file", caFile);
}

// Compares the file paths too. They do not travel on the wire, so a listener configured from files
// differs from the copy that a fresh object reads.
bool CListenerInfo::operator==(const CListenerInfo& o) const {
    return channel == o.channel && address == o.address && port == o.port &&
           listenAddress == o.listenAddress && listenPort == o.listenPort && socket == o.socket &&
           protocol == o.protocol && sslVersion == o.sslVersion && frameType == o.frameType &&
           certData == o.certData && caData == o.caData && certFile == o.certFile &&
           caFile == o.caFile;
}

}  // namespace Zevaz
