/*
 * Converts between UTF-8 and code points. Decoding never fails: bytes that form no valid character
 * become replacement characters, and reading goes on after them.
 */
#include "engine/text/Utf8.h"

#include <bit>
#include <optional>

namespace qm {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

std::size_t encodedLength(char32_t character) {
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
}

std::optional<char32_t> firstCharacter(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // The leading one bits give the length: none for ASCII, two to four for longer forms, and a
    // single one marks a continuation byte, which cannot start a character.
    const std::size_t length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || length > bytes.size()) return std::nullopt;

    char32_t character = lead & (0x7F >> length);
    for (const char byte : bytes.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        character = character << 6 | (byte & 0x3F);
    }
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    // The length check refuses overlong forms: C0 80 yields 0, which needs one byte, not two. It
    // also lets decodeUtf8 advance by encodedLength.
    if (surrogate || character > 0x10FFFF || encodedLength(character) != length) return std::nullopt;
    return character;
}

}  // namespace

std::u32string decodeUtf8(std::string_view bytes) {
    std::u32string characters;
    while (!bytes.empty()) {
        const auto character = firstCharacter(bytes);
        characters += character.value_or(kReplacement);
        // After a failure only one byte is skipped, so a valid character right behind a broken one
        // survives.
        bytes.remove_prefix(character ? encodedLength(*character) : 1);
    }
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    constexpr unsigned char kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string bytes;
    for (const char32_t character : characters) {
        std::size_t following = encodedLength(character) - 1;
        // For U+20AC two bytes follow: the lead is E0 | 2 = E2, then come 82 and AC.
        bytes += static_cast<char>(kLeadMarks[following] | character >> 6 * following);
        while (following-- > 0) bytes += static_cast<char>(0x80 | (character >> 6 * following & 0x3F));
    }
    return bytes;
}

}  // namespace qm
