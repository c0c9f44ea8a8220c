#include "engine/Http.h"

#include <httplib.h>

#include <future>
#include <thread>

#include "engine/ResourceTest.h"

namespace qm {
namespace {

class HttpTest : public ResourceTest {
protected:
    HttpTest() {
        server_.Post("/echo", [](const auto& request, auto& response) { response.body = request.body; });
        server_.Get("/hello", [](const auto&, auto& response) { response.body = "hello"; });
        server_.Get("/moved", [](const auto&, auto& response) { response.set_redirect("/hello"); });
        server_.Get("/local", [this](const auto&, auto& response) { response.set_redirect("file://" + pathOf("f")); });
        server_.Get("/stuck", [this](const auto&, auto&) { released_.wait(); });
        address_ = "http://127.0.0.1:" + std::to_string(server_.bind_to_any_port("127.0.0.1"));
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~HttpTest() override {
        Http::shutDown();
        Http::setOnline(true);
        releaseStuckRequests();
        server_.stop();
    }

    std::string addressOf(const std::string& path) const { return address_ + path; }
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

private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future();
    httplib::Server server_;
    std::string address_;
    std::jthread thread_;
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

}  // namespace
}  // namespace qm
