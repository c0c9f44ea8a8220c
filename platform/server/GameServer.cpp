#include "server/GameServer.h"

#include <mutex>

#include "server/Pictures.h"
#include "server/rules/Game.h"
#include "server/support/HttpListener.h"

namespace server {
namespace {

constexpr std::string_view kApiPath = "/api/";
constexpr std::string_view kFormField = "data=";
constexpr std::string_view kPicturePathStart = "/picture/";
constexpr std::string_view kPicturePathEnd = "/picture";
constexpr Json::ArrayIndex kMostAnswersInBatch = 100;  // the game posts the rest again

HttpReply servePicture(const std::string& path) {
    if (path == "/placeholder.png") return {.body = placeholderPicture(), .contentType = "image/png"};
    const std::size_t frame = kPicturePathStart.size() + kPicturePathEnd.size();
    if (path.size() <= frame || !path.starts_with(kPicturePathStart) || !path.ends_with(kPicturePathEnd)) {
        return {.status = 404};
    }
    const std::string userId = path.substr(kPicturePathStart.size(), path.size() - frame);
    return {.body = profilePicture(userId), .contentType = "image/png"};
}

}  // namespace

struct GameServer::Parts {
    explicit Parts(Options given) : options(std::move(given)) {}

    HttpReply post(const std::string& path, const std::string& body);
    std::optional<Json::Value> openForm(std::string_view body) const;
    Json::Value answerBatch(const Json::Value& requests);
    Json::Value filtered(const std::string& type, const Json::Value& request,
                         const std::function<Json::Value()>& answer);

    const Options options;
    const PayloadKey key{options.payloadKey};
    std::recursive_mutex mutex;  // a filter may create an account
    Game game{options, key};
    // Last, so that it starts when all else is there and stops before anything goes.
    HttpListener listener{options.port, servePicture,
                          [this](const std::string& path, const std::string& body) { return post(path, body); }};
};

HttpReply GameServer::Parts::post(const std::string& path, const std::string& body) {
    if (std::string elsewhere = options.redirect ? options.redirect(path) : ""; !elsewhere.empty()) {
        return {.status = 307, .location = std::move(elsewhere)};
    }
    if (const int status = options.failure ? options.failure(path) : 0; status != 0) return {.status = status};
    const std::string endpoint = path.starts_with(kApiPath) ? path.substr(kApiPath.size()) : "";
    const bool isBatch = endpoint == "batch";
    if (!isBatch && !Game::isAccountEndpoint(endpoint)) return {.status = 404};
    const std::optional<Json::Value> request = openForm(body);
    if (!request || !(isBatch ? request->isArray() : request->isObject())) return {.status = 400};

    const Json::Value answer =
        isBatch ? answerBatch(*request)
                : filtered(endpoint, *request, [&] { return game.answerAccountRequest(endpoint, *request); });
    if (answer.isNull()) return {.status = 503};
    // The cipher text has nothing in it that JSON would escape.
    return {.body = R"({"message":")" + key.encipher(jsonText(answer)) + R"("})", .contentType = "application/json"};
}

std::optional<Json::Value> GameServer::Parts::openForm(std::string_view body) const {
    if (!body.starts_with(kFormField)) return std::nullopt;
    const std::optional<std::string> text = key.decipher(body.substr(kFormField.size()));
    return text ? parseJson(*text) : std::nullopt;
}

Json::Value GameServer::Parts::answerBatch(const Json::Value& requests) {
    Json::Value answers(Json::arrayValue);
    for (Json::ArrayIndex i = 0; i < std::min(requests.size(), kMostAnswersInBatch); ++i) {
        const Json::Value request = requests[i].isObject() ? requests[i] : object({});
        const std::string type = request["type"].isString() ? request["type"].asString() : "";
        Json::Value answer = filtered(type, request, [&] { return game.answerCommand(request); });
        if (!answer.isNull()) answers.append(std::move(answer));
    }
    return answers;
}

Json::Value GameServer::Parts::filtered(const std::string& type, const Json::Value& request,
                                        const std::function<Json::Value()>& answer) {
    const std::lock_guard lock(mutex);
    Json::Value result = options.filter ? options.filter(type, request, answer) : answer();
    if (result.isObject()) {
        if (!result.isMember("id")) result["id"] = request["id"];
        if (!result.isMember("type")) result["type"] = type;
    }
    return result;
}

GameServer::GameServer(Options options) : parts(std::make_unique<Parts>(std::move(options))) {}

GameServer::~GameServer() = default;

int GameServer::port() const {
    return parts->listener.port();
}

std::string GameServer::address() const {
    return "http://127.0.0.1:" + std::to_string(port());
}

std::string GameServer::createAccount(const AccountSetup& setup) {
    const std::lock_guard lock(parts->mutex);
    return parts->game.createAccount(setup);
}

}  // namespace server
