/*
 * Hands the text and the key to the Java method of the same name and returns the string it gives.
 */
#include "net/Cryptor_android.h"

#include "net/Java.h"

namespace qm {

std::string Cryptor_android::encryptWithKey(const std::string& text, const std::string& key) {
    return Java::askString("encryptWithKey", text, key);
}

std::string Cryptor_android::decryptWithKey(const std::string& text, const std::string& key) {
    return Java::askString("decryptWithKey", text, key);
}

}  // namespace qm
