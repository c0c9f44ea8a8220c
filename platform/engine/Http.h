// HTTP off the main thread. A completion comes on the main thread between frames, exactly once.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qm {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::string body;
    std::string tag;
};

struct HttpResponse {
    std::string tag;
    bool succeeded = false;  // An error status is a failure.
    int status = 0;
    std::string body;
};

namespace Http {
void send(HttpRequest request, std::function<void(const HttpResponse&)> completion);
void setTimeouts(int connectSeconds, int readSeconds);
std::string escape(std::string_view text);  // For use inside an address.

// The host's side.
void setOnline(bool online);  // Offline, every request fails at once.
void waitUntilIdle();         // Until every completion is queued for the next frame, in the order of sending.
void shutDown();              // Abandons what is under way.
}  // namespace Http

}  // namespace qm
