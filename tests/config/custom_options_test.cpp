/*
 * Checks how custom options are read from XML, looked up by name with or without a skin, copied,
 * reset and written back. Each test parses the same XML and configures a fresh object from it, so
 * no state passes between tests. A lookup with a skin tries the options of that skin first and
 * falls back to the top level.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/text/Exceptions.h"
#include "config/rules/CustomOptionsConfig.h"
#include "rules_test_support.h"

using kel::base::CStringUtf8;
using vztest::LogCapture;
using vztest::str;
using vztest::XmlDoc;

namespace Zevaz {
namespace {

// The odd entries each drive a check: two options named A, one empty value, one missing name, two
// skins that are both mobile once lowered, a blank skin name and one with a leading space.
const char* const kOptions = R"(<custom-options>
  <option name="A" value="top-a" use-in-client="true" endpoint="web" extra=""/>
  <option name="B" value="top-b"/>
  <option name="Empty" value=""/>
  <option value="nameless"/>
  <option name="A" value="second-a" endpoint="other" tag="x"/>
  <option name="Num" value="12" limit="-7"/>
  <skin name="Mobile">
    <option name="A" value="mobile-a" use-in-client="true"/>
    <option name="M" value="mobile-only"/>
  </skin>
  <skin name="   "><option name="A" value="blank"/></skin>
  <skin name="mobile"><option name="A" value="second-mobile"/></skin>
  <skin name=" Tablet"><option name="A" value="tablet-a"/></skin>
  <unknown-node/>
</custom-options>)";

TEST(CustomOptionsConfig, ValuesAttributesAndNumbers) {
    XmlDoc doc(kOptions);
    CCustomOptionsConfig options;
    LogCapture log;
    options.configure(doc.root());
    EXPECT_EQ(log.count("CCustomOptionsConfig::configure.Unknown node:unknown-node"), 1);

    // The four kept are A, B, the second A and Num: a repeated name stays in the list although
    // lookups stop at the first.
    ASSERT_EQ(options.options().size(), 4u);  // empty value and missing name dropped
    EXPECT_EQ(str(options.value(CStringUtf8("A"))), "top-a");  // first of a name
    EXPECT_EQ(str(options.value(CStringUtf8("Empty"))), "");
    EXPECT_TRUE(options.options()[0].useInClient);
    EXPECT_FALSE(options.options()[1].useInClient);
    EXPECT_TRUE(options.options()[1].attributes.empty());
    // Only the first option of a name is looked at, and empty attributes are not kept.
    EXPECT_EQ(str(options.attribute(CStringUtf8("A"), CStringUtf8("endpoint"))), "web");
    EXPECT_EQ(str(options.attribute(CStringUtf8("A"), CStringUtf8("tag"))), "");
    EXPECT_EQ(str(options.attribute(CStringUtf8("A"), CStringUtf8("extra"))), "");

    EXPECT_EQ(options.intValue(CStringUtf8("Num"), 5), 12);
    EXPECT_EQ(options.intValue(CStringUtf8("Missing"), 5), 5);
    EXPECT_EQ(options.intAttribute(CStringUtf8("Num"), CStringUtf8("limit"), 0), -7);
    // The default 5 stands in for a missing option only. B exists with text that is no number, so
    // it throws instead of returning 5.
    EXPECT_THROW(options.intValue(CStringUtf8("B"), 5), kel::base::EConversionException);
}

TEST(CustomOptionsConfig, SkinsInheritTopLevelOptions) {
    XmlDoc doc(kOptions);
    CCustomOptionsConfig options;
    options.configure(doc.root());

    struct Case {
        const char* option;
        const char* skin;
        const char* value;
    };
    // The second skin called mobile does not replace the first, so second-mobile is not an answer
    // here. M shows that an empty skin means the top level, which has no M.
    const Case cases[] = {
        {"A", "mobile", "mobile-a"},    // the skin's own option
        {"A", "MOBILE", "mobile-a"},    // skin names compare lowered
        {"A", " mobile ", "mobile-a"},  // and trimmed
        {"B", "mobile", "top-b"},       // inherited
        {"M", "mobile", "mobile-only"},
        {"M", "", ""},
        {"A", "default", "top-a"},
        {"A", "Default", "top-a"},
        {"A", "unknown", "top-a"},
        {"A", "tablet", "top-a"},  // configured with a blank in its key: never chosen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str(options.value(CStringUtf8(c.option), CStringUtf8(c.skin))), c.value)
            << c.option << " / '" << c.skin << "'";
    }

    std::set<CStringUtf8> names;
    options.skinNames(names);
    ASSERT_EQ(names.size(), 2u);  // "mobile" once, " tablet"; the blank skin is ignored
    EXPECT_EQ(names.count(CStringUtf8("mobile")), 1u);
    EXPECT_EQ(names.count(CStringUtf8(" tablet")), 1u);

    // Client options of a skin: its own first, then the inherited ones, only use-in-client.
    kel::base::xml::CXmlWriter writer;
    options.writeClientOptions(writer, CStringUtf8("Mobile"));
    const std::string client = str(writer.output());
    EXPECT_NE(client.find("mobile-a"), std::string::npos) << client;
    // top-a is a client option too, so its absence proves that the skin's own A hides the
    // inherited one.
    EXPECT_EQ(client.find("top-a"), std::string::npos) << client;
    EXPECT_EQ(client.find("use-in-client"), std::string::npos) << client;

    // writeConfig writes the top level only.
    kel::base::xml::CXmlWriter all;
    all.writeStartElement(CStringUtf8("custom-options"));
    options.writeConfig(all);
    all.writeEndElement();
    XmlDoc written(str(all.output()));
    CCustomOptionsConfig copy;
    copy.configure(written.root());
    EXPECT_EQ(copy.options().size(), 4u);
    EXPECT_EQ(str(copy.attribute(CStringUtf8("A"), CStringUtf8("endpoint"))), "web");
    // The original answers mobile-a for this; the copy read back has no skins and falls back to
    // the top level.
    EXPECT_EQ(str(copy.value(CStringUtf8("A"), CStringUtf8("mobile"))), "top-a");
}

TEST(CustomOptionsConfig, CopiesShareSkinsAndResetKeepsThem) {
    XmlDoc doc(kOptions);
    CCustomOptionsConfig options;
    options.configure(doc.root());
    // The copy is taken before the reset and keeps its own top-level options, while the reset
    // object loses them but still answers for its skins.
    CCustomOptionsConfig copy = options;
    options.reset();
    EXPECT_TRUE(options.options().empty());
    EXPECT_EQ(str(options.value(CStringUtf8("A"), CStringUtf8("mobile"))), "mobile-a");
    EXPECT_EQ(str(copy.value(CStringUtf8("B"))), "top-b");
}

}  // namespace
}  // namespace Zevaz
