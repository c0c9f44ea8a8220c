#include "engine/Object.h"

#include <vector>

namespace qm {
namespace {

// The count of a dying object: a handle that its destructors take cannot bring it to zero a second time.
constexpr int kDying = 1 << 30;

// Never destroyed, like the engine's other registries, so that the game's statics may use it as the program ends.
std::vector<Object*>& pool() {
    static auto& objects = *new std::vector<Object*>;
    return objects;
}

}  // namespace

Object::~Object() {
    if (alive_) *alive_ = false;
}

void Object::autorelease() {
    pool().push_back(this);
}

void Object::drainAutoreleasePool() {
    while (!pool().empty()) {
        for (Object* object : std::exchange(pool(), {})) object->release();
    }
}

void Object::destroy() {
    references_ = kDying;
    if (alive_) *alive_ = false;
    delete this;
}

std::shared_ptr<const bool> Object::lifeSign() {
    if (!alive_) alive_ = std::make_shared<bool>(references_ < kDying);
    return alive_;
}

}  // namespace qm
