#include "engine/Http.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "engine/ResourceTest.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

// A server on a loopback address, answering from threads of its own once its handlers are in place.
class Listener {
public:
    ~Listener() { server.stop(); }

    void start(const std::string& host) {
        const int port = server.bind_to_any_port(host);
        ASSERT_GT(port, 0) << host;
        address_ = "http://" + host + ":" + std::to_string(port);
        thread_ = std::jthread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();
    }
    std::string addressOf(const std::string& path) const { return address_ + path; }

    httplib::Server server;

private:
    std::string address_;
    std::jthread thread_;
};

class HttpTest : public ResourceTest {
protected:
    static constexpr std::size_t kLongAnswer = 100'000;

    HttpTest() {
        Http::setTimeouts(15, 30);
        auto& server = here_.server;
        server.Post("/echo", [](const auto& request, auto& response) { response.body = request.body; });
        server.Post("/relay", [this](const auto& request, auto& response) {
            response.set_redirect(elsewhere_.addressOf("/echo"), std::stoi(request.get_param_value("status")));
        });
        server.Get("/hello", [](const auto&, auto& response) { response.body = "hello"; });
        server.Get("/long", [](const auto&, auto& response) { response.body = std::string(kLongAnswer, 'x'); });
        server.Get("/longUntold", [](const auto&, auto& response) {
            response.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                for (int piece = 0; piece < 10; ++piece)
                    sink.write(std::string(kLongAnswer / 10, 'x').data(), kLongAnswer / 10);
                sink.done();
                return true;
            });
        });
        server.Get("/moved", [](const auto&, auto& response) { response.set_redirect("/hello"); });
        server.Get("/away",
                   [this](const auto&, auto& response) { response.set_redirect(elsewhere_.addressOf("/hello")); });
        server.Get("/local", [this](const auto&, auto& response) { response.set_redirect("file://" + pathOf("f")); });
        server.Get("/toFtp", [](const auto&, auto& response) { response.set_redirect("ftp://127.0.0.1/f"); });
        server.Get("/stuck", [this](const auto&, auto&) { released_.wait(); });
        server.Get("/slow", [this](const auto& request, auto& response) { answerSlowly(request, response); });
        here_.start("127.0.0.1");
        // Noted before the answer goes out, so that the caller cannot hear it first.
        elsewhere_.server.Get("/hello", [this](const auto& request, auto& response) {
            noteElsewhere(request);
            response.body = "hello";
        });
        elsewhere_.server.Post("/echo", [this](const auto& request, auto& response) {
            noteElsewhere(request);
            response.body = request.body;
        });
        elsewhere_.start("127.0.0.2");
    }
    ~HttpTest() override {
        Http::shutDown();
        Http::setOnline(true);
        releaseStuckRequests();
    }

    std::string addressOf(const std::string& path) const { return here_.addressOf(path); }
    void releaseStuckRequests() { std::exchange(release_, {}).set_value(); }

    void send(HttpRequest request) {
        if (request.url.starts_with('/')) request.url = addressOf(request.url);
        Http::send(request, [this](const HttpResponse& response) {
            note(response.tag + (response.succeeded ? "=" + response.body : "!" + std::to_string(response.status)));
        });
    }
    std::string answers() {
        Http::waitUntilIdle();
        EXPECT_EQ(happened(), "") << "completions wait for the frame";
        frames(2);
        return happened();
    }
    // What arrives while other transfers still hang, so without waiting for them to end.
    std::string firstAnswers() {
        for (int attempt = 0; attempt < 2000; ++attempt) {
            frames(1);
            if (std::string arrived = happened(); !arrived.empty()) return arrived;
            std::this_thread::sleep_for(10ms);
        }
        return "";
    }

    // Requests that reached the second address since the last call.
    std::string seenElsewhere() {
        const std::lock_guard lock(mutex_);
        return std::exchange(seenElsewhere_, {});
    }
    int mostAtOnce() {
        const std::lock_guard lock(mutex_);
        return mostAtOnce_;
    }

    std::string addressWithCredentials(const std::string& path) const {
        return "http://player:secret@" + addressOf(path).substr(std::string_view("http://").size());
    }

private:
    static constexpr auto kSlowAnswer = 600ms;

    void answerSlowly(const httplib::Request& request, httplib::Response& response) {
        {
            const std::lock_guard lock(mutex_);
            mostAtOnce_ = std::max(mostAtOnce_, ++atOnce_);
        }
        std::this_thread::sleep_for(kSlowAnswer);
        const std::lock_guard lock(mutex_);
        --atOnce_;
        response.body = request.get_param_value("n");
    }
    void noteElsewhere(const httplib::Request& request) {
        const std::lock_guard lock(mutex_);
        seenElsewhere_ += request.method + " " + request.path;
        if (request.has_header("Authorization")) seenElsewhere_ += " with credentials";
        if (!request.body.empty()) seenElsewhere_ += " with a body";
    }

    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future();
    std::mutex mutex_;  // For what the servers' threads note down.
    int atOnce_ = 0;
    int mostAtOnce_ = 0;
    std::string seenElsewhere_;
    Listener here_;
    Listener elsewhere_;
};

