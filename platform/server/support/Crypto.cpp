#include "server/support/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace server {
namespace {

constexpr int kKeySize = 16;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr int kDigestSize = 32;
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

const unsigned char* in(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* out(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

void check(bool succeeded) {
    if (!succeeded) throw std::runtime_error("OpenSSL failed");
}

std::string randomBytes(int count) {
    std::string bytes(count, '\0');
    check(RAND_bytes(out(bytes), count) == 1);
    return bytes;
}

std::string toHex(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) hex += {kDigits[byte >> 4], kDigits[byte & 15]};
    return hex;
}

std::string toBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(out(text), in(bytes), static_cast<int>(bytes.size())));
    while (text.ends_with('=')) text.pop_back();
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
    std::string bytes;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char digit : text) {
        const std::size_t value = kBase64Digits.find(digit);
        if (value == std::string_view::npos) return std::nullopt;
        bits = bits << 6 | static_cast<unsigned>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    return bytes;
}

// One pass of AES-GCM, in either direction.
class Gcm {
public:
    Gcm(std::string_view key, std::string_view nonce, bool enciphering) {
        check(context && EVP_CipherInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, in(key), in(nonce), enciphering));
    }

    std::string convert(std::string_view text) {
        std::string result(text.size(), '\0');
        int size = 0;
        check(text.empty() ||
              EVP_CipherUpdate(context.get(), out(result), &size, in(text), static_cast<int>(text.size())));
        return result;
    }

    std::string makeTag() {
        std::string tag(kTagSize, '\0');
        check(finish() && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()));
        return tag;
    }

    bool matchesTag(std::string tag) {
        return EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) && finish();
    }

private:
    bool finish() {
        unsigned char rest[EVP_MAX_BLOCK_LENGTH];
        int size = 0;
        return EVP_CipherFinal_ex(context.get(), rest, &size) == 1;
    }

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

}  // namespace

PayloadKey::PayloadKey(std::string_view hexDigits) {
    if (hexDigits.size() != 2 * kKeySize || hexDigits.find_first_not_of("0123456789abcdefABCDEF") != hexDigits.npos) {
        throw std::runtime_error("The payload key must be 32 hexadecimal digits.");
    }
    for (std::size_t i = 0; i < hexDigits.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hexDigits.substr(i, 2)), nullptr, 16));
    }
}

std::string PayloadKey::encipher(std::string_view plain) const {
    std::string sealed = randomBytes(kNonceSize);
    Gcm gcm(bytes, sealed, true);
    sealed += gcm.convert(plain);
    sealed += gcm.makeTag();
    return toBase64(sealed);
}

std::optional<std::string> PayloadKey::decipher(std::string_view wire) const {
    const std::optional<std::string> sealed = fromBase64(wire);
    if (!sealed || sealed->size() < kNonceSize + kTagSize) return std::nullopt;
    const std::size_t tagStart = sealed->size() - kTagSize;
    Gcm gcm(bytes, sealed->substr(0, kNonceSize), false);
    std::string plain = gcm.convert(sealed->substr(kNonceSize, tagStart - kNonceSize));
    if (!gcm.matchesTag(sealed->substr(tagStart))) return std::nullopt;
    return plain;
}

std::string PayloadKey::sign(std::string_view text) const {
    std::string digest(kDigestSize, '\0');
    check(HMAC(EVP_sha256(), bytes.data(), kKeySize, in(text), text.size(), out(digest), nullptr));
    return toHex(digest);
}

std::string randomHex(int byteCount) {
    return toHex(randomBytes(byteCount));
}

std::string sha256Hex(std::string_view text) {
    std::string digest(kDigestSize, '\0');
    check(EVP_Digest(text.data(), text.size(), out(digest), nullptr, EVP_sha256(), nullptr));
    return toHex(digest);
}

std::string stretchPassword(std::string_view password, std::string_view salt, int rounds) {
    std::string digest(kDigestSize, '\0');
    check(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), in(salt), static_cast<int>(salt.size()),
                            rounds, EVP_sha256(), kDigestSize, out(digest)));
    return toHex(digest);
}

bool sameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
