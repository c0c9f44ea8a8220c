#include "server/support/HttpListener.h"

#include <httplib.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <thread>

#include "server/GameServer.h"

namespace server {
namespace {

constexpr char kHost[] = "127.0.0.1";
constexpr char kAnyPath[] = "/.{0,100}";  // bounded, because matching recurses once per character
constexpr std::size_t kMaxBodySize = 256 * 1024;
constexpr int kWorkerCount = 6;
constexpr int kBacklog = 128;  // a ranking screen asks for many pictures at once

void respond(httplib::Response& response, const std::function<HttpReply()>& makeReply) {
    HttpReply reply{.status = 500};
    try {
        reply = makeReply();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "game server: %s\n", error.what());
    }
    response.status = reply.status;
    if (!reply.location.empty()) response.set_header("Location", reply.location);
    response.set_content(reply.body, reply.contentType);
}

// The library's own form parser gives up at 8 KB, so the body is read here.
HttpReply readAndPost(const httplib::Request& request, const httplib::ContentReader& read,
                      const HttpListener::PostHandler& post) {
    if (request.is_multipart_form_data()) return {.status = 415};
    std::string body;
    bool oversized = request.get_header_value<std::uint64_t>("Content-Length") > kMaxBodySize;
    const bool complete = read([&](const char* data, std::size_t size) {
        oversized = oversized || body.size() + size > kMaxBodySize;
        if (!oversized) body.append(data, size);
        return !oversized;
    });
    if (!complete) return {.status = oversized ? 413 : 400};
    return post(request.path, body);
}

}  // namespace

// Serves one request per connection and knows the open ones: the library alone would wait out each idle connection
// before it stops.
class HttpListener::Service : public httplib::Server {
public:
    void start() {
        ::listen(svr_sock_, kBacklog);
        acceptor = std::thread([this] { listen_after_bind(); });
        while (!is_running()) std::this_thread::yield();  // stop() has no effect before that
    }

    ~Service() override {
        if (!acceptor.joinable()) return;
        stop();
        hangUp();
        acceptor.join();
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        const auto serve = [this](httplib::Stream& stream) {
            bool closed = false;
            return process_request(stream, true, closed, nullptr);
        };
        const bool served = admit(socket) && httplib::detail::process_client_socket(socket, read_timeout_sec_, 0,
                                                                                    write_timeout_sec_, 0, serve);
        const std::lock_guard lock(mutex);
        connections.erase(socket);
        ::close(socket);
        return served;
    }

    bool admit(socket_t socket) {
        const std::lock_guard lock(mutex);
        connections.insert(socket);
        return !stopping;
    }

    void hangUp() {
        const std::lock_guard lock(mutex);
        stopping = true;
        for (const socket_t socket : connections) ::shutdown(socket, SHUT_RDWR);
    }

    std::thread acceptor;
    std::mutex mutex;
    std::set<socket_t> connections;
    bool stopping = false;
};

HttpListener::HttpListener(int port, GetHandler get, PostHandler post) : service(std::make_unique<Service>()) {
    service->new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
    service->set_payload_max_length(kMaxBodySize).set_tcp_nodelay(true);
    // The library's default, SO_REUSEPORT, would let two servers share the port and split the requests between them.
    service->set_socket_options([](socket_t socket) {
        const int on = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    service->Get(kAnyPath, [get](const httplib::Request& request, httplib::Response& response) {
        respond(response, [&] { return get(request.path); });
    });
    service->Post(kAnyPath, [post](const httplib::Request& request, httplib::Response& response,
                                        const httplib::ContentReader& read) {
        respond(response, [&] { return readAndPost(request, read, post); });
    });

    boundPort = port == 0 ? service->bind_to_any_port(kHost) : service->bind_to_port(kHost, port) ? port : -1;
    if (boundPort < 0) {
        throw PortTaken("The game server cannot listen on " + std::string(kHost) + ":" + std::to_string(port) +
                        ": the port is taken. Is Quillmarsh running already?");
    }
    service->start();
}

HttpListener::~HttpListener() = default;

}  // namespace server
