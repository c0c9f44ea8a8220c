// Plays animations on numbered tracks, higher over lower, and tells the listeners. A listener may change any track, so
// after each call the player checks that the track still holds the same entry.
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/skeleton/Animation.h"

namespace qm::skeleton {

class Player {
public:
    struct Listeners {
        Skeleton::TrackListener start;
        Skeleton::TrackListener complete;
        Skeleton::TrackListener end;
        Skeleton::EventListener event;
    };

    explicit Player(Pose& pose) : pose_(pose) {}

    Listeners& listeners() { return listeners_; }
    int trackCount() const { return static_cast<int>(lanes_.size()); }
    Track* track(int index) { return current(index); }
    bool isIdle() const;  // Playing nothing, with nothing queued.

    // What stands in for an animation that the file lacks. It keys nothing and lasts no time, so that it ends at once
    // under its own name: whatever waits for that animation's end goes on as if it had played. As a loop it completes
    // once and holds.
    const Animation& standIn(std::string_view name);

    void play(int track, const Animation& animation, bool loop);
    void queue(int track, const Animation& animation, bool loop, float delay);
    void clear(int track);
    void update(float dt);

private:
    struct Entry : Track {
        const Animation* source = nullptr;
        std::uint64_t serial = 0;
        float dueAt = 0;  // While queued: the time of the entry before it at which it takes over.
        int laps = 0;     // Completed so far.
        size_t nextEvent = 0;

        bool isFrozen() const { return timeScale <= 0; }
        bool isFinished() const { return !loop && laps > 0; }
        // A missing loop has no laps to count: it completes once, as whatever waits for a lap needs, and holds.
        bool isHeld() const { return source->isMissing && laps > 0; }
        float lapStart() const { return loop ? static_cast<float>(laps) * duration : 0; }
    };

    struct Lane {
        std::optional<Entry> current;
        std::vector<Entry> queue;
    };

    Entry makeEntry(const Animation& animation, bool loop);
    Entry* current(int track);
    bool holds(int track, std::uint64_t serial);

    // Calls a listener; true when the track still holds the same entry afterwards.
    template <class Listener, class... Details>
    bool tell(Listener listener, int track, const Details&... details);

    void updateTrack(int track, float dt);
    void handOver(int track, float dt);
    void advance(int track, float dt);
    bool fireEvents(int track);
    void applyPose(const Entry& entry);

    Pose& pose_;
    Listeners listeners_;
    // Each on its own, so that growing moves no entry; most skeletons of a long list play nothing, and have none.
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::uint64_t lastSerial_ = 0;
    std::map<std::string, Animation, std::less<>> standIns_;  // A track points into them.
};

}  // namespace qm::skeleton
