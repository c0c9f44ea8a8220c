/*
 * Points the descriptor of standard error at a temporary file and keeps a duplicate of the old one
 * to restore.
 */
#include "support/StandardError.h"

#include <unistd.h>

StandardError::StandardError() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
    // Text buffered earlier still goes to the old destination.
    std::fflush(stderr);
    if (file_) ::dup2(::fileno(file_), STDERR_FILENO);
}

StandardError::~StandardError() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    if (file_) std::fclose(file_);
}

std::string StandardError::written() const {
    std::fflush(stderr);
    std::string text;
    if (!file_) return text;
    char block[4096];
    // pread leaves the file offset alone, which the writers share.
    for (off_t at = 0; const ssize_t count = ::pread(::fileno(file_), block, sizeof block, at); at += count) {
        if (count < 0) break;
        text.append(block, count);
    }
    return text;
}