TEST_F(HttpTest, EveryRequestCompletesOnceBetweenFramesInTheOrderOfSending) {
    write("f", "private");
    send({HttpRequest::Method::Post, "/echo", "data=" + Http::escape("a b&c"), "post"});
    send({.url = "/moved", .tag = "redirect"});
    send({.url = "/nowhere", .tag = "status"});
    send({.url = "/local", .tag = "toFile"});
    send({.url = "file://" + pathOf("f"), .tag = "file"});
    Http::setOnline(false);
    send({.url = "/hello", .tag = "offline"});
    EXPECT_EQ(answers(), "post=data=a%20b%26c redirect=hello status!404 toFile!302 file!0 offline!0");
}

TEST_F(HttpTest, AnAnswerWaitsWhenTheOneBeforeItChangesTheScene) {
    const Ref<Scene> next = Scene::create();
    const Scene* sceneOfSecondAnswer = nullptr;
    Http::send({.url = addressOf("/stuck")}, [&](const HttpResponse&) { Director::replaceScene(next); });
    Http::setOnline(false);
    Http::send({}, [&](const HttpResponse&) { sceneOfSecondAnswer = Director::runningScene(); });
    releaseStuckRequests();
    answers();
    EXPECT_EQ(sceneOfSecondAnswer, next.get());
}

TEST_F(HttpTest, ASilentServerTimesOutOrIsAbandoned) {
    Http::setTimeouts(1, 1);
    send({.url = "/stuck", .tag = "late"});
    EXPECT_EQ(answers(), "late!0");

    Http::setTimeouts(30, 3600);
    send({.url = "/stuck", .tag = "abandoned"});
    Http::shutDown();
    EXPECT_EQ(answers(), "");
}

// A download that waits for its turn still has the whole of its time-out once it starts.
TEST_F(HttpTest, DownloadsTakeTurnsAndTheirTimeOutsCountFromTheirTurn) {
    Http::setTimeouts(15, 1);
    std::string expected;
    for (int download = 0; download < 2 * Http::kDownloadsAtOnce; ++download) {
        const std::string n = std::to_string(download);
        send({.url = "/slow?n=" + n, .tag = "d" + n});
        expected += (expected.empty() ? "d" : " d") + n + "=" + n;
    }
    EXPECT_EQ(answers(), expected);
    EXPECT_EQ(mostAtOnce(), Http::kDownloadsAtOnce);
}

TEST_F(HttpTest, APostGoesOutWhileDownloadsHangAndWait) {
    for (int download = 0; download < 2 * Http::kDownloadsAtOnce; ++download) send({.url = "/stuck", .tag = "get"});
    send({HttpRequest::Method::Post, "/echo", "data=x", "post"});
    EXPECT_EQ(firstAnswers(), "post=data=x");
    releaseStuckRequests();
    EXPECT_EQ(answers(), "get= get= get= get= get= get= get= get=");
}

// A post carries the login token: a redirect ends it. A download may be redirected, but only to http or https, and
// it takes nothing of the player's along.
TEST_F(HttpTest, RedirectsAreFollowedOnlyWhereNothingCanLeak) {
    const struct {
        HttpRequest request;
        std::string answer;
        std::string seenElsewhere;
    } cases[] = {
        {{HttpRequest::Method::Post, "/relay?status=307", "data=token", "post307"}, "post307!307", ""},
        {{HttpRequest::Method::Post, "/relay?status=308", "data=token", "post308"}, "post308!308", ""},
        {{HttpRequest::Method::Post, "/relay?status=303", "data=token", "post303"}, "post303!303", ""},
        {{.url = "/away", .tag = "get"}, "get=hello", "GET /hello"},
        {{.url = addressWithCredentials("/away"), .tag = "credentials"}, "credentials=hello", "GET /hello"},
        {{.url = "/toFtp", .tag = "ftp"}, "ftp!302", ""},
    };
    for (const auto& [request, answer, elsewhere] : cases) {
        SCOPED_TRACE(request.tag);
        send(request);
        EXPECT_EQ(answers(), answer);
        EXPECT_EQ(seenElsewhere(), elsewhere);
    }
}

// A host cannot fill the memory with an answer beyond what its request allows, whether it gives the length first or
// not.
TEST_F(HttpTest, AnAnswerLongerThanItsRequestAllowsFailsTheTransfer) {
    const std::string post(100, 'p');
    const struct {
        HttpRequest request;
        std::string answer;
    } cases[] = {
        {{.url = "/long", .tag = "d", .mostBodyBytes = kLongAnswer}, "d=" + std::string(kLongAnswer, 'x')},
        {{.url = "/long", .tag = "d", .mostBodyBytes = kLongAnswer - 1}, "d!200"},
        {{.url = "/longUntold", .tag = "d", .mostBodyBytes = kLongAnswer - 1}, "d!200"},
        {{HttpRequest::Method::Post, "/echo", post, "post", post.size() - 1}, "post!200"},
    };
    for (const auto& [request, answer] : cases) {
        SCOPED_TRACE(request.url + " " + std::to_string(request.mostBodyBytes));
        send(request);
        EXPECT_EQ(answers(), answer);
        const std::string told =
            "\"" + request.tag + "\": the answer is longer than " + std::to_string(request.mostBodyBytes) + " bytes";
        EXPECT_EQ(logged().find(told) != std::string::npos, answer.find('!') != std::string::npos);
    }
}

}  // namespace
}  // namespace qm
