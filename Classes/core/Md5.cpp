/*
 * Hashes a text with OpenSSL and spells the digest out in hexadecimal.
 */
#include "core/Md5.h"

#include <openssl/evp.h>

namespace qm {

std::string md5(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);

    constexpr const char* kDigits = "0123456789abcdef";
    std::string hex;
    // The high four bits come first, so byte 10 becomes "0a".
    for (unsigned i = 0; i < length; ++i) hex += {kDigits[digest[i] >> 4], kDigits[digest[i] & 15]};
    return hex;
}

}  // namespace qm
