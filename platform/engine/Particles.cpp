/*
 * Simulates a particle system and draws each particle as one textured quad. An update emits what
 * is due, ages and moves the particles, then drops those whose life is over. Each particle keeps
 * its birthplace in the space it follows and its offset from there; drawing maps the birthplace
 * back into the emitter's present space. Settings give a mean and a variance, from which spawn()
 * draws each particle's own values.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "engine/Random.h"
#include "engine/particles/EmitterSettings.h"

namespace qm {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

Vec2 direction(float degrees) {
    return {std::cos(degrees * kRadiansPerDegree), std::sin(degrees * kRadiansPerDegree)};
}

// A value that changes evenly over a particle's life.
struct Ramp {
    float from = 0;
    float to = 0;

    // From 10 to 30, a progress of 0.25 gives 15.
    float at(float progress) const { return from + (to - from) * progress; }
};

struct Particle {
    Vec2 birthplace;  // The emitter's origin then, in the space that the particle follows.
    Vec2 offset;      // From there.
    float age = 0;
    float life = 0;
    float angle = 0;
    Ramp size, spin, radius;
    std::array<Ramp, 4> color;
    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;
    float degreesPerSecond = 0;

    // A life of 0 or less counts as complete, which also avoids dividing by zero. The cap keeps
    // ramps from running past their end.
    float progress() const { return life > 0 ? std::min(age / life, 1.f) : 1; }

    void fly(Vec2 gravity, float dt) {
        const float distance = offset.length();
        // A particle right at its birthplace has no outward direction, so radial and tangential
        // acceleration do nothing there.
        const Vec2 outward = distance > 0 ? offset * (1 / distance) : Vec2{};
        // The tangential direction is the outward one turned a quarter counterclockwise. Velocity
        // changes first, and the new velocity moves the particle.
        velocity +=
            (gravity + outward * radialAcceleration + Vec2{-outward.y, outward.x} * tangentialAcceleration) * dt;
        offset += velocity * dt;
    }

    // Worked out from the age rather than added up, so the angle does not drift with the frame
    // rate. The minus puts the particle opposite its angle: angle 0 and radius 10 give (-10, 0).
    void circle() { offset = -direction(angle + degreesPerSecond * age) * radius.at(progress()); }

    Color currentColor() const {
        const auto channel = [this](int i) {
            return static_cast<std::uint8_t>(std::lround(color[i].at(progress()) * 255));
        };
        return {channel(0), channel(1), channel(2), channel(3)};
    }
};

}  // namespace

struct Particles::State {
    using Spread = EmitterSettings::Spread;

    float pick(Spread spread) {
        // A mean of 5 with a variance of 2 gives values from 3 to 7.
        return spread.mean + spread.variance * std::uniform_real_distribution(-1.f, 1.f)(dice);
    }

    Ramp pickLength(Spread start, Spread end) {
        const float from = std::max(0.f, pick(start));
        // The marker is compared with the mean before any variance is applied; the end then copies
        // the start already picked, not a second random value.
        return {from, end.mean == EmitterSettings::kUnchanged ? from : std::max(0.f, pick(end))};
    }

    // Only the variance of x and y is used here, since create() has given their means to the
    // node's position.
    void spawn(Vec2 birthplace) {
        Particle particle{
            .birthplace = birthplace,
            .offset = {pick({0, settings.x.variance}), pick({0, settings.y.variance})},
            .life = pick(settings.life),
            .angle = pick(settings.angle),
            .size = pickLength(settings.startSize, settings.endSize),
            .spin = {pick(settings.startSpin), pick(settings.endSpin)},
            .radius = pickLength(settings.startRadius, settings.endRadius),
            .radialAcceleration = pick(settings.radialAcceleration),
            .tangentialAcceleration = pick(settings.tangentialAcceleration),
            .degreesPerSecond = pick(settings.degreesPerSecond),
        };
        particle.velocity = direction(particle.angle) * pick(settings.speed);
        for (std::size_t i = 0; i < particle.color.size(); ++i) {
            // Clamped at both ends, so every value between them fits a byte once currentColor()
            // multiplies it by 255.
            particle.color[i] = {std::clamp(pick(settings.startColor[i]), 0.f, 1.f),
                                 std::clamp(pick(settings.endColor[i]), 0.f, 1.f)};
        }
        particles.push_back(particle);
    }

    EmitterSettings settings;
    // Its own, so that the number of particles has no bearing on the game's random sequence.
    std::minstd_rand dice{Random::next()};
    std::vector<Particle> particles;
    Follow follow = Follow::World;
    bool removesItself = false;
    bool emitting = false;
    float elapsed = 0;
    float owed = 0;  // The fraction of a particle that is due.
};

Particles* Particles::create(std::string_view plistPath) {
    auto* system = make<Particles>();
    // If loading fails, the system keeps its initial state, with emitting false and no particles.
    if (const auto settings = EmitterSettings::load(plistPath)) {
        system->state_->settings = *settings;
        system->setPosition(settings->x.mean, settings->y.mean);
        system->restart();
    }
    return system;
}

Particles::Particles() : state_(std::make_unique<State>()) {}

Particles::~Particles() = default;

float Particles::duration() const {
    return state_->settings.duration;
}

void Particles::setDuration(float seconds) {
    state_->settings.duration = seconds;
}

float Particles::particleLife() const {
    return state_->settings.life.mean;
}

void Particles::setFollow(Follow follow) {
    state_->follow = follow;
}

void Particles::setRemovesItselfWhenDone(bool removes) {
    state_->removesItself = removes;
}

void Particles::stop() {
    state_->emitting = false;
}

void Particles::restart() {
    // A system with room for no particles never starts, so it can count as finished at once.
    state_->emitting = state_->settings.maxParticles > 0;
    state_->elapsed = state_->owed = 0;
    state_->particles.clear();
}

bool Particles::isEmitting() const {
    return state_->emitting;
}

int Particles::particleCount() const {
    return static_cast<int>(state_->particles.size());
}

void Particles::onEnter() {
    Node::onEnter();
    // Asked for on every entry, because a clean-up withdraws the request. When it still stands,
    // this call changes nothing.
    scheduleUpdate();
}

void Particles::update(float dt) {
    // Emission comes first, so new particles are aged and moved by this frame's whole dt.
    if (isEmitting()) emit(dt);
    for (Particle& particle : state_->particles) {
        particle.age += dt;
        state_->settings.circles ? particle.circle() : particle.fly(state_->settings.gravity, dt);
    }
    std::erase_if(state_->particles, [](const Particle& particle) { return particle.age >= particle.life; });
    // Must stay last: the removal may let go of the last reference to this system.
    if (state_->removesItself && !isEmitting() && particleCount() == 0) removeFromParent();
}

// Emits at the rate that keeps the greatest number of particles alive.
void Particles::emit(float dt) {
    constexpr float kShortestLife = 0.001f;
    const int most = state_->settings.maxParticles;
    // With room for 100 particles, a mean life of 2 seconds and a dt of 0.1, 5 are due. The lower
    // bound on life keeps the division finite.
    const float due = state_->owed + dt * most / std::max(particleLife(), kShortestLife);
    const int count = static_cast<int>(std::min<float>(due, most - particleCount()));
    // Only the fraction carries over. If 5.4 are due and 3 fit, 3 are spawned and 0.4 is owed; the
    // other 2 are dropped rather than saved up for a burst.
    state_->owed = due - std::floor(due);

    const Vec2 birthplace = toFollowedSpace().apply(Vec2{});
    for (int i = 0; i < count; ++i) state_->spawn(birthplace);

    state_->elapsed += dt;
    if (duration() != kEndless && state_->elapsed > duration()) stop();
}

Transform Particles::toFollowedSpace() const {
    switch (state_->follow) {
        case Follow::World: return toWorldTransform();
        case Follow::Parent: return toParentTransform();
        case Follow::Emitter: break;
    }
    // Following the emitter needs no mapping: birthplaces are already in its own space.
    return {};
}

void Particles::draw(DrawList& list, const Transform& toWorld) {
    if (!state_->settings.texture || state_->particles.empty()) return;
    const Material material{state_->settings.texture, state_->settings.blend};
    // An unscaled, unturned emitter that moves from x 100 to 130 sees an old world birthplace at
    // -30, so the particle stays put on screen. The offset is added after this mapping, so turning
    // or scaling the emitter also affects living particles' offsets.
    const Transform fromFollowed = toFollowedSpace().inverse();
    const Color tint = displayedColor();
    for (const Particle& particle : state_->particles) {
        const Vec2 centre = fromFollowed.apply(particle.birthplace) + particle.offset;
        // The axis carries both turn and size, so the unit quad below needs no other scaling. The
        // minus makes positive spin clockwise.
        const Vec2 axis = direction(-particle.spin.at(particle.progress())) * particle.size.at(particle.progress());
        const Transform placement{axis.x, axis.y, -axis.y, axis.x, centre.x, centre.y};
        const Color color = tinted(particle.currentColor(), tint);
        list.addQuad(Quad::of({-0.5f, -0.5f, 1, 1}, toWorld * placement, color), material, globalZ());
    }
}

}  // namespace qm
