#pragma once

// UTF-8 text as characters. A well-formed sequence follows RFC 3629: no overlong forms, no
// surrogates (U+D800 to U+DFFF), nothing above U+10FFFF. Every byte that does not start a
// well-formed sequence is a character of its own and decodes to U+FFFD, so "\xC0\x80" is two
// characters and a sequence cut short at the end of the text is one character per byte. Decoding,
// counting and cutting follow this one rule, so a name cut to n characters draws as n glyphs.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code points of the text, one per character.
std::u32string DecodeUtf8(std::string_view text);

// The number of characters: DecodeUtf8(text).size() without building it.
std::size_t Utf8Length(std::string_view text);

// The longest prefix of at most maxCharacters characters; it never ends inside a well-formed
// sequence.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxCharacters);

}  // namespace platform
