#include "net/Wire.h"

#include "core/Config.h"
#include "core/JsonView.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "net/Cryptor_android.h"

namespace qm {

std::string sealRequest(const Json::Value& payload) {
    return "data=" + Cryptor_android::encryptWithKey(payload.toStyledString(), Config::payloadKey());
}

Json::Value openAnswer(const HttpResponse& response) {
    if (!response.succeeded) return {};
    const auto envelope = parseJson(response.body);
    if (!envelope) {
        debugLog("fail to parse json");
        return {};
    }
    const std::string message = JsonView(*envelope)["message"].asString();
    return parseJson(Cryptor_android::decryptWithKey(message, Config::payloadKey())).value_or(Json::Value());
}

}  // namespace qm
