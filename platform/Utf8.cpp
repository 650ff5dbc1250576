/*
 * Reads UTF-8 one character at a time: FirstCharacter checks the sequence at the front and returns
 * its code point and byte count, and the three public functions decode, count or cut using that
 * same count. Any byte that does not start a well-formed sequence gives U+FFFD with a length of
 * one, so every step advances at least one byte and all three functions agree on where characters
 * begin.
 */
#include "platform/Utf8.h"

namespace platform {

namespace {

// The defaults make each bare return {} a one-byte replacement character.
struct Character {
    char32_t CodePoint = kReplacementCharacter;
    std::size_t Bytes = 1;
};

// The character at the start of a non-empty text. The range of the second byte is what rules
// out overlong forms (E0, F0), surrogates (ED) and values beyond U+10FFFF (F4); C0, C1 and F5
// to FF never lead.
Character FirstCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    // Example: C3 A9 gives value 0x03 from the lead byte, then (0x03 << 6) | 0x29 = U+00E9.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    // A sequence cut short by the end of the text replaces only its lead byte, so each remaining
    // byte is read as a character of its own.
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        const unsigned char low = i == 1 ? secondLow : 0x80;
        const unsigned char high = i == 1 ? secondHigh : 0xBF;
        if (next < low || next > high) {
            return {};
        }
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codePoints;
    // A text never holds more characters than bytes, so this single reservation is always enough.
    codePoints.reserve(text.size());
    while (!text.empty()) {
        const Character c = FirstCharacter(text);
        codePoints.push_back(c.CodePoint);
        text.remove_prefix(c.Bytes);
    }
    return codePoints;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        text.remove_prefix(FirstCharacter(text).Bytes);
        ++count;
    }
    return count;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxCharacters) {
    std::size_t end = 0;
    // Example: "\xC3\xA9!" with maxCharacters 1 ends at byte 2 and returns only the two-byte
    // character.
    for (std::size_t count = 0; end < text.size() && count < maxCharacters; ++count) {
        end += FirstCharacter(text.substr(end)).Bytes;
    }
    return text.substr(0, end);
}

}  // namespace platform
