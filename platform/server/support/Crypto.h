// The payload cipher, signatures, and the hashing of passwords and tokens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The secret that the server shares with the app.
class PayloadKey {
public:
    // Throws unless given 32 hexadecimal digits.
    explicit PayloadKey(std::string_view hexDigits);

    // AES-128-GCM, written as URL-safe Base64 without padding of nonce, cipher text and tag.
    std::string encipher(std::string_view plain) const;
    std::optional<std::string> decipher(std::string_view wire) const;

    // HMAC-SHA256 in lower-case hexadecimal.
    std::string sign(std::string_view text) const;

private:
    std::string bytes;
};

std::string randomHex(int byteCount);
std::string sha256Hex(std::string_view text);
std::string stretchPassword(std::string_view password, std::string_view salt, int rounds);

// Takes as long for a near miss as for a far one.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace server
