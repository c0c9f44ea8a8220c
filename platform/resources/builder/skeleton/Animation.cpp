/*
 * Turns animation statements into timelines, events and draw orders, and works out the values that
 * lie between keys. readAnimation finds or creates each animation that a statement names and hands
 * every line of the block to an AnimationReader, which adds to that animation in place. Names are
 * looked up in the skeleton while reading, so its bones, slots and images have to be there first.
 * Keys are kept sorted by time with no two at the same time, and valueAt and lastKeyTime rely on
 * that.
 */
#include <cmath>

#include "skeleton/Skeleton.h"

namespace art {
namespace {

using Kind = Timeline::Kind;

// The four numbers are x1, y1, x2, y2 of the inner control points of a curve from (0, 0) to (1,
// 1). "back" has heights above 1, so the value overshoots its key and returns.
const std::map<std::string, Easing> kEasings{{"linear", {}},
                                             {"step", {.stepped = true}},
                                             {"in", {.bezier = {{0.5, 0, 0.9, 0.6}}}},
                                             {"out", {.bezier = {{0.1, 0.4, 0.5, 1}}}},
                                             {"inout", {.bezier = {{0.4, 0, 0.6, 1}}}},
                                             {"back", {.bezier = {{0.3, 1.4, 0.6, 1.1}}}}};

// "alpha" and "color" share a kind, so both write to one timeline per slot, and at equal times the
// later key replaces the earlier.
const std::map<std::string, Kind> kTimelines{{"move", Kind::Translate}, {"rotate", Kind::Rotate},
                                             {"scale", Kind::Scale},    {"alpha", Kind::Color},
                                             {"color", Kind::Color},    {"show", Kind::Attachment}};

// What a timeline statement addresses. Slots that were only caught by "*" or "@bone" keep their share of alpha.
struct Target {
    // The resolved name of one bone or slot, never "*" or "@bone".
    std::string name;
    double fullAlpha = 1;
};

class AnimationReader {
public:
    AnimationReader(const Skeleton& skeleton, const Palette& palette, Animation& animation)
        : skeleton_(skeleton), palette_(palette), animation_(animation) {}

    void read(const Statement& statement) {
        Arguments arguments(statement);
        if (kTimelines.contains(statement.keyword)) {
            readTimeline(statement.keyword, arguments);
        } else if (statement.keyword == "event") {
            readEvent(arguments);
        } else if (statement.keyword == "order") {
            readDrawOrder(arguments);
        } else {
            statement.failMisplaced("is neither a timeline nor a template");
        }
        arguments.finish();
    }

private:
    const Slot& slotNamed(const std::string& name, const Arguments& arguments) const {
        const Slot* slot = findNamed(skeleton_.slots, name);
        // The dereference below relies on fail not returning.
        if (!slot) arguments.fail("there is no slot \"" + name + "\"");
        return *slot;
    }

    const Bone& boneNamed(const std::string& name, const Arguments& arguments) const {
        const Bone* bone = findNamed(skeleton_.bones, name);
        if (!bone) arguments.fail("there is no bone \"" + name + "\"");
        return *bone;
    }

    // Timelines that move bones take one bone by name. For slots, "*" means the same as "@root":
    // each slot whose chain of parents reaches that bone is caught, except those that do not fade
    // or are fully transparent from the start. The result may be empty, and then nothing is
    // written.
    std::vector<Target> targets(Kind kind, const std::string& word, const Arguments& arguments) const {
        if (Timeline{kind}.movesBone()) return {{boneNamed(word, arguments).name}};
        if (word != "*" && !word.starts_with('@')) return {{slotNamed(word, arguments).name}};
        const Bone* top = &boneNamed(word == "*" ? "root" : word.substr(1), arguments);
        std::vector<Target> found;
        for (const Slot& slot : skeleton_.slots) {
            const Bone* bone = findNamed(skeleton_.bones, slot.bone);
            while (bone && bone != top) bone = findNamed(skeleton_.bones, bone->parent);
            if (bone && slot.fades && slot.color.alpha > 0) found.push_back({slot.name, slot.color.alpha});
        }
        return found;
    }

