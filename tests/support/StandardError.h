// Catches whatever is written to standard error while it lives, from any thread and by any library, so that a test can
// tell what reached it besides the game's own log.
#pragma once

#include <cstdio>
#include <string>

class StandardError {
public:
    StandardError();
    StandardError(const StandardError&) = delete;
    StandardError& operator=(const StandardError&) = delete;
    ~StandardError();  // Standard error goes where it went before.

    std::string written() const;  // So far.

private:
    std::FILE* file_;
    int saved_;
};
