/*
 * Checks the Base64 encoder and decoder on fixed vectors, refused arguments, malformed text and
 * short buffers, then the string helpers on binary data. Encode and Decode wrap the buffer-based
 * calls so that the tables can compare plain strings. The last test covers a registry lookup for
 * .NET, which runs against an in-memory store put in place of the real registry.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/misc/Base64.h"
#include "platform/win/registry.h"

namespace {

std::string Encode(const std::string& in) {
    // Room for 45 input bytes: 15 groups give 60 characters plus the terminator, and a sixteenth
    // group would need 65.
    char out[64];
    std::memset(out, 0, sizeof out);
    if (!Base64EncodeString(reinterpret_cast<const unsigned char*>(in.data()), out, sizeof out,
                            static_cast<int>(in.size())))
        return "<fail>";
    return out;
}

// A failed decode also returns an empty string, so a caller that must tell the two apart passes
// ok.
std::string Decode(const char* in, bool* ok = nullptr) {
    unsigned char out[64];
    int n = -1;
    bool r = Base64DecodeString(in, out, sizeof out, &n);
    if (ok) *ok = r;
    return std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(r ? n : 0));
}

TEST(Base64, EncodesGroupsWithPadding) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"Secret!1", "U2VjcmV0ITE="},
        {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& c : cases) EXPECT_EQ(Encode(c.in), c.out) << c.in;
}

TEST(Base64, EncodeRefusesBadArgumentsAndShortBuffers) {
    char out[8] = "keep";
    const unsigned char in[] = "abcd";
    EXPECT_FALSE(Base64EncodeString(nullptr, out, sizeof out, 3));
    EXPECT_FALSE(Base64EncodeString(in, nullptr, 8, 3));
    EXPECT_FALSE(Base64EncodeString(in, out, sizeof out, 0));
    EXPECT_FALSE(Base64EncodeString(in, out, sizeof out, -1));
    // 4 bytes need 8 characters plus the terminator.
    EXPECT_FALSE(Base64EncodeString(in, out, sizeof out, 4));
    EXPECT_STREQ(out, "keep");
    char exact[9];
    EXPECT_TRUE(Base64EncodeString(in, exact, sizeof exact, 4));
    EXPECT_STREQ(exact, "YWJjZA==");
}

TEST(Base64, DecodesAsThePartialGroupsAllow) {
    // In "YW*jYWJj" the characters Y (24) and W (22) complete one byte, 24*4 + 22/16 = 97, which
    // is 'a'. The star then closes that group, and "YWJj" adds "abc".
    struct Case { const char* in; const char* out; bool ok; } cases[] = {
        {"YWJj", "abc", true},
        {"YWI=", "ab", true},
        {"YQ==", "a", true},
        {"", "", false},
        {"====", "", false},
        // A character outside the alphabet ends its group; the next group goes on.
        {"YW*jYWJj", "aabc", true},
        {"*WJjYQ==", "a", true},
        // A last group shorter than four characters gives what it completes.
        {"YWJjYW", "abca", true},
        {"YWJjY", "abc", true},
    };
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(Decode(c.in, &ok), c.out) << c.in;
        EXPECT_EQ(ok, c.ok) << c.in;
    }
}

TEST(Base64, DecodeFailsRatherThanOverflow) {
    unsigned char out[2] = {0x11, 0x22};
    int n = -1;
    EXPECT_FALSE(Base64DecodeString("YWJj", out, sizeof out, &n));
    // The group holds three bytes and the buffer two; not even the bytes that would fit are
    // stored, and the count is set to 0.
    EXPECT_EQ(out[0], 0x11);
    EXPECT_EQ(out[1], 0x22);
    EXPECT_EQ(n, 0);
}

TEST(Base64, TextHelpersRoundTripEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    // The lengths leave remainders 1, 2 and 0 modulo 3, so each form of padding occurs.
    for (size_t len : {size_t{1}, size_t{2}, size_t{3}, size_t{100}, all.size()}) {
        std::string back;
        ASSERT_TRUE(Base64DecodeText(Base64EncodeText(all.substr(0, len)), &back));
        EXPECT_EQ(back, all.substr(0, len));
    }
    std::string back = "x";
    // A failed decode empties the target instead of keeping its old content.
    EXPECT_FALSE(Base64DecodeText("", &back));
    EXPECT_TRUE(back.empty());
}

TEST(DotNetCheck, LooksOnlyForTheVersionTwoPolicyKey) {
    qb::registry::SetTestStore({});
    EXPECT_FALSE(IsDotNet20Installed());
    qb::registry::SetTestStore({{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\v4.0",
                                 {{"30319", "30319-30319"}}}});
    EXPECT_FALSE(IsDotNet20Installed());
    qb::registry::SetTestStore({{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\.NETFramework\\policy\\v2.0",
                                 {{"50727", "50727-50727"}}}});
    EXPECT_TRUE(IsDotNet20Installed());
    // The EXPECT checks above do not leave the test when they fail, so the store is removed in
    // that case too.
    qb::registry::ClearTestStore();
}

}  // namespace
