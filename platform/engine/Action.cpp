/*
 * Changes nodes over time. An action is started on a target and then advanced each frame; the
 * basic advance turns elapsed time into a fraction for update, and returns nothing while
 * unfinished or the unused seconds once done. Sequence passes those spare seconds to its next
 * step, and Together returns the least spare among the parts that finish in a frame, so chained
 * actions do not drift at frame borders. Groups play their parts through the ActionRun and stop as
 * soon as it is over. The functions in act build all of these.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Node.h"
#include "engine/Ticking.h"

namespace qm {

Action::Action(float duration) {
    setDuration(duration);
}

void Action::setDuration(float duration) {
    // Written so that NaN, like a negative value, becomes 0.
    duration_ = duration > 0 ? duration : 0;
}

void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
}

std::optional<float> Action::advance(float dt, const ActionRun&) {
    elapsed_ += dt;
    // With a duration of 1 and 0.95 elapsed, a step of 0.1 leaves 0.05 to hand on. A duration of 0
    // ends on the first advance, before the division below is reached. Stopping short by no more
    // than the tolerance counts as done, and the spare time is then raised to 0.
    const double spare = elapsed_ - duration_;
    if (spare < -kTimeTolerance) {
        update(static_cast<float>(elapsed_ / duration_));
        return std::nullopt;
    }
    update(1);
    return static_cast<float>(std::max(spare, 0.0));
}

namespace {

Vec2 mix(Vec2 from, Vec2 to, float t) {
    return {std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)};
}

int mix(int from, int to, float t) {
    // Rounds to the nearest: halfway from 0 to 255 is 128.
    return static_cast<int>(std::lround(std::lerp(static_cast<float>(from), static_cast<float>(to), t)));
}

Color mix(Color from, Color to, float t) {
    const auto channel = [t](int a, int b) { return static_cast<std::uint8_t>(mix(a, b, t)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b)};
}

class Delay : public Action {
public:
    using Action::Action;
    void update(float) override {}
};

class Instant : public Action {
public:
    explicit Instant(std::function<void(Node&)> effect) : effect_(std::move(effect)) {}
    // Takes effect on the first advance, not in start.
    void update(float) override { effect_(*target()); }

private:
    std::function<void(Node&)> effect_;
};

// Takes one property from whatever it is at the start to a goal.
template <class Value>
class Tween : public Action {
public:
    using Getter = Value (*)(const Node&);
    using Setter = void (*)(Node&, Value);

    Tween(float seconds, Value to, Getter get, Setter set) : Action(seconds), to_(to), get_(get), set_(set) {}

    void start(Node* target) override {
        Action::start(target);
        // Read at each start, not when built, so a tween in a sequence sets out from where the
        // steps before it left the node. When repeated, its second lap already begins at the goal.
        from_ = get_(*target);
    }
    void update(float t) override { set_(*target(), mix(from_, to_, t)); }

private:
    Value from_{};
    Value to_;
    Getter get_;
    Setter set_;
};

class MoveBy : public Action {
public:
    MoveBy(float seconds, Vec2 offset) : Action(seconds), offset_(offset) {}

    void start(Node* target) override {
        Action::start(target);
        from_ = left_ = target->position();
    }
    void update(float t) override {
        // With an offset of 100 from 0, the node stands at 50 halfway. If something else pushes it
        // to 60, the origin shifts to 10 and the move ends at 110.
        from_ += target()->position() - left_;  // Whatever else has moved the node is kept.
        left_ = from_ + offset_ * t;
        target()->setPosition(left_);
    }

private:
    Vec2 offset_;
    Vec2 from_;
    Vec2 left_;
};

// An action made of others, which do the updating.
class Group : public Action {
public:
    void update(float) final {}

protected:
    explicit Group(const std::vector<Action*>& actions) {
        for (Action* action : actions) {
            // A null action is left out, so it takes no time and no step.
            if (action) parts_.emplace_back(action);
        }
    }

    // These references keep the parts alive; the raw pointers in Together's unfinished list rely
    // on them.
    std::vector<Ref<Action>> parts_;
};

class Sequence : public Group {
public:
    static constexpr int kEndless = -1;

    Sequence(const std::vector<Action*>& steps, int laps) : Group(steps), laps_(laps) {
        for (const Action* step : parts_) lapDuration_ += step->duration();
        setDuration(laps == kEndless ? std::numeric_limits<float>::infinity() : lapDuration_ * laps);
    }

    // Starts no step yet; each is started when its turn comes, so that it sees what the earlier
    // ones did.
    void start(Node* target) override {
        Action::start(target);
        lap_ = 0;
        step_ = 0;
        stepStarted_ = false;
    }

private:
    std::optional<float> advance(float dt, const ActionRun& run) override {
        std::optional<float> spare = dt;
        // With no laps to play, the whole time step comes back as spare.
        while (laps_ == kEndless || lap_ < laps_) {
            spare = advanceLap(*spare, run);
            if (!spare) break;
            if (laps_ != kEndless) {
                ++lap_;
            } else if (lapDuration_ <= kTimeTolerance) {
                return std::nullopt;  // Endless laps that take no time: one a frame.
            }
        }
        return spare;
    }

    // The position within the lap is kept between frames. With two steps of 0.3 and a time step of
    // 0.5, the first leaves 0.2, which the second uses in the same frame.
    std::optional<float> advanceLap(float dt, const ActionRun& run) {
        for (; step_ < parts_.size(); ++step_, stepStarted_ = false) {
            if (!std::exchange(stepStarted_, true)) parts_[step_]->start(target());
            const std::optional<float> spare = run.play(*parts_[step_], dt);
            // Playing a step can end the run, so this is asked before another step is started on
            // the target.
            if (!spare || run.isOver()) return std::nullopt;
            dt = *spare;
        }
        // Rewinds for the next lap; the loop has already cleared the started flag after the last
        // step.
        step_ = 0;
        return dt;
    }

    int laps_;
    int lap_ = 0;
    float lapDuration_ = 0;
    std::size_t step_ = 0;
    bool stepStarted_ = false;
};

class Together : public Group {
public:
    explicit Together(const std::vector<Action*>& actions) : Group(actions) {
        // Lasts as long as its longest part.
        for (const Action* part : parts_) setDuration(std::max(duration(), part->duration()));
    }

    void start(Node* target) override {
        Action::start(target);
        // Refilled at every start, so that the group can be repeated.
        unfinished_.assign(parts_.begin(), parts_.end());
        for (Action* part : unfinished_) part->start(target);
    }

private:
    std::optional<float> advance(float dt, const ActionRun& run) override {
        // Parts of 0.2 and 0.5 under a time step of 0.6 leave 0.4 and 0.1, and 0.1 is returned,
        // since the group ends with its slowest part.
        float leastSpare = dt;
        for (Action*& part : unfinished_) {
            const std::optional<float> spare = run.play(*part, dt);
            if (run.isOver()) return std::nullopt;
            if (!spare) continue;
            leastSpare = std::min(leastSpare, *spare);
            // Only marked here and erased after the loop, which would otherwise be walking a list
            // that shifts under it.
            part = nullptr;
        }
        std::erase(unfinished_, nullptr);
        return unfinished_.empty() ? std::optional(leastSpare) : std::nullopt;
    }

    std::vector<Action*> unfinished_;
};

}  // namespace

// Gives way for good to a later move of the same node, even to one that ends sooner.
class MoveTo : public Action {
public:
    MoveTo(float seconds, Vec2 to) : Action(seconds), to_(to) {}

    void start(Node* target) override {
        Action::start(target);
        from_ = target->position();
        // The newest move holds the highest number. An older one sees the mismatch and stops
        // setting the position, but still runs out its time, so a sequence around it keeps its
        // timing.
        ticket_ = ++target->latestMove_;
    }
    void update(float t) override {
        if (ticket_ == target()->latestMove_) target()->setPosition(mix(from_, to_, t));
    }

private:
    Vec2 from_;
    Vec2 to_;
    unsigned ticket_ = 0;
};

namespace act {

Action* delay(float seconds) {
    return make<Delay>(seconds);
}

Action* call(std::function<void()> callback) {
    return make<Instant>([callback = std::move(callback)](Node&) {
        if (callback) callback();
    });
}

Action* sequence(const std::vector<Action*>& steps) {
    return make<Sequence>(steps, 1);
}

Action* together(const std::vector<Action*>& actions) {
    return make<Together>(actions);
}

Action* repeat(Action* action, int times) {
    // The clamp also keeps a count of -1 from being read as kEndless.
    return make<Sequence>(std::vector{action}, std::max(times, 0));
}

// Never finishes, so a step placed after it in a sequence is never started.
Action* forever(Action* action) {
    return make<Sequence>(std::vector{action}, Sequence::kEndless);
}

Action* moveTo(float seconds, Vec2 position) {
    return make<MoveTo>(seconds, position);
}

Action* moveBy(float seconds, Vec2 offset) {
    return make<MoveBy>(seconds, offset);
}

Action* scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

Action* scaleTo(float seconds, float scaleX, float scaleY) {
    // These lambdas capture nothing, which lets them become the plain function pointers Tween
    // stores.
    const auto get = [](const Node& node) { return Vec2{node.scaleX(), node.scaleY()}; };
    const auto set = [](Node& node, Vec2 scale) { node.setScale(scale.x, scale.y); };
    return make<Tween<Vec2>>(seconds, Vec2{scaleX, scaleY}, get, set);
}

Action* fadeTo(float seconds, int opacity) {
    const auto get = [](const Node& node) { return node.opacity(); };
    const auto set = [](Node& node, int value) { node.setOpacity(value); };
    return make<Tween<int>>(seconds, opacity, get, set);
}

Action* fadeIn(float seconds) {
    return fadeTo(seconds, 255);
}

Action* fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}

Action* tintTo(float seconds, Color color) {
    const auto get = [](const Node& node) { return node.color(); };
    const auto set = [](Node& node, Color value) { node.setColor(value); };
    return make<Tween<Color>>(seconds, color, get, set);
}

Action* show() {
    return make<Instant>([](Node& node) { node.setVisible(true); });
}

Action* hide() {
    return make<Instant>([](Node& node) { node.setVisible(false); });
}

Action* removeSelf() {
    return make<Instant>([](Node& node) { node.removeFromParent(); });
}

}  // namespace act
}  // namespace qm