    void readTimeline(const std::string& keyword, Arguments& arguments) {
        const Kind kind = kTimelines.at(keyword);
        const std::string ease = arguments.option("ease").value_or("linear");
        const bool early = arguments.flag("early");
        std::vector<std::string> keys;
        std::vector<std::string> names;
        for (auto& word : arguments.remainingWords()) (word.find('=') == word.npos ? names : keys).push_back(word);
        if (names.empty() || keys.empty()) arguments.fail("needs what it changes, then keys such as 0.5=1");

        for (const auto& name : names) {
            for (const Target& target : targets(kind, name, arguments)) {
                // Fetched anew for each target, because timelineOf may grow the vector and move
                // the timelines found before.
                auto& timeline = timelineOf(kind, target.name).keys;
                for (const auto& key : keys) insert(timeline, readKey(keyword, key, ease, target, arguments));
                if (!early) continue;
                // valueAt gives nothing before the first key, so "early" copies that key to time 0
                // and its value holds from the start. If the first key is at 0 already, it is only
                // replaced by itself.
                Key start = timeline.front();
                start.time = 0;
                insert(timeline, start);
            }
        }
    }

    Key readKey(const std::string& keyword, const std::string& text, std::string ease, const Target& target,
                const Arguments& arguments) const {
        // For "0.5=1~out" equals is 3 and tilde is 5, so the time is "0.5", the value "1" and the
        // easing "out". Without a tilde the length is huge, and substr takes the rest of the text.
        const size_t equals = text.find('=');
        const size_t tilde = text.find('~');
        const std::string value = text.substr(equals + 1, tilde - equals - 1);
        if (tilde != std::string::npos) ease = text.substr(tilde + 1);
        if (!kEasings.contains(ease)) arguments.fail("there is no easing \"" + ease + "\"");

        Key key{timeOf(text.substr(0, equals), arguments), kEasings.at(ease)};
        if (keyword == "alpha") {
            // The slot keeps its own colour and only alpha changes. A slot with alpha 0.5 that was
            // caught by "*" gets 0.2 from a key of 0.4; addressed by name it gets 0.4.
            key.color = slotNamed(target.name, arguments).color.withAlpha(arguments.number(value) * target.fullAlpha);
        } else if (keyword == "color") {
            key.color = palette_.read(value, arguments);
        } else if (keyword != "show") {
            key.value = arguments.pair(value);
        } else if (value != "none") {
            // An image in any skin will do. For "none" the key's image stays empty, which means
            // that the slot shows nothing.
            const auto matches = [&](const Image& image) { return image.slot == target.name && image.name == value; };
            if (std::ranges::none_of(skeleton_.images, matches)) {
                arguments.fail("the slot \"" + target.name + "\" has no image \"" + value + "\"");
            }
            key.image = value;
        }
        return key;
    }

    static double timeOf(const std::string& text, const Arguments& arguments) {
        const double time = arguments.number(text);
        if (time < 0) arguments.fail("the time " + text + " is negative");
        return time;
    }

    // A key at the time of another takes its value, but keeps the way that leads there.
    static void insert(std::vector<Key>& keys, Key key) {
        // Finds the first key that is not earlier, which keeps the list sorted. Replacing a key at
        // an equal time also spares valueAt a division by zero.
        const auto place = std::ranges::lower_bound(keys, key.time, {}, &Key::time);
        if (place == keys.end() || place->time != key.time) {
            keys.insert(place, std::move(key));
            return;
        }
        // After "0.5=1~out", a second key "0.5=2" gives the value 2, still reached by "out".
        key.easing = place->easing;
        *place = std::move(key);
    }

    // Keeps one timeline for each kind and target. The reference holds only until the next
    // timeline is added.
    Timeline& timelineOf(Kind kind, const std::string& target) {
        for (Timeline& timeline : animation_.timelines) {
            if (timeline.kind == kind && timeline.target == target) return timeline;
        }
        return animation_.timelines.emplace_back(Timeline{kind, target});
    }

