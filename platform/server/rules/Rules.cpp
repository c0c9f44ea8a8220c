#include "server/rules/Rules.h"

namespace server {

const Json::Value& Request::member(const char* name, bool (Json::Value::*hasType)() const) const {
    if (!json.isObject() || !(json[name].*hasType)()) throw Refusal(std::string("bad ") + name);
    return json[name];
}

int Request::integer(const char* name) const {
    return member(name, &Json::Value::isInt).asInt();
}

double Request::number(const char* name) const {
    return member(name, &Json::Value::isNumeric).asDouble();
}

bool Request::flag(const char* name) const {
    return member(name, &Json::Value::isBool).asBool();
}

std::string Request::text(const char* name) const {
    return member(name, &Json::Value::isString).asString();
}

std::vector<int> Request::integers(const char* name) const {
    std::vector<int> list;
    for (const Json::Value& element : member(name, &Json::Value::isArray)) {
        if (!element.isInt()) throw Refusal(std::string("bad ") + name);
        list.push_back(element.asInt());
    }
    return list;
}

std::optional<Player> World::findPlayer(int id) const {
    if (id >= 1 && id <= std::ssize(catalogue.madeUpPlayers)) return catalogue.madeUpPlayers[id - 1];
    return store.withId(id);
}

std::vector<Player> World::everyoneBut(const Player& player) const {
    std::vector<Player> others = store.namedPlayers();
    std::erase_if(others, [&](const Player& other) { return other.id == player.id; });
    others.insert(others.end(), catalogue.madeUpPlayers.begin(), catalogue.madeUpPlayers.end());
    return others;
}

}  // namespace server
