// The VIP suit selection: OK only with a suit, the confirmation and a logged-in player; a
// picture click picks its suit; OK keeps the first suit checked.

#include <gtest/gtest.h>

#include "datamodel/session/LobbySessionStore.h"
#include "dialogs/vip/VipStatusSuitSelectionDialog.h"
#include "web_fixture.h"

namespace vztest::vipsuit {

using vztest::OnSkin;
using Dialog = OnSkin<Zevaz::forms::CPlayerVipStatusSuitSelectionDialog>;
using Suit = Zevaz::forms::CPlayerVipStatusSuitSelectionDialog::Suit;

class VipSuitTest : public vztest::NotificationFixture {
protected:
    // Each suit has a picture and a choice of its own, so a click on either can be tested. The
    // pictures share one image file, which means that only the node tells the suits apart.
    VipSuitTest() {
        skin.writePicture("bg.png", 400, 260);
        skin.writePicture("suit.png", 48, 48);
        skin.writePicture("box.png", 18, 36);
        skin.loadLayout(R"(<skin><rpath src="/"/><vip-status-suit-selection><img src="bg.png"/>
            <lbl-info><pos x="0" y="0" w="300" h="20"/></lbl-info>
            <img-clubs><pos x="0" y="30" w="48" h="48"/><img src="suit.png"/></img-clubs>
            <img-diamonds><pos x="50" y="30" w="48" h="48"/><img src="suit.png"/></img-diamonds>
            <img-hearts><pos x="100" y="30" w="48" h="48"/><img src="suit.png"/></img-hearts>
            <img-spades><pos x="150" y="30" w="48" h="48"/><img src="suit.png"/></img-spades>
            <rb-clubs><pos x="0" y="90" w="20" h="20"/><img src="box.png"/></rb-clubs>
            <rb-diamonds><pos x="50" y="90" w="20" h="20"/><img src="box.png"/></rb-diamonds>
            <rb-hearts><pos x="100" y="90" w="20" h="20"/><img src="box.png"/></rb-hearts>
            <rb-spades><pos x="150" y="90" w="20" h="20"/><img src="box.png"/></rb-spades>
            <chk-confirm><pos x="0" y="120" w="200" h="20"/><img src="box.png"/></chk-confirm>
            <btn-ok><pos x="0" y="200" w="80" h="30"/></btn-ok>
            <btn-cancel><pos x="100" y="200" w="80" h="30"/></btn-cancel>
            </vip-status-suit-selection></skin>)");
        skin.loader().setAspectRatio(0);
        pump->resume();
    }
    // Takes back the login that the tests set on the model's session. The model belongs to the
    // base fixture, which is destroyed after this body has run.
    ~VipSuitTest() override { model->session().loggedIn = false; }

    vztest::SkinFixture skin;
};

TEST_F(VipSuitTest, OkNeedsSuitConfirmationAndLogin) {
    Dialog dialog(skin.loader(), model.get(), pump.get());
    dialog.createTopLevel(nullptr);
    // Reads the button anew at each call, so every check sees the state after the latest step.
    auto ok = [&] { return dialog.okButton().window().isEnabled(); };
    EXPECT_FALSE(ok());
    model->session().loggedIn = true;
    dialog.choice(Suit::kSpades).click();
    EXPECT_FALSE(ok());  // not confirmed
    dialog.confirmation().click();
    EXPECT_TRUE(ok());
    model->session().loggedIn = false;
    // Writing the flag directly tells the dialog nothing, so the button is only worked out again
    // on a refresh or a click.
    dialog.refresh();
    EXPECT_FALSE(ok());
    model->session().loggedIn = true;
    dialog.confirmation().click();  // unchecked again
    EXPECT_FALSE(ok());
}

TEST_F(VipSuitTest, APictureClickPicksItsSuitAndOkKeepsTheFirstChecked) {
    model->session().loggedIn = true;
    // On the heap and deleted by hand at the end, so it has to survive onClose.
    auto* dialog = new Dialog(skin.loader(), model.get(), pump.get());
    dialog->createTopLevel(nullptr);
    // The handler is called directly with the picture's address, by which the dialog finds the
    // suit; no mouse event is involved.
    dialog->onStaticClicked(&dialog->picture(Suit::kHearts));
    EXPECT_TRUE(dialog->choice(Suit::kHearts).isChecked());
    EXPECT_EQ(dialog->chosenSuit(), Suit::kHearts);
    dialog->confirmation().click();
    EXPECT_TRUE(dialog->okButton().window().isEnabled());
    // Nothing makes the choices exclusive: the first in suit order counts.
    dialog->choice(Suit::kDiamonds).click();
    // Hearts is still checked as well. Diamonds comes before it in suit order, so it wins, not
    // because it was clicked last.
    EXPECT_EQ(dialog->chosenSuit(), Suit::kDiamonds);
    Suit confirmed = Suit::kNoSuit;
    // Closing with 1 keeps the chosen suit, which is why confirmedSuit is read only afterwards. It
    // gives diamonds, the same suit as chosenSuit.
    dialog->onClose(1);
    confirmed = dialog->confirmedSuit();
    EXPECT_EQ(confirmed, Suit::kDiamonds);
    delete dialog;
}

}  // namespace vztest::vipsuit
