// HTTP on the loopback interface, served from threads of its own for as long as the listener lives.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace server {

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::string location;  // of a redirect
};

class HttpListener {
public:
    using GetHandler = std::function<HttpReply(const std::string& path)>;
    using PostHandler = std::function<HttpReply(const std::string& path, const std::string& body)>;

    // Port 0 takes any free one. Throws PortTaken.
    HttpListener(int port, GetHandler get, PostHandler post);
    ~HttpListener();

    int port() const { return boundPort; }

private:
    class Service;
    std::unique_ptr<Service> service;
    int boundPort = 0;
};

}  // namespace server
