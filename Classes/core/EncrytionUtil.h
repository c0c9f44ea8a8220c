// Scrambles the keys and values of the settings store with a pass phrase. Each function changes the text in place and
// returns 0, or leaves it alone and returns something else.
#pragma once

#include <string>

namespace qm {

class EncrytionUtil {
public:
    // The current form: two letters from 'a' to 'p' for each byte.
    static int XORM_ENCRYPT_SP(std::string& text, const char* passPhrase);
    static int XORM_DECRYPT_SP(std::string& text, const char* passPhrase);

    // The older form keeps the length and is its own inverse. `last` is included.
    static int XORM(std::string& text, int first, int last, const char* passPhrase);
    static int Encryt_v1(std::string& text, const char* passPhrase);
    static int Decrpt_v1(std::string& text, const char* passPhrase);
};

}  // namespace qm
