#include "engine/skeleton/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace qm::skeleton {
namespace {

constexpr int kTrackLimit = 256;

// Frame times add up with rounding errors, which must not cost an animation an extra frame.
constexpr float kTimeTolerance = 1e-4f;

// A loop that is shorter than this, a still pose above all, makes one lap a frame.
constexpr float kShortestLap = 1e-3f;

}  // namespace

Player::Entry Player::makeEntry(const Animation& animation, bool loop) {
    return {{.animation = animation.name, .duration = animation.duration, .loop = loop}, &animation, ++lastSerial_};
}

Player::Entry* Player::current(int track) {
    return track >= 0 && track < trackCount() && lanes_[track]->current ? &*lanes_[track]->current : nullptr;
}

bool Player::holds(int track, std::uint64_t serial) {
    const Entry* entry = current(track);
    return entry && entry->serial == serial;
}

template <class Listener, class... Details>
bool Player::tell(Listener listener, int track, const Details&... details) {
    const std::uint64_t serial = current(track)->serial;
    if (listener) listener(track, details...);
    return holds(track, serial);
}

const Animation& Player::standIn(std::string_view name) {
    const auto found = standIns_.find(name);
    if (found != standIns_.end()) return found->second;
    return standIns_.emplace(name, Animation{.name = std::string(name), .isMissing = true}).first->second;
}

void Player::play(int track, const Animation& animation, bool loop) {
    if (track < 0 || track >= kTrackLimit) {
        errorLog("There is no track %d to play \"%s\" on", track, animation.name.c_str());
        return;
    }
    while (track >= trackCount()) lanes_.push_back(std::make_unique<Lane>());
    *lanes_[track] = {.current = makeEntry(animation, loop)};
    tell(listeners_.start, track);
}

void Player::queue(int track, const Animation& animation, bool loop, float delay) {
    if (!current(track)) {
        play(track, animation, loop);
        return;
    }
    Lane& lane = *lanes_[track];
    const Entry& before = lane.queue.empty() ? *lane.current : lane.queue.back();
    Entry entry = makeEntry(animation, loop);
    entry.dueAt = std::max(before.duration, before.time) + std::max(delay, 0.f);
    lane.queue.push_back(entry);
}

bool Player::isIdle() const {
    return std::ranges::none_of(lanes_, [](const auto& lane) { return lane->current.has_value(); });
}

void Player::clear(int track) {
    if (current(track)) *lanes_[track] = {};
}

void Player::update(float dt) {
    for (int track = 0; track < trackCount(); ++track) {
        if (current(track)) updateTrack(track, dt);
    }
}

void Player::updateTrack(int track, float dt) {
    const Entry& entry = *current(track);
    const std::vector<Entry>& queue = lanes_[track]->queue;
    const std::uint64_t newestBefore = lastSerial_;
    const bool isOver = queue.empty() ? entry.isFinished() : entry.laps > 0 && entry.time >= queue.front().dueAt;
    if (isOver && !entry.isFrozen()) {
        handOver(track, dt);
    } else {
        advance(track, dt);
    }
    // What a listener has just set shows in this frame already, or a pose that it reset would flash up.
    if (const Entry* latest = current(track); latest && latest->serial > newestBefore) applyPose(*latest);
}

// Ends the current entry and starts the next in the queue, which gets the time that has passed since it was due.
void Player::handOver(int track, float dt) {
    Lane& lane = *lanes_[track];
    if (!lane.current->loop && !tell(listeners_.end, track)) return;
    if (lane.queue.empty()) {
        lane.current.reset();
        return;
    }
    const Entry& ended = *lane.current;
    const float overdue = ended.isFrozen() ? 0 : std::max(0.f, ended.time - lane.queue.front().dueAt) / ended.timeScale;
    lane.current = lane.queue.front();
    lane.queue.erase(lane.queue.begin());
    if (tell(listeners_.start, track)) advance(track, overdue + dt);
}

void Player::advance(int track, float dt) {
    Entry& entry = *current(track);
    if (!entry.isFrozen()) {
        entry.time += dt * entry.timeScale;
        const float lapEnd = entry.lapStart() + entry.duration;
        if (entry.time + kTimeTolerance >= lapEnd) entry.time = std::max(entry.time, lapEnd);
    }
    applyPose(entry);

    while (!entry.isFrozen() && !entry.isFinished() && !entry.isHeld()) {
        if (!fireEvents(track) || entry.time < entry.lapStart() + entry.duration) return;
        ++entry.laps;
        entry.nextEvent = 0;
        if (!tell(listeners_.complete, track) || entry.duration < kShortestLap) return;
    }
}

// Fires the keys that this lap has reached. False when a listener has replaced or frozen the entry.
bool Player::fireEvents(int track) {
    Entry& entry = *current(track);
    const std::vector<EventKey>& events = entry.source->events;
    while (entry.nextEvent < events.size()) {
        const EventKey& event = events[entry.nextEvent];
        const float time = entry.lapStart() + event.time;
        if (time > entry.time) break;
        ++entry.nextEvent;
        if (!tell(listeners_.event, track, event.name)) return false;
        if (entry.isFrozen()) {
            entry.time = time;  // It holds at the key, however far the frame had carried it.
            return false;
        }
    }
    return true;
}

void Player::applyPose(const Entry& entry) {
    const bool wraps = entry.loop && entry.duration > 0;
    entry.source->apply(pose_, wraps ? std::fmod(entry.time, entry.duration) : entry.time);
}

}  // namespace qm::skeleton
