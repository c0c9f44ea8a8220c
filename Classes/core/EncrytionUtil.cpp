/*
 * Scrambles text by exclusive or with a repeating pass phrase, so that the same phrase undoes it.
 * The current form spells each result as two letters and can hold any byte; its reader checks the
 * whole text before changing it. The older form writes results straight back into the text, so it
 * avoids making zero bytes.
 */
#include "core/EncrytionUtil.h"

#include <string_view>

#include "engine/Log.h"

namespace qm {
namespace {

constexpr int kDone = 0;
constexpr int kBadArgument = -1;
constexpr int kMalformed = 1;

unsigned char mix(unsigned char byte, std::string_view phrase, std::size_t position) {
    return byte ^ phrase[position % phrase.size()];
}

constexpr const char* kBasicProblem = "Unable to convert string to object data: basic problem";
constexpr const char* kFormatProblem = "Unable to convert string to object data: format problem";

int malformed(const char* line) {
    debugLog("%s", line);
    return kMalformed;
}

}  // namespace

int EncrytionUtil::XORM_ENCRYPT_SP(std::string& text, const char* passPhrase) {
    const std::string_view phrase = passPhrase;
    if (phrase.empty()) return kBadArgument;

    std::string letters(2 * text.size(), 'a');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = mix(text[i], phrase, i);
        // The high four bits come first: 0x4B becomes "el", as 'e' is 'a' + 4 and 'l' is 'a' + 11.
        letters[2 * i] += byte >> 4;
        letters[2 * i + 1] += byte & 15;
    }
    text = std::move(letters);
    return kDone;
}

int EncrytionUtil::XORM_DECRYPT_SP(std::string& text, const char* passPhrase) {
    const std::string_view phrase = passPhrase;
    if (phrase.empty() || text.empty() || text.size() % 2 != 0) return malformed(kBasicProblem);
    if (text.find_first_not_of("abcdefghijklmnop") != std::string::npos) return malformed(kFormatProblem);

    std::string bytes;
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
        const unsigned char byte = mix((text[2 * i] - 'a') << 4 | (text[2 * i + 1] - 'a'), phrase, i);
        // A zero byte ends the text, and whatever follows it is dropped.
        if (byte == 0) break;
        bytes += static_cast<char>(byte);
    }
    text = std::move(bytes);
    return kDone;
}

// The phrase starts at `first`, so undoing needs the same range. A byte equal to its phrase byte
// is left alone on both passes, so it survives the round trip.
int EncrytionUtil::XORM(std::string& text, int first, int last, const char* passPhrase) {
    const std::string_view phrase = passPhrase;
    if (first < 0 || first > last || last >= std::ssize(text) || phrase.empty()) return kBadArgument;

    for (int i = first; i <= last; ++i) {
        // A byte that would become zero stays, or it would end the text.
        if (const unsigned char byte = mix(text[i], phrase, i - first)) text[i] = static_cast<char>(byte);
    }
    return kDone;
}

int EncrytionUtil::Encryt_v1(std::string& text, const char* passPhrase) {
    // Empty text gives a `last` of -1, so XORM refuses it and it stays empty.
    return XORM(text, 0, static_cast<int>(text.size()) - 1, passPhrase);
}

int EncrytionUtil::Decrpt_v1(std::string& text, const char* passPhrase) {
    return Encryt_v1(text, passPhrase);
}

}  // namespace qm
