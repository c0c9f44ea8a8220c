/*
 * Runs a local HTTP server on its own thread and plays the far end of an encrypted exchange. A
 * POST's "data" field is turned from base64 digits into bytes, decrypted and parsed, then recorded
 * in posts. The reply comes from body as it stands, or from answer by way of respond() and
 * envelope(), which reverses those steps. The atomic flags silent and holding block handler
 * threads, so a change to either needs a notify as well.
 */
#include "net/ScriptedServer.h"

#include <httplib.h>
#include <openssl/evp.h>

#include "core/Config.h"
#include "core/JsonView.h"

namespace {

constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;

unsigned char* bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

// Runs AES-GCM in place over the middle of nonce + text + tag, and writes or checks the tag.
bool applyCipher(std::string& wire, bool encrypt) {
    if (wire.size() < kNonceBytes + kTagBytes) return false;
    unsigned char key[16];
    // The key is hex text for 16 bytes. GCM's default nonce length is 12, equal to kNonceBytes, so
    // the length is never set.
    OPENSSL_hexstr2buf_ex(key, sizeof key, nullptr, qm::Config::payloadKey().c_str(), 0);
    unsigned char* text = bytes(wire) + kNonceBytes;
    unsigned char* tag = bytes(wire) + wire.size() - kTagBytes;
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int written = 0;
    // The tag must be set before the final step when decrypting, as that step checks it, and can
    // be fetched only after that step when encrypting. GCM's final step writes no text, so passing
    // tag as its output is harmless.
    return EVP_CipherInit(cipher.get(), EVP_aes_128_gcm(), key, bytes(wire), encrypt) &&
           EVP_CipherUpdate(cipher.get(), text, &written, text, static_cast<int>(tag - text)) &&
           (encrypt || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag)) &&
           EVP_CipherFinal(cipher.get(), tag, &written) &&
           (!encrypt || EVP_CIPHER_CTX_ctrl(cipher.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag));
}

// Regroups digits of `from` bits as digits of `to` bits. Bits left over are filled up only when the digits shrink.
std::string regroup(const std::string& digits, int from, int to) {
    std::string result;
    unsigned buffer = 0;
    int held = 0;
    for (const unsigned char digit : digits) {
        buffer = buffer << from | digit;
        // The byte 255 regrouped from 8 to 6 gives 63 and, from the two bits left, 48. Going back,
        // those digits give 255 and the four spare bits are dropped.
        for (held += from; held >= to; held -= to) result += static_cast<char>(buffer >> (held - to) & ((1 << to) - 1));
    }
    if (held > 0 && to < from) result += static_cast<char>(buffer << (to - held) & ((1 << to) - 1));
    return result;
}

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Gives null for text that is too short, fails the tag check or is not JSON, so such a post is
// still recorded, with a null payload.
Json::Value decipher(std::string text) {
    for (char& letter : text) letter = static_cast<char>(kBase64.find(letter));
    std::string wire = regroup(text, 6, 8);
    if (!applyCipher(wire, false)) return {};
    return qm::parseJson(wire.substr(kNonceBytes, wire.size() - kNonceBytes - kTagBytes)).value_or(Json::Value());
}

}  // namespace

ScriptedServer::ScriptedServer() : http_(std::make_unique<httplib::Server>()) {
    answer = [](const Json::Value&) { return *qm::parseJson(R"({"state": "success"})"); };
    http_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
        // A silenced request is not recorded, and once released it ends with an empty response.
        if (silent) return silent.wait(true);
        holding.wait(true);
        posts.push_back({request.path, decipher(request.get_param_value("data"))});
        response.set_content(body ? *body : envelope(respond(posts.back().payload)), "application/json");
    });
    // Binding before the thread starts means port_ is set by the time address() can be called.
    port_ = http_->bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::yield();
}

ScriptedServer::~ScriptedServer() {
    // Waiting handlers are released first, because the listener thread finishes only after its
    // handlers do, and join() would otherwise hang.
    silent = false;
    silent.notify_all();
    holding = false;
    holding.notify_all();
    http_->stop();
    listener_.join();
}

std::string ScriptedServer::address() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string ScriptedServer::envelope(const std::string& message) {
    // The message "hi" makes 12 + 2 + 16 = 30 bytes, hence 40 digits without padding.
    std::string wire = std::string(kNonceBytes, 'n') + message + std::string(kTagBytes, '\0');
    applyCipher(wire, true);
    std::string text = regroup(wire, 8, 6);
    for (char& digit : text) digit = kBase64[digit];
    return R"({"message": ")" + text + "\"}";
}

std::string ScriptedServer::respond(const Json::Value& payload) const {
    // A lone request is answered without "id" or "type", and tamper does not see it.
    if (!payload.isArray()) return answer(payload).toStyledString();
    Json::Value answers(Json::arrayValue);
    for (const Json::Value& request : payload) {
        Json::Value element = answer(request);
        if (element.isNull()) continue;
        // The id always comes from the request, while a "type" set by answer is kept. To send a
        // wrong id, a test has to use tamper, which runs after this.
        element["id"] = request["id"];
        if (!element.isMember("type")) element["type"] = request["type"];
        answers.append(element);
    }
    if (tamper) tamper(answers);
    return answers.toStyledString();
}
