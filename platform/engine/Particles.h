// A particle emitter read from a plist file.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Node.h"

namespace qm {

class Particles : public Node {
public:
    static constexpr float kEndless = -1;

    // What a particle stays with once it is emitted.
    enum class Follow { World, Parent, Emitter };

    // Never null: without its file the system emits nothing and counts as finished.
    static Particles* create(std::string_view plistPath);
    Particles();
    ~Particles() override;

    float duration() const;
    void setDuration(float seconds);
    float particleLife() const;
    void setFollow(Follow follow);
    void setRemovesItselfWhenDone(bool removes);

    void stop();  // Emits no more; living particles run out.
    void restart();
    bool isEmitting() const;
    int particleCount() const;

    void onEnter() override;
    void update(float dt) override;

protected:
    void draw(DrawList& list, const Transform& toWorld) override;

private:
    struct State;

    void emit(float dt);
    Transform toFollowedSpace() const;

    std::unique_ptr<State> state_;
};

}  // namespace qm