    void readEvent(Arguments& arguments) {
        const std::string name = arguments.word("a name");
        do {
            animation_.events.push_back({timeOf(arguments.word("a time"), arguments), name});
        } while (arguments.hasWord());
        // The sort is stable, so events at the same time stay in the order in which they were
        // read.
        std::ranges::stable_sort(animation_.events, {}, &Event::time);
    }

    // A time with no slots after it adds an order without offsets. A slot named twice keeps its
    // last offset.
    void readDrawOrder(Arguments& arguments) {
        DrawOrder order{timeOf(arguments.word("a time"), arguments)};
        while (arguments.hasWord()) {
            const Slot& slot = slotNamed(arguments.word("a slot"), arguments);
            // Valid because slotNamed returns a reference into this very vector.
            const size_t index = &slot - skeleton_.slots.data();
            const int offset = order.offsets[index] = static_cast<int>(arguments.number(arguments.word("an offset")));
            // The sum is unsigned, so one test covers both ends: slot 1 with offset -2 wraps to a
            // huge number and fails, while -1 gives 0 and passes.
            if (index + offset >= skeleton_.slots.size()) arguments.fail("moves \"" + slot.name + "\" too far");
        }
        animation_.drawOrders.push_back(order);
        std::ranges::stable_sort(animation_.drawOrders, {}, &DrawOrder::time);
    }

    const Skeleton& skeleton_;
    const Palette& palette_;
    Animation& animation_;
};

}  // namespace

// Share is the part of the time between two keys that has passed; the result is the part of the
// change. A stepped key gives 0 until its own time comes.
double Easing::progressAt(double share) const {
    if (stepped) return 0;
    if (!bezier) return share;
    const auto curve = [](double first, double second, double t) {
        // A cubic Bezier curve in one coordinate with its ends fixed at 0 and 1, where the lerp
        // joins the two middle terms.
        return 3 * (1 - t) * t * std::lerp(first, second, t) + t * t * t;
    };
    const auto [x1, y1, x2, y2] = *bezier;
    double t = 0.5;
    // Halving steps search for the t at which x equals share, which needs x to rise with t. For
    // "in" at share 0.5, t = 0.5 gives x = 0.65, so t drops to 0.25 and the search goes on from
    // there.
    for (double step = 0.25; step > 1e-5; step /= 2) t += curve(x1, x2, t) < share ? step : -step;
    return curve(y1, y2, t);
}

// Empty before the first key, and the last key's value after the end. In between, the result is a
// copy of the earlier key with value and colour blended, so its time, easing and image are still
// those of the earlier key.
std::optional<Key> Timeline::valueAt(double time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return std::nullopt;
    Key key = next[-1];
    if (next == keys.end()) return key;
    // The easing belongs to the key being approached. With linear keys 0=0 and 2=10, time 0.5
    // gives a progress of 0.25 and a value of 2.5.
    const double progress = next->easing.progressAt((time - key.time) / (next->time - key.time));
    key.value = {std::lerp(key.value.x, next->value.x, progress), std::lerp(key.value.y, next->value.y, progress)};
    key.color = key.color.mixedWith(next->color, progress);
    return key;
}

double Animation::lastKeyTime() const {
    double last = 0;
    // Needs at least one key in each timeline; readTimeline ensures this by rejecting statements
    // without keys.
    for (const Timeline& timeline : timelines) last = std::max(last, timeline.keys.back().time);
    for (const Event& event : events) last = std::max(last, event.time);
    for (const DrawOrder& order : drawOrders) last = std::max(last, order.time);
    return last;
}

// Each name after the keyword gets the whole block. Naming an existing animation adds to it, and
// its least length can only grow.
void readAnimation(const Statement& statement, const Palette& palette, Skeleton& skeleton) {
    Arguments arguments(statement);
    const double length = arguments.numberOption("length", 0);
    do {
        const std::string name = arguments.word("a name");
        Animation* animation = findNamed(skeleton.animations, name);
        if (!animation) animation = &skeleton.animations.emplace_back(Animation{name});
        animation->leastLength = std::max(animation->leastLength, length);
        for (const Statement& line : statement.block) AnimationReader(skeleton, palette, *animation).read(line);
    } while (arguments.hasWord());
    arguments.finish();
}

}  // namespace art
