#include <gtest/gtest.h>

#include <string>

#include "base/system/Base64.h"
#include "base/system/DateTime.h"
#include "base/text/Exceptions.h"
#include "services/crypto/LaunchToken.h"
#include "services/crypto/TextCipher.h"

using kel::base::CStringUtf8;
using Zevaz::cc::CTextCipher;

namespace {

// Taking two ciphers lets a test prove that separately built objects share a key. Failures come
// back as marker texts, so an empty optional is never dereferenced and the comparison shows which
// step failed.
std::string roundTrip(const CTextCipher& from, const CTextCipher& to, const char* text) {
    const auto bytes = from.encrypt(text);
    if (!bytes) {
        return "<encrypt failed>";
    }
    const auto back = to.decrypt(bytes->data(), bytes->size());
    return back ? *back : "<decrypt failed>";
}

TEST(TextCipherTest, RoundTripsAndBuiltInPassPhrasesAreChosenByNullOrEmpty) {
    const CTextCipher nulls(nullptr, nullptr);
    const CTextCipher empties("", "");
    const CTextCipher custom("alice", "Vostra Zevaz");
    const CTextCipher blank(" ", " ");
    ASSERT_TRUE(nulls.isReady());

    const std::string longText(5000, 'x');  // far beyond any fixed working buffer
    for (const char* text : {"2026-12-13 10:00:00", "", "Zeváz ♠ password", longText.c_str()}) {
        // The label is cut to 20 bytes so that the 5000-character case does not flood a failure
        // message.
        SCOPED_TRACE(std::string(text).substr(0, 20));
        EXPECT_EQ(roundTrip(nulls, empties, text), text);
        EXPECT_EQ(roundTrip(empties, nulls, text), text);
        EXPECT_EQ(roundTrip(custom, custom, text), text);
    }
    // A one-character blank pass phrase is not the built-in one.
    EXPECT_NE(*nulls.encrypt("abc"), *blank.encrypt("abc"));
}

TEST(TextCipherTest, OutputIsDeterministicPaddedAndNeverReadUnderAnotherKey) {
    const CTextCipher a("alice", "Vostra Zevaz");
    // Equal text under an equal key must give equal bytes, so nothing random may enter the output.
    EXPECT_EQ(*a.encrypt("secret"), *a.encrypt("secret"));
    EXPECT_EQ(a.encrypt("")->size(), 16u);                  // one block of padding
    EXPECT_EQ(a.encrypt("0123456789abcdef")->size(), 32u);  // a full block gets another
    const auto bytes = a.encrypt("secret password");
    // Letter case and a trailing space count as part of the pass phrase.
    for (const char* nick : {"bob", "Alice", "alice "}) {
        const CTextCipher other(nick, "Vostra Zevaz");
        const auto back = other.decrypt(bytes->data(), bytes->size());
        // Decrypting with the wrong key can by chance end in valid padding, so both a failure and
        // some other text are accepted.
        EXPECT_TRUE(!back || *back != "secret password") << nick;
    }
    // Damaged or truncated bytes never decipher to the text.
    std::string damaged = *bytes;
    // XOR with a nonzero value is certain to change the byte.
    damaged.back() = static_cast<char>(damaged.back() ^ 0x5A);
    const auto fromDamaged = a.decrypt(damaged.data(), damaged.size());
    EXPECT_TRUE(!fromDamaged || *fromDamaged != "secret password");
    // The 15-character text fills one 16-byte block. The 15 bytes left here are not a whole block,
    // so decryption must fail outright.
    EXPECT_FALSE(a.decrypt(bytes->data(), bytes->size() - 1));
}

TEST(TextCipherTest, ReKeyingWithNullLeavesTheCipherUnready) {
    CTextCipher cipher;
    // Null means something else here than in the constructor: it does not select the built-in
    // phrase, and the cipher stays unready after deriveKey.
    cipher.setKeyPassPhrase(nullptr);
    cipher.deriveKey();
    EXPECT_FALSE(cipher.isReady());
    EXPECT_FALSE(cipher.encrypt("x"));
    cipher.setKeyPassPhrase("k");
    cipher.setSaltPassPhrase("s");
    // The setters are followed by deriveKey, which makes the cipher ready again after the failed
    // attempt. The result must match a cipher constructed with the same phrases.
    cipher.deriveKey();
    EXPECT_TRUE(cipher.isReady());
    const CTextCipher fresh("k", "s");
    EXPECT_EQ(*cipher.encrypt("x"), *fresh.encrypt("x"));
}

TEST(LaunchTokenTest, ValidForSixHundredSecondsOnly) {
    const CStringUtf8 now = "2026-12-13 12:00:00";
    struct Case {
        std::int32_t ageSeconds;
        bool valid;
    } cases[] = {{0, true}, {1, true}, {600, true}, {601, false}, {-1, false}, {86400, false}};
    for (const Case& c : cases) {
        // The token is dated back by the age. At 600 seconds it was made at 11:50:00 and is still
        // valid; at 601 it is one second too old. An age of -1 puts it at 12:00:01, in the future,
        // which is refused too.
        const CStringUtf8 made = Zevaz::addSecondsToDateTime(now, -c.ageSeconds);
        EXPECT_EQ(Zevaz::cc::isLaunchTokenValid(Zevaz::cc::makeLaunchToken(made), now), c.valid)
            << c.ageSeconds;
    }
    EXPECT_TRUE(Zevaz::cc::isLaunchTokenValid(Zevaz::cc::makeLaunchToken()));
}

TEST(LaunchTokenTest, DamagedForeignOrMalformedTokensAreInvalid) {
    const CStringUtf8 now = "2026-12-13 12:00:00";
    const CStringUtf8 token = Zevaz::cc::makeLaunchToken(now);
    CStringUtf8 flipped = token;
    const_cast<char*>(flipped.c_str())[2] = token.c_str()[2] == 'A' ? 'B' : 'A';

    const CTextCipher foreign("someone", "else");
    const auto foreignBytes = foreign.encrypt(now.c_str());
    const CTextCipher builtIn;
    const auto shortBytes = builtIn.encrypt("2026-12-13 12:00");
    // This text has 19 characters, as many as a full time, so its length alone can't rule it out.
    // The one before it has 16 and lacks the seconds.
    const auto garbageBytes = builtIn.encrypt("not a time at all!!");

    for (const CStringUtf8& bad :
         {CStringUtf8(), flipped, CStringUtf8("!!!!"), now,
          CStringUtf8(kel::base::base64Encode(foreignBytes->data(), foreignBytes->size()).c_str()),
          CStringUtf8(kel::base::base64Encode(shortBytes->data(), shortBytes->size()).c_str()),
          CStringUtf8(
              kel::base::base64Encode(garbageBytes->data(), garbageBytes->size()).c_str())}) {
        EXPECT_FALSE(Zevaz::cc::isLaunchTokenValid(bad, now)) << bad.c_str();
    }
}

TEST(LaunchTokenTest, CheckFindsTheTokenArgumentOrStartsTheLoader) {
    const std::string valid = "-s=" + std::string(Zevaz::cc::makeLaunchToken().c_str());
    int starts = 0;
    CStringUtf8 started;
    auto starter = [&](const CStringUtf8& program) {
        ++starts;
        started = program;
        return true;
    };
    // The valid token comes last, after a bad one and an upper-case switch, so the search must go
    // on past arguments that don't qualify.
    const char* withToken[] = {"client", "-s=bad", "-S=x", valid.c_str()};
    EXPECT_TRUE(Zevaz::cc::checkLaunchToken(4, withToken, false, nullptr, starter));
    // substr(3) removes "-s=", which leaves a valid token behind an upper-case switch. It is
    // refused, so the switch is case-sensitive.
    const std::string upper = "-S=" + valid.substr(3);
    const char* upperArgs[] = {"client", upper.c_str()};
    EXPECT_FALSE(Zevaz::cc::checkLaunchToken(2, upperArgs, true, nullptr, starter));
    const char* empty[] = {"client", "-s="};
    EXPECT_FALSE(Zevaz::cc::checkLaunchToken(2, empty, true, nullptr, starter));
    EXPECT_EQ(starts, 0);  // noLoader never starts anything

    // Starting the loader succeeds, yet the result is still false because this process has no
    // valid token of its own.
    EXPECT_FALSE(Zevaz::cc::checkLaunchToken(2, empty, false, nullptr, starter));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(started.endsWith("/Loader"));

    auto failing = [](const CStringUtf8&) { return false; };
    // A loader that can't be started raises an exception instead of returning false.
    EXPECT_THROW(Zevaz::cc::checkLaunchToken(2, empty, false, nullptr, failing),
                 kel::base::EIncorrectVersionError);
}

}  // namespace
