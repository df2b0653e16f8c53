// The registry of open dialogs: repairs of inconsistent registrations and their log lines.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dialogs/registry/ZevazDialogsHolder.h"
#include "tests/support/LogCapture.h"

namespace vztest::registry {

using Zevaz::gui::CZevazDialogsHolder;
using Zevaz::gui::IZevazDialog;

// A dialog without a window that records what the registry does to it. The call list is optional
// and can be shared by several dialogs, which makes the order between them visible.
class Dialog : public IZevazDialog {
public:
    kel::base::CStringUtf8 getDialogType() const override { return "/dialog"; }
    void bringToForeground() override { ++raised; }
    void setAdditionalSpaceHidden(bool hidden) override {
        if (calls)
            calls->push_back({this, hidden});
    }
    int raised = 0;
    std::vector<std::pair<const IZevazDialog*, bool>>* calls = nullptr;
};

// Joins the keys in the registry's own order, so comparing the text checks order as well as
// content.
std::string keysOf(const CZevazDialogsHolder& holder) {
    std::string keys;
    for (const auto& [key, dialog] : holder.dialogs())
        keys += std::string(key.c_str()) + ";";
    return keys;
}

TEST(DialogsRegistry, RegistrationsAreRepairedAndLogged) {
    Dialog a;
    Dialog b;
    CZevazDialogsHolder holder;
    {
        vztest::LogCapture log;
        holder.registerZevazDialog(&a, "5");
        holder.registerZevazDialog(&a, "5");
        EXPECT_EQ(log.count("duplicate registration attempt!"), 1);
        EXPECT_EQ(keysOf(holder), "5;");
    }
    {
        vztest::LogCapture log;
        // The later dialog wins the key. The entry of a is replaced, so a is no longer registered
        // at all.
        holder.registerZevazDialog(&b, "5");
        EXPECT_EQ(log.count("another dialog with the same ID exists!!!"), 1);
        EXPECT_EQ(holder.findZevazDialog("5", false), &b);
    }
    {
        vztest::LogCapture log;
        // A dialog has one entry at most: registering it under "6" removes "5".
        holder.registerZevazDialog(&b, "6");
        EXPECT_EQ(log.count("the Ptr already registered with another ID!!!"), 1);
        EXPECT_EQ(keysOf(holder), "6;");
    }
    holder.registerZevazDialog(&a, "10");
    holder.registerZevazDialog(&a, "9");  // moves a from "10"
    // "10" is free again since a moved to "9", so this moves b there from "6". As bytes "10" comes
    // before "9", because '1' is less than '9'.
    holder.registerZevazDialog(&b, "10");
    EXPECT_EQ(keysOf(holder), "10;9;");  // byte order

    {
        vztest::LogCapture log;
        // a is registered under "9", so the key "7" finds nothing and the entry is looked up by
        // pointer instead. The log line names the key that was asked for.
        holder.unregisterZevazDialog(&a, "7", 0);
        EXPECT_EQ(log.count("found by Ptr!!!"), 1);
        EXPECT_EQ(log.count(", ID: 7, type: "), 1);
        EXPECT_EQ(keysOf(holder), "10;");
    }
    holder.unregisterZevazDialog(&a, "10", 0);  // b holds "10": its entry stays
    EXPECT_EQ(keysOf(holder), "10;");
    holder.unregisterZevazDialog(&b, "10", 0);
    EXPECT_EQ(keysOf(holder), "");

    holder.registerZevazDialog(&a, "1");
    EXPECT_EQ(holder.findZevazDialog("9", true), nullptr);
    // True as the second argument also raises the dialog found. A miss raises nothing, so the
    // count is 1.
    EXPECT_EQ(holder.findZevazDialog("1", true), &a);
    EXPECT_EQ(a.raised, 1);
    {
        vztest::LogCapture log;
        // An unknown old key is only logged; no entry is made for the new one.
        holder.changeZevazDialogId("2", "3");
        EXPECT_EQ(log.count("changeZevazDialogId: 2 - not found!"), 1);
    }
    holder.changeZevazDialogId("1", "3");
    EXPECT_EQ(keysOf(holder), "3;");
    EXPECT_EQ(Zevaz::gui::intToTextP(42), "42_p");
}

TEST(DialogsRegistry, AdditionalSpaceIsSetOnEveryDialogInKeyOrder) {
    std::vector<std::pair<const IZevazDialog*, bool>> calls;
    Dialog a;
    Dialog b;
    Dialog c;
    for (Dialog* dialog : {&a, &b, &c})
        dialog->calls = &calls;
    CZevazDialogsHolder holder;
    holder.setAdditionalSpaceHiddenForAll(true);  // nothing registered: nothing to do
    EXPECT_TRUE(calls.empty());
    holder.registerZevazDialog(&a, "9");
    holder.registerZevazDialog(&b, "10");
    holder.registerZevazDialog(&c, "/options");
    holder.setAdditionalSpaceHiddenForAll(true);
    holder.setAdditionalSpaceHiddenForAll(false);
    using Calls = std::vector<std::pair<const IZevazDialog*, bool>>;
    // '/' is less than '1' and '1' less than '9', so the order is c, b, a although they were
    // registered as a, b, c. Each call finishes its whole round before the next starts.
    EXPECT_EQ(calls,
              (Calls{{&c, true}, {&b, true}, {&a, true}, {&c, false}, {&b, false}, {&a, false}}));
}

}  // namespace vztest::registry
