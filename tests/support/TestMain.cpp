// The main of every test program. Programs that link the game library go through the same
// protocol set-up as the client before any test runs, and know the built-in names of the
// enumerations as the client does from its start (a room's configuration names game types).

#include <gtest/gtest.h>

#ifdef VZ_TEST_SET_UP_PROTOCOL
#include "config/converters/EnumConverters.h"
#include "game/catalogue/ProtocolSetup.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifdef VZ_TEST_SET_UP_PROTOCOL
    Zevaz::setUpProtocol();
    initEnumConverters();
#endif
    return RUN_ALL_TESTS();
}
