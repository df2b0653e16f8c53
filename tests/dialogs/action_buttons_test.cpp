// Action buttons and change-cash buttons of the table window.

#include <gtest/gtest.h>

#include "../skins/skin_fixture.h"
#include "base/text/Exceptions.h"
#include "controls/form/WidgetForm.h"
#include "dialogs/buttons/ActionButtons.h"

namespace {

using kel::base::CStringUtf8;
using namespace Zevaz::gui;

TEST(ActionButtons, ActionsServedAndTheSkinsActionNames) {
    EXPECT_EQ(IActionButton::create(1, nullptr), nullptr);  // widgets only
    vztest::SkinFixture skin;
    skin.writePicture("b.png", 60, 80);
    skin.loadLayout(R"(<skin><rpath src="/"/><f><pos x="0" y="0" w="200" h="100"/>
        <btn_call><pos x="10" y="10" w="60" h="20"/><img src="b.png"/>
          <action type="call"/><action type="check"/><action type="call"/><action/>
        </btn_call></f></skin>)");
    Zevaz::scl::CWidgetForm form;
    form.createTopLevel(nullptr);
    auto button = IActionButton::create(0, nullptr);
    ASSERT_NE(button, nullptr);
    button->addActionName("stale");
    skin.loader().createActionButton(&form, 3, "/f/btn_call", 0, button.get());
    EXPECT_EQ(button->actionNames(), (std::vector<CStringUtf8>{"call", "check"}));
    EXPECT_TRUE(button->hasActionName("check"));
    EXPECT_FALSE(button->hasActionName("stale"));

    button->addActionCode(4);
    button->addActionCode(2);
    button->addActionCode(4);
    EXPECT_EQ(button->actionCodes(), (std::vector<std::int32_t>{4, 2}));
    button->actionButton()->window().setText("Call 20");
    EXPECT_TRUE(button->setAction(2));
    EXPECT_EQ(button->action(), 2);
    CStringUtf8 text;
    button->actionButton()->window().getText(text);
    EXPECT_EQ(text, "Call 20");
    EXPECT_FALSE(button->setAction(7));  // not served: no action, no text
    EXPECT_EQ(button->action(), 0);
    button->actionButton()->window().getText(text);
    EXPECT_TRUE(text.isEmpty());
    button->clearActions();
    EXPECT_TRUE(button->actionCodes().empty());
    EXPECT_TRUE(button->actionNames().empty());
}

TEST(ChangeCashButtons, TypeKeysBothWays) {
    const struct {
        std::int32_t code;
        const char* key;
        bool preFlop;
        bool postFlop;
    } rows[] = {{1, "cbt.min", true, true},   {2, "cbt.bank", true, true},
                {3, "cbt.allin", true, true}, {4, "cbt.bb", true, false},
                {5, "cbt.12", false, true},   {6, "cbt.23", false, true},
                {7, "cbt.34", false, true},   {8, "cbt.percent", false, true}};
    const auto names = changeCashButtonTypeNames();
    EXPECT_EQ(names.size(), 9u);
    EXPECT_EQ(names.at(0), "cbt.none");
    for (const auto& r : rows) {
        EXPECT_EQ(changeCashTypeFromText(r.key), r.code) << r.key;
        EXPECT_EQ(changeCashTypeToText(r.code), r.key) << r.code;
        EXPECT_EQ(names.at(r.code), r.key) << r.code;
        EXPECT_EQ(isValidPreFlopType(r.code), r.preFlop) << r.code;
        EXPECT_EQ(isValidPostFlopType(r.code), r.postFlop) << r.code;
        EXPECT_EQ(isBigBlindType(r.code), r.code == 4) << r.code;
    }
    for (const char* text : {"cbt.none", "cbt.bb ", "CBT.MIN", "", "cbt"})
        EXPECT_EQ(changeCashTypeFromText(text), 0) << text;
    EXPECT_TRUE(changeCashTypeToText(0).isEmpty());
    EXPECT_TRUE(changeCashTypeToText(9).isEmpty());
}

TEST(ChangeCashButtons, StagesAcceptOnlyTheirTypes) {
    EXPECT_EQ(IChangeCashButton::create(1, nullptr), nullptr);
    auto button = IChangeCashButton::create(0, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->preFlopKey(), "cbt.none");
    EXPECT_TRUE(button->isPreFlopMode());

    button->setPreFlopType(4);
    EXPECT_THROW(button->setPreFlopType(5), kel::base::ELogicError);
    EXPECT_EQ(button->preFlopType(), 4);
    button->setPostFlopType(8);
    EXPECT_THROW(button->setPostFlopType(4), kel::base::ELogicError);
    EXPECT_EQ(button->postFlopType(), 8);
    button->setPreFlopKey("anything");  // keys are stored unchecked
    EXPECT_EQ(button->preFlopKey(), "anything");

    button->setPreFlopType(1);
    button->setPostFlopType(6);
    EXPECT_TRUE(button->switchToPostFlop());
    EXPECT_EQ(button->type(), 6);
    EXPECT_FALSE(button->isPreFlopMode());
    EXPECT_FALSE(button->selectType(3));
    EXPECT_EQ(button->type(), 6);
    EXPECT_TRUE(button->selectType(1));
    EXPECT_EQ(button->type(), 1);

    // Type 0 shows no text.
    button->changeCashButton()->window().setText("Pot");
    button->setPreFlopType(0);
    EXPECT_TRUE(button->switchToPreFlop());
    EXPECT_EQ(button->type(), 0);
}

}  // namespace
