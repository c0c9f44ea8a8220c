/*
 * Enciphers a JSON payload into a form field and turns an answer's envelope back into JSON, using
 * the same key in both directions.
 */
#include "net/Wire.h"

#include "core/Config.h"
#include "core/JsonView.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "net/Cryptor_android.h"

namespace qm {

std::optional<std::string> sealRequest(const Json::Value& payload) {
    std::string sealed = Cryptor_android::encryptWithKey(payload.toStyledString(), Config::payloadKey());
    if (sealed.empty()) return std::nullopt;
    return "data=" + sealed;
}

Json::Value openAnswer(const HttpResponse& response, JsonReader& jsonReader) {
    if (!response.succeeded) return {};
    const auto envelope = jsonReader.parse(response.body);
    if (!envelope) {
        debugLog("fail to parse json");
        return {};
    }
    const std::string message = JsonView(*envelope)["message"].asString();
    const std::string answer = Cryptor_android::decryptWithKey(message, Config::payloadKey());
    // Deciphered text that is not JSON gives null too, so callers have one failure value to test
    // for.
    return jsonReader.parse(answer).value_or(Json::Value());
}

}  // namespace qm
