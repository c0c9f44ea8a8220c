#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <memory>
#include <thread>

#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace qm::Http {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr const char* kLoopbackHosts = "localhost,127.0.0.0/8,::1";
constexpr long kMaxRedirects = 8;
constexpr int kFirstErrorStatus = 400;
constexpr size_t kMaxBodyBytes = 64 << 20;
constexpr int kStopCheckMilliseconds = 50;

struct Timeouts {
    long connectSeconds = 30;
    long readSeconds = 60;
};

// Until `finished` is set, `response` and `problem` belong to the worker. The completion never leaves the main thread.
struct Transfer {
    std::function<void(const HttpResponse&)> completion;
    HttpResponse response;
    std::string problem;
    std::atomic<bool> finished = false;
    std::jthread worker;
};

struct Client {
    Client() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    Timeouts timeouts;
    bool online = true;
    std::list<Transfer> transfers;  // In the order of sending.
};

Client& client() {
    static Client instance;
    return instance;
}

size_t appendToBody(char* bytes, size_t, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + count > kMaxBodyBytes) return 0;
    body.append(bytes, count);
    return count;
}

std::string hostsWithoutProxy() {
    const char* configured = std::getenv("no_proxy");
    if (!configured) configured = std::getenv("NO_PROXY");
    if (!configured) return kLoopbackHosts;
    // The wildcard counts only when it stands alone.
    return configured == std::string_view("*") ? configured : std::string(kLoopbackHosts) + ',' + configured;
}

void configure(CURL* handle, const HttpRequest& request, Timeouts timeouts, std::string& body) {
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, timeouts.readSeconds);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    }
}

// Like curl_easy_perform, but gives up promptly when asked to stop.
CURLcode runUntilDone(CURL* handle, const std::stop_token& stop) {
    CURLM* driver = curl_multi_init();
    curl_multi_add_handle(driver, handle);
    int running = 0;
    while (curl_multi_perform(driver, &running) == CURLM_OK && running > 0 && !stop.stop_requested()) {
        curl_multi_poll(driver, nullptr, 0, kStopCheckMilliseconds, nullptr);
    }
    int unread = 0;
    const CURLMsg* outcome = curl_multi_info_read(driver, &unread);
    const CURLcode result = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(driver, handle);
    curl_multi_cleanup(driver);
    return result;
}

void perform(Transfer& transfer, const HttpRequest& request, Timeouts timeouts, const std::stop_token& stop) {
    const std::unique_ptr<CURL, void (*)(CURL*)> handle(curl_easy_init(), curl_easy_cleanup);
    configure(handle.get(), request, timeouts, transfer.response.body);
    const CURLcode result = runUntilDone(handle.get(), stop);
    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);
    transfer.response.succeeded = result == CURLE_OK && status < kFirstErrorStatus;
    if (result != CURLE_OK) transfer.problem = curl_easy_strerror(result);
}

// Each finished transfer queues this once. It takes the earliest of them, so the order does not hang on which thread
// was quicker, and only one, so that the director can hold the others back when a completion changes the scene.
void deliverOne() {
    auto& transfers = client().transfers;
    const auto due = std::ranges::find_if(transfers, [](const Transfer& transfer) { return transfer.finished.load(); });
    if (due == transfers.end()) return;
    const auto completion = std::move(due->completion);
    const HttpResponse response = std::move(due->response);
    if (!due->problem.empty()) debugLog("HTTP request \"%s\": %s", response.tag.c_str(), due->problem.c_str());
    transfers.erase(due);
    if (completion) completion(response);
}

void finish(Transfer& transfer) {
    transfer.finished = true;
    Scheduler::runOnMainThread(deliverOne);
}

}  // namespace

void send(HttpRequest request, std::function<void(const HttpResponse&)> completion) {
    Transfer& transfer = client().transfers.emplace_back();
    transfer.completion = std::move(completion);
    transfer.response.tag = request.tag;
    if (!client().online) {
        transfer.problem = "The network is down";
        finish(transfer);
        return;
    }
    transfer.worker =
        std::jthread([&transfer, request = std::move(request), timeouts = client().timeouts](std::stop_token stop) {
            perform(transfer, request, timeouts, stop);
            if (!stop.stop_requested()) finish(transfer);
        });
}

void setTimeouts(int connectSeconds, int readSeconds) {
    client().timeouts = {connectSeconds, readSeconds};
}

std::string escape(std::string_view text) {
    if (text.empty()) return {};
    const std::unique_ptr<char, void (*)(void*)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped ? escaped.get() : "";
}

void setOnline(bool online) {
    client().online = online;
}

void waitUntilIdle() {
    for (Transfer& transfer : client().transfers) {
        if (transfer.worker.joinable()) transfer.worker.join();
    }
}

void shutDown() {
    std::list<Transfer> abandoned;
    abandoned.swap(client().transfers);
    for (Transfer& transfer : abandoned) transfer.worker.request_stop();
}

}  // namespace qm::Http
