#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace qm::Http {
namespace {

constexpr const char* kProtocols = "http,https";
constexpr const char* kLoopbackHosts = "localhost,127.0.0.0/8,::1";
constexpr long kMaxRedirects = 8;
constexpr long kFirstGoodStatus = 200;
constexpr long kFirstRedirectStatus = 300;
constexpr long kFirstErrorStatus = 400;
constexpr int kIdleWaitMilliseconds = 1000;  // A new request or a stop wakes the worker sooner.

struct Timeouts {
    long connectSeconds = 30;
    long readSeconds = 60;
};

// Until `finished` is set, `response` and `problem` belong to the worker. The completion never leaves the main thread.
struct Transfer {
    std::function<void(const HttpResponse&)> completion;
    HttpResponse response;
    std::string problem;
    std::size_t mostBodyBytes = 0;
    bool isTooLong = false;  // Its answer went beyond that.
    std::atomic<bool> finished = false;
};

struct Job {
    HttpRequest request;
    Timeouts timeouts;
    Transfer* transfer = nullptr;
};

// A job on the wire. The handle reads the body from here, as it does not copy it.
struct Running {
    Job job;
    std::unique_ptr<CURL, void (*)(CURL*)> handle{nullptr, curl_easy_cleanup};
};

bool isPost(const HttpRequest& request) {
    return request.method == HttpRequest::Method::Post;
}

size_t appendToBody(char* bytes, size_t, size_t count, void* target) {
    const Job& job = static_cast<Running*>(target)->job;
    std::string& body = job.transfer->response.body;
    if (body.size() + count > job.request.mostBodyBytes) {
        job.transfer->isTooLong = true;
        return 0;
    }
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

void configureRedirects(CURL* handle, const HttpRequest& request) {
    // A post carries the login token, so a redirect to another address is the end of it, never a second post.
    if (isPost(request)) {
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
        return;
    }
    // Picture services redirect. Without a cookie store or CURLOPT_UNRESTRICTED_AUTH, nothing but the address goes on.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
}

void configure(Running& running) {
    CURL* handle = running.handle.get();
    const HttpRequest& request = running.job.request;
    curl_easy_setopt(handle, CURLOPT_PRIVATE, &running);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kProtocols);
    configureRedirects(handle, request);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, hostsWithoutProxy().c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, running.job.timeouts.connectSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, running.job.timeouts.readSeconds);
    // A length that is given up front is refused before any of the body comes.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.mostBodyBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &running);
    if (isPost(request)) {
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    }
}

void describeOutcome(Transfer& transfer, CURLcode result, long status) {
    HttpResponse& response = transfer.response;
    response.status = static_cast<int>(status);
    response.succeeded = result == CURLE_OK && status >= kFirstGoodStatus && status < kFirstRedirectStatus;
    if (result == CURLE_FILESIZE_EXCEEDED) transfer.isTooLong = true;
    if (transfer.isTooLong) response.body.clear();
    if (result != CURLE_OK) {
        transfer.problem = curl_easy_strerror(result);
    } else if (status >= kFirstRedirectStatus && status < kFirstErrorStatus) {
        transfer.problem = "A redirect that is not followed";
    }
}

// Each finished transfer queues this once. It takes the earliest of them, so the order does not hang on which transfer
// was quicker, and only one, so that the director can hold the others back when a completion changes the scene.
void deliverOne();

// One thread drives every transfer through one multi handle. Posts start as soon as they are sent; downloads take
// turns, and a download's time-outs count from its turn.
class Worker {
public:
    Worker() : multi_(curl_multi_init()), thread_([this](std::stop_token stop) { run(stop); }) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // What runs is dropped and what waits is forgotten. The transfers themselves outlive the worker.
    ~Worker() {
        thread_.request_stop();
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void add(Job job) {
        {
            const std::lock_guard lock(mutex_);
            (isPost(job.request) ? posts_ : downloads_).push_back(std::move(job));
            ++unfinished_;
        }
        curl_multi_wakeup(multi_);
    }

    void waitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return unfinished_ == 0; });
    }

