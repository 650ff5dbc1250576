#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/Utf8.h"

namespace platform {
namespace {

// Decoding, counting and cutting must agree on every input: the count is the number of decoded
// code points, and the prefix of n characters decodes to the first n of them (so it never cuts a
// well-formed sequence, which would turn its character into replacements).
TEST(Utf8, DecodeCountAndPrefixFollowOneRule) {
    constexpr char32_t R = kReplacementCharacter;
    const struct {
        const char* name;
        std::string bytes;
        std::u32string characters;
    } rows[] = {
        {"empty", "", U""},
        {"ASCII", "Liquid", U"Liquid"},
        {"embedded NUL", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
        {"Cyrillic", "Жидкость", U"Жидкость"},
        {"three-byte", "\xE2\x82\xAC", U"\u20AC"},
        {"smallest three-byte", "\xE0\xA0\x80", U"\u0800"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"largest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"overlong C0 80", "\xC0\x80", {R, R}},
        {"overlong E0 80 80", "\xE0\x80\x80", {R, R, R}},
        {"surrogate ED A0 80", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF F4 90 80 80", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"never a lead byte F5, FF", "\xF5\xFF", {R, R}},
        {"lone continuation bytes", "a\x80\xBFz", {U'a', R, R, U'z'}},
        {"bad second byte", "\xD0Z", {R, U'Z'}},
        {"two-byte cut at the end", "A\xD0", {U'A', R}},
        {"three-byte cut at the end", "\xE2\x82", {R, R}},
        {"four-byte cut at the end", "x\xF0\x9F\x98", {U'x', R, R, R}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeUtf8(row.bytes), row.characters);
        EXPECT_EQ(Utf8Length(row.bytes), row.characters.size());
        for (std::size_t n = 0; n <= row.characters.size() + 1; ++n) {
            const std::string_view prefix = Utf8Prefix(row.bytes, n);
            EXPECT_EQ(prefix.data(), row.bytes.data());
            EXPECT_EQ(DecodeUtf8(prefix), row.characters.substr(0, n)) << "prefix of " << n;
        }
        EXPECT_EQ(Utf8Prefix(row.bytes, row.characters.size()).size(), row.bytes.size());
    }
}

}  // namespace
}  // namespace platform
