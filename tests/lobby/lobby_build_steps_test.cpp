// The build steps every lobby window takes alike from its skin.

#include <gtest/gtest.h>

#include <QWidget>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>

#include "../skins/skin_fixture.h"
#include "controls/richedit/RichEdit.h"
#include "controls/window/WidgetWindow.h"
#include "lobby/shared/LobbyBuildSteps.h"

namespace {

using Zevaz::forms::createLobbyChatBox;
using Zevaz::forms::readSkinColours;

// A colour is taken from its node's "color" text only; a node, an attribute or a text the skin
// lacks leaves the colour as it was, and one colour's lack does not stop the next.
TEST(LobbyBuildSteps, SkinColoursTakeTheNodesColourTextsAndKeepTheirValuesOtherwise) {
    vztest::SkinFixture skin;
    skin.loadLayout(R"(<skin><lobby>
        <green color="#00FF00"/><red color="#80FF0000"/><empty color=""/><none/>
        </lobby></skin>)");
    constexpr std::uint32_t kKept = 0x12345678u;
    struct Case {
        const char* path;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"/green", 0xFF00FF00u},  // alpha 255 when the text has none
        {"/red", 0x800000FFu},    // red in the low byte, alpha 128 on top
        {"/empty", kKept},       {"/none", kKept}, {"/missing", kKept},
    };
    std::uint32_t colours[std::size(cases)];
    for (std::uint32_t& colour : colours)
        colour = kKept;
    readSkinColours(skin.loader(), "/lobby",
                    {{cases[0].path, &colours[0]},
                     {cases[1].path, &colours[1]},
                     {cases[2].path, &colours[2]},
                     {cases[3].path, &colours[3]},
                     {cases[4].path, &colours[4]}});
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(colours[i], cases[i].expected) << cases[i].path;
}

// The chat's box is read only where the skin lays it out; a skin without it builds no box and
// says so.
TEST(LobbyBuildSteps, TheChatBoxIsReadOnlyWhereTheSkinHasIt) {
    vztest::SkinFixture skin;
    skin.loadLayout(R"(<skin><lobby>
        <chatwindow><pos x="10" y="10" w="200" h="60"/></chatwindow>
        </lobby></skin>)");
    // The window owns its widget.
    Zevaz::scl::CWidgetWindow lobby;
    lobby.setObject(new QWidget(), 0);
    for (const bool present : {true, false}) {
        std::unique_ptr<Zevaz::scl::IRichEdit> box = Zevaz::scl::IRichEdit::create(0, nullptr);
        const char* path = present ? "/lobby/chatwindow" : "/lobby/no-chat";
        EXPECT_EQ(createLobbyChatBox(skin.loader(), &lobby, path, *box), present) << path;
        auto* window = dynamic_cast<Zevaz::scl::IWindow*>(box.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->isCreated(), present) << path;
        if (present)
            EXPECT_TRUE(box->isReadOnly());
    }
}

// Every caption among the tournament's information statics has its text key; values and the
// background have none, and the extended lobby's share leaves out the knockout's pair only.
TEST(LobbyBuildSteps, EveryTournamentInfoCaptionHasItsKey) {
    using namespace Zevaz::forms;
    for (const char* path : kTournamentInfoStatics) {
        const bool caption = std::strstr(path, "_caption") != nullptr;
        EXPECT_EQ(tournamentInfoCaptionKey(path) != nullptr, caption) << path;
    }
    for (std::size_t i = kPlainTournamentInfoStaticCount; i < kTournamentInfoStaticCount; ++i)
        EXPECT_NE(std::strstr(kTournamentInfoStatics[i], "progressive_knockout"), nullptr);
    std::size_t plain = 0;
    for (const char* path : kPlainTournamentInfoStatics) {
        EXPECT_EQ(std::strstr(path, "progressive_knockout"), nullptr) << path;
        ++plain;
    }
    EXPECT_EQ(plain, 17u);
    // The details' labels: every static but the background and the knockout's pair, which
    // stands apart.
    std::size_t labels = 0;
    for (const char* path : kTournamentDetailLabels) {
        EXPECT_EQ(std::strstr(path, "background"), nullptr) << path;
        EXPECT_EQ(std::strstr(path, "progressive_knockout"), nullptr) << path;
        ++labels;
    }
    EXPECT_EQ(labels, 16u);
    for (const char* path : kKnockoutInfoStatics)
        EXPECT_NE(std::strstr(path, "progressive_knockout"), nullptr) << path;
}

}  // namespace
