// The cipher of requests and answers, which runs in the app's Java part. The result is empty when it fails.
#pragma once

#include <string>

namespace qm {

class Cryptor_android {
public:
    static std::string encryptWithKey(const std::string& text, const std::string& key);
    static std::string decryptWithKey(const std::string& text, const std::string& key);
};

}  // namespace qm
