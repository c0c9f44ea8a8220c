// HTTP off the main thread. A completion comes on the main thread between frames, exactly once.
//
// The method tells the two kinds of transfer apart. A post is the game's conversation with its server: it goes on the
// wire at once, whatever else is under way, so its time-outs mean what they say, and it follows no redirect, so what it
// carries reaches the address it was given or nobody. A get is a download: at most `kDownloadsAtOnce` run together and
// the others wait in the order of sending. A download follows redirects over http and https only, and carries no body,
// cookie or credential to where it is sent.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace qm {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::string body;  // Posts only.
    std::string tag;
    // A longer answer fails the transfer as soon as it shows to be longer, so that no host can fill the memory.
    std::size_t mostBodyBytes = std::size_t{64} << 20;
};

struct HttpResponse {
    std::string tag;
    bool succeeded = false;  // An error status is a failure, and so is a redirect that was not followed.
    int status = 0;
    std::string body;
};

namespace Http {
inline constexpr int kDownloadsAtOnce = 4;

void send(HttpRequest request, std::function<void(const HttpResponse&)> completion);
void setTimeouts(int connectSeconds, int readSeconds);  // For transfers sent later; they count from the start.
std::string escape(std::string_view text);              // For use inside an address.

// The host's side.
void setOnline(bool online);  // Offline, every request fails at once.
void waitUntilIdle();         // Until every completion is queued for the next frame, in the order of sending.
void shutDown();              // Abandons what is under way and what waits.
}  // namespace Http

}  // namespace qm
