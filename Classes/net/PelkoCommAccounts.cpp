// The account queues: version check, login, social login and player name. Each posts only its first request.
#include <algorithm>

#include "core/Config.h"
#include "core/Settings.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "net/PelkoComm.h"
#include "net/Wire.h"

namespace qm {
namespace {

constexpr int kAnswerTimeoutMilliseconds = 10'000;
constexpr std::size_t kLongestAccountText = 4096;  // Far beyond any real token or name.

// A token or a name this long would travel with every later request, and make each too large to post.
bool holdsOversizedText(const Json::Value& value) {
    if (value.isString()) return value.asString().size() > kLongestAccountText;
    for (const Json::Value& member : value) {
        if (holdsOversizedText(member)) return true;
    }
    return false;
}

// What the screens hear of an account answer that is not to be believed: a refusal, as for a wrong password.
Json::Value refusalOf(JsonView answer) {
    Json::Value refusal;
    refusal["id"] = answer["id"].value();
    refusal["state"] = "fail";
    return refusal;
}

void storeIfGiven(const std::string& key, JsonView value) {
    if (value.isString()) Settings::setString(key, value.asString());
}

void storeToken(JsonView answer) {
    if (!answer["token"].asString().empty()) storeIfGiven("token", answer["token"]);
}

void storeTokenAndName(JsonView answer) {
    storeToken(answer);
    storeIfGiven("playerName", answer["name"]);
}

void storeChosenName(JsonView answer) {
    storeIfGiven("playerName", answer["player"]["name"]);
}

Json::Value requestWithToken() {
    Json::Value request;
    request["token"] = Settings::getString("token");
    return request;
}

}  // namespace

struct PelkoComm::Endpoint {
    const char* tag;
    const char* path;
    const Queue* queue;
    Document keptIn;
    EVENT_TYPE announces;
    void (*storeOnSuccess)(JsonView answer);  // Null for the version check, whose answer needs no "state".
};

const PelkoComm::Endpoint* PelkoComm::findEndpoint(std::string_view tag) {
    static constexpr Endpoint kEndpoints[] = {
        {"userlogin", "/api/userlogin", &PelkoComm::kLoginQueue, Document::UserLogin, EVENT_USER_LOGIN, storeToken},
        {"userExistinglogin", "/api/userExistinglogin", &PelkoComm::kLoginQueue, Document::ExistLogin,
         EVENT_USER_EXISTING_LOGIN, storeTokenAndName},
        {"fblogin", "/api/fblogin", &PelkoComm::kSocialLoginQueue, Document::FbLogin, EVENT_FB_LOGIN,
         storeTokenAndName},
        {"userToFB", "/api/userToFB", &PelkoComm::kSocialLoginQueue, Document::UserToFb, EVENT_USER_TO_FB, storeToken},
        {"playerName", "/api/playerName", &PelkoComm::kNameQueue, Document::PlayerName, EVENT_PLAYER_NAME,
         storeChosenName},
        {"appVer", "/api/appVersion", &PelkoComm::kAppVerQueue, Document::AppVer, EVENT_APP_VER, nullptr},
    };
    const auto endpoint = std::ranges::find(kEndpoints, tag, &Endpoint::tag);
    return endpoint != std::end(kEndpoints) ? endpoint : nullptr;
}

void PelkoComm::check_app_ver(float version) {
    Json::Value request = requestWithToken();
    request["appVer"] = version;
    request["key"] = "android";
    queueAccountRequest(kAppVerQueue, std::move(request));
}

void PelkoComm::user_login(const std::string& userName, const std::string& password, bool isExist) {
    Json::Value request;
    request["userName"] = userName;
    request["password"] = password;
    request["token"] = "";
    this->isExist = isExist;
    queueAccountRequest(kLoginQueue, std::move(request));
}

void PelkoComm::fb_login(const std::string& fbToken, bool isLogin) {
    Json::Value request = requestWithToken();
    request["fb_token"] = fbToken;
    this->isLogin = isLogin;
    queueAccountRequest(kSocialLoginQueue, std::move(request));
}

void PelkoComm::setPlayerName(const std::string& name) {
    Json::Value request = requestWithToken();
    request["name"] = name;
    queueAccountRequest(kNameQueue, std::move(request));
}

// Goes past the queues, and its answer is dropped.
void PelkoComm::guestLogin(const std::string& name) {
    Json::Value request = requestWithToken();
    request["id"] = genUniqueId();
    request["name"] = name;
    post(Config::serverAddress() + "/api/guestlogin", "guest_login", request, &PelkoComm::onLoginCompleted);
}

void PelkoComm::retryLogin() {
    startProcessor(kLoginQueue);
}

void PelkoComm::retryFBLogin() {
    startProcessor(kSocialLoginQueue);
}

void PelkoComm::retryName() {
    startProcessor(kNameQueue);
}

void PelkoComm::queueAccountRequest(const Queue& queue, Json::Value request) {
    request["id"] = genUniqueId();
    requestsOf(queue).push_back(std::move(request));
    startProcessor(queue);
    (this->*queue.processor)(0);
}

void PelkoComm::processLoginCommandMessages(float) {
    processAccountQueue(isExist ? "userExistinglogin" : "userlogin");
}

void PelkoComm::processFBCommandMessages(float) {
    processAccountQueue(isLogin ? "userToFB" : "fblogin");
}

void PelkoComm::processNameCommandMessages(float) {
    processAccountQueue("playerName");
}

void PelkoComm::processAppVerCommandMessages(float) {
    processAccountQueue("appVer");
}

void PelkoComm::processAccountQueue(std::string_view tag) {
    const Endpoint& endpoint = *findEndpoint(tag);
    const Queue& queue = *endpoint.queue;
    if (requestsOf(queue).empty() || !isSpacedFromLastPost(queue)) return;

    if (!readyFlagOf(queue)) {
        if (runsOutOfPatience(queue) && sinceLastPost() >= kAnswerTimeoutMilliseconds) giveUp(queue);
    } else if (hasBatchWindowClosed(queue)) {
        markPosted(queue);
        const std::string url = Config::serverAddress() + endpoint.path;
        debugLog("SERVER_URL %s", url.c_str());
        post(url, endpoint.tag, requestsOf(queue).front(), &PelkoComm::onLoginCompleted);
    }
}

void PelkoComm::onLoginCompleted(const HttpResponse& response) {
    sendReady2 = sendReady3 = sendReady4 = sendReady5 = 1;
    const Endpoint* endpoint = findEndpoint(response.tag);
    if (!endpoint) return;

    const Json::Value answer = openAnswer(response, jsonReader);
    const bool readable = answer.isObject() && (!endpoint->storeOnSuccess || answer.isMember("state"));
    if (readable) return handleAccountAnswer(*endpoint, answer);

    debugLog("response failed");
    const Queue& queue = *endpoint->queue;
    if (!mayPostAgain() && !requestsOf(queue).empty()) giveUp(queue);
}

// The processor can rest after a refusal too, because the next request starts it again.
void PelkoComm::handleAccountAnswer(const Endpoint& endpoint, JsonView answer) {
    const Queue& queue = *endpoint.queue;
    stopProcessor(queue);
    requestsOf(queue).clear();
    const bool isBelieved = !endpoint.storeOnSuccess || !holdsOversizedText(answer.value());
    if (!isBelieved) errorLog("An answer to %s holds a text too long to be an account's", endpoint.tag);
    Json::Value kept = isBelieved ? answer.value() : refusalOf(answer);
    if (endpoint.storeOnSuccess && JsonView(kept).succeeded()) endpoint.storeOnSuccess(kept);
    replace(endpoint.keptIn, std::move(kept));
    notifyPelkoCommListener(endpoint.announces);
}

}  // namespace qm
