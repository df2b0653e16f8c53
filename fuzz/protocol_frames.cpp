// Arbitrary bytes through the framing and the message reader.
//
// Input: the first byte picks how many bytes the socket hands over per call (0 = all it has);
// the rest is the byte stream of a connection. The same bytes are also restored directly as one
// message body. Every message that comes out is dumped, measured, written and cloned.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "base/logging/LoggingManager.h"
#include "base/text/Exceptions.h"
#include "game/catalogue/CatalogueGameKinds.h"
#include "protocol/catalogue/Catalogue.h"
#include "protocol/messages/Distiler.h"
#include "tests/protocol/scripted_socket.h"
#include "tests/protocol/test_messages.h"

namespace {

using namespace Zevaz;

const CMessageFactory& fuzzFactory() {
    static CMessageFactory* factory = [] {
        // Dropped frames are logged; nothing needs to see that here.
        kel::base::logging::CLoggingManager::instance().configureFromText(
            "<logging appenders=\"\" level=\"none\"/>");
        // The whole protocol, plus the test types above its ids.
        catalogue::CFieldKindRegistry kinds;
        kinds.addBuiltInKinds();
        addGameFieldKinds(kinds);
        static CMessageFactory f;
        catalogue::registerCatalogue(f, kinds);
        vztest::registerTestTypes(f);
        return &f;
    }();
    return *factory;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// What a message that was read must always allow; any failure here is a fault.
void exercise(const CMessage& message) try {
    const std::uint32_t size = message.size();
    COutStream out;
    message.write(out);
    if (out.size() != size)
        fail("size() differs from the bytes written");
    (void)message.shortText();
    (void)message.toString();
    auto copy = message.clone();
    COutStream again;
    copy->write(again);
    if (again.bytes() != out.bytes())
        fail("a clone writes other bytes");
    // Written bytes read back to the same message.
    CInStream in(out.data(), out.size());
    auto back = fuzzFactory().restore(nullptr, in);
    if (!in.atEnd() || back->size() != size)
        fail("written bytes do not read back");
} catch (const kel::base::EException& e) {
    std::fprintf(stderr, "%s\n", e.what());
    fail("a message that was read cannot be dumped, written or cloned");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t chunk = data[0] == 0 ? static_cast<std::size_t>(-1) : data[0];
    const std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);

    // The stream as a connection delivers it.
    {
        vztest::CScriptedSocket socket;
        socket.input = stream;
        socket.recvChunk = chunk;
        CRawDistiler distiler(fuzzFactory());
        for (std::size_t calls = 0; calls < 4 * stream.size() + 8; ++calls) {
            try {
                auto message = distiler.readMessage(socket, nullptr);
                if (message)
                    exercise(*message);
                else if (socket.exhausted())
                    break;
            } catch (const EFrameOutOfStep&) {
                break;  // the connection would be closed here
            } catch (const kel::base::EException&) {
                distiler.resetRead();  // frame dropped, go on with the next
            }
        }
    }

    // The stream as one body.
    try {
        CInStream in(stream);
        auto message = fuzzFactory().restore(nullptr, in);
        exercise(*message);
    } catch (const kel::base::EException&) {
    }
    return 0;
}
