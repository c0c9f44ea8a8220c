// The envelopes in which requests and answers travel.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>

namespace qm {

struct HttpResponse;
class JsonReader;

// The form body of a post; nothing when the payload cannot be enciphered, as when it is too large for the cipher.
std::optional<std::string> sealRequest(const Json::Value& payload);

// The deciphered "message"; null when the post failed or its answer cannot be read.
Json::Value openAnswer(const HttpResponse& response, JsonReader& jsonReader);

}  // namespace qm