private:
    void run(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            int active = 0;
            curl_multi_perform(multi_, &active);
            concludeFinished();
            if (!startWaiting()) curl_multi_poll(multi_, nullptr, 0, kIdleWaitMilliseconds, nullptr);
        }
        for (Running& running : running_) curl_multi_remove_handle(multi_, running.handle.get());
        running_.clear();
    }

    std::vector<Job> takeStartable() {
        std::vector<Job> startable;
        const std::lock_guard lock(mutex_);
        std::ranges::move(posts_, std::back_inserter(startable));
        posts_.clear();
        while (!downloads_.empty() && downloadsRunning_ < kDownloadsAtOnce) {
            startable.push_back(std::move(downloads_.front()));
            downloads_.pop_front();
            ++downloadsRunning_;
        }
        return startable;
    }

    bool startWaiting() {
        std::vector<Job> startable = takeStartable();
        for (Job& job : startable) start(std::move(job));
        return !startable.empty();
    }

    void start(Job job) {
        Running& running = running_.emplace_back(std::move(job));
        running.handle.reset(curl_easy_init());
        if (running.handle) configure(running);
        if (!running.handle || curl_multi_add_handle(multi_, running.handle.get()) != CURLM_OK) {
            conclude(running, CURLE_FAILED_INIT);
        }
    }

    void concludeFinished() {
        int unread = 0;
        while (const CURLMsg* message = curl_multi_info_read(multi_, &unread)) {
            if (message->msg != CURLMSG_DONE) continue;
            Running* running = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &running);
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi_, message->easy_handle);
            conclude(*running, result);
        }
    }

    void conclude(Running& running, CURLcode result) {
        long status = 0;
        if (running.handle) curl_easy_getinfo(running.handle.get(), CURLINFO_RESPONSE_CODE, &status);
        Transfer& transfer = *running.job.transfer;
        describeOutcome(transfer, result, status);
        const bool wasDownload = !isPost(running.job.request);
        running_.remove_if([&running](const Running& each) { return &each == &running; });
        transfer.finished = true;
        Scheduler::runOnMainThread(deliverOne);
        const std::lock_guard lock(mutex_);
        if (wasDownload) --downloadsRunning_;
        if (--unfinished_ == 0) idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Job> posts_;      // Waiting for the worker to notice them.
    std::deque<Job> downloads_;  // Waiting for their turn, in the order of sending.
    int downloadsRunning_ = 0;
    int unfinished_ = 0;
    std::list<Running> running_;  // The worker's own.
    CURLM* multi_;
    std::jthread thread_;  // Last: it starts once everything above exists.
};

struct Client {
    Client() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    Timeouts timeouts;
    bool online = true;
    std::list<Transfer> transfers;   // In the order of sending.
    std::unique_ptr<Worker> worker;  // Started by the first transfer; goes before the transfers it works on.
};

Client& client() {
    static Client instance;
    return instance;
}

void deliverOne() {
    auto& transfers = client().transfers;
    const auto due = std::ranges::find_if(transfers, [](const Transfer& transfer) { return transfer.finished.load(); });
    if (due == transfers.end()) return;
    const auto completion = std::move(due->completion);
    const HttpResponse response = std::move(due->response);
    if (due->isTooLong) {
        errorLog("HTTP request %s: the answer is longer than %zu bytes", quoted(response.tag).c_str(),
                 due->mostBodyBytes);
    } else if (!due->problem.empty()) {
        debugLog("HTTP request \"%s\": %s", response.tag.c_str(), due->problem.c_str());
    }
    transfers.erase(due);
    if (completion) completion(response);
}

}  // namespace

void send(HttpRequest request, std::function<void(const HttpResponse&)> completion) {
    Client& state = client();
    Transfer& transfer = state.transfers.emplace_back();
    transfer.completion = std::move(completion);
    transfer.response.tag = request.tag;
    transfer.mostBodyBytes = request.mostBodyBytes;
    if (!state.online) {
        transfer.problem = "The network is down";
        transfer.finished = true;
        Scheduler::runOnMainThread(deliverOne);
        return;
    }
    if (!state.worker) state.worker = std::make_unique<Worker>();
    state.worker->add({std::move(request), state.timeouts, &transfer});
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
    if (client().worker) client().worker->waitUntilIdle();
}

void shutDown() {
    client().worker.reset();
    client().transfers.clear();
}

}  // namespace qm::Http
