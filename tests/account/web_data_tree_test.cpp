// The natural order of a web data tree's child names and its lookups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/web/WebDataTree.h"

namespace {

using kel::base::CStringUtf8;
using Zevaz::cc::CWebDataTree;

std::vector<std::string> namesOf(const CWebDataTree& tree) {
    std::vector<std::string> names;
    for (const auto& child : tree.children())
        names.emplace_back(child.first.c_str());
    return names;
}

TEST(WebDataTreeOrder, NamesSortByTheirNaturalKey) {
    const struct {
        const char* a;
        const char* b;
        bool less;
    } cases[] = {
        {"2", "10", true},
        {"10", "9", false},
        {"007", "7", false},
        {"7", "007", false},  // the same child
        {"4294967295", "5", false},
        {"5", "4294967296", true},
        {"", "0", true},
        {"", "a", true},
        {"0", "", false},
        {"1", "abc", true},
        {"abc", "b", true},
        {"ab", "abc", true},
        {"abc", "abc", false},
        {"9", "1a", true},
        {"10", "1a", true},
        {"1a", "9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        EXPECT_EQ(CWebDataTree::naturalKeyLess(c.a, c.b), c.less);
    }
}

TEST(WebDataTreeOrder, ChildrenComeInNaturalOrderAndFindNeverInserts) {
    CWebDataTree tree;
    for (const char* name : {"10", "9", "2", "abc", "", "b", "4294967296", "1a"})
        tree.child(name);
    EXPECT_EQ(namesOf(tree),
              (std::vector<std::string>{"", "2", "9", "10", "1a", "4294967296", "abc", "b"}));
    tree.child("7").setValue("seven");
    EXPECT_EQ(tree.child("007").value(), "seven");
    EXPECT_EQ(tree.children().size(), 9u);
    EXPECT_EQ(tree.find("missing"), tree.children().end());
    EXPECT_EQ(tree.find("07")->second.value(), "seven");
    EXPECT_EQ(tree.children().size(), 9u);
}

}  // namespace
