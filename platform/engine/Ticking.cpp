#include "engine/Ticking.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Node.h"

namespace qm {
namespace {

std::vector<std::unique_ptr<ActionRun>>& runs() {
    static auto& list = *new std::vector<std::unique_ptr<ActionRun>>;
    return list;
}

// Highest rank first, and within a rank in the order of joining. A long list's thousands of skeletons come and go at
// once, so neither may search. A node that has nothing to do sleeps: it keeps its place, so that when it wakes it is
// updated where it always was, but a frame does not visit it.
struct Updated {
    struct Place {
        int rank = 0;
        std::uint64_t joined = 0;
        bool operator<(const Place& other) const {
            return rank != other.rank ? rank > other.rank : joined < other.joined;
        }
    };
    using Order = std::map<Place, Node*>;
    struct Entry {
        Place place;
        Order::node_type asleep;  // Its own place in the order, kept while it sleeps, so that waking allocates nothing.
        std::optional<Place> late;  // Where this frame's updates are still to visit it.
    };
    Order awake;
    std::unordered_map<const Node*, Entry> places;
    std::uint64_t joins = 0;

    // While a frame's updates run, the nodes that they are still to visit beside those awake when it began: those that
    // were in the list then, and whose turn has not come, as the frame would have had no node ever slept.
    bool running = false;
    std::uint64_t joinsBefore = 0;
    Place reached;
    Order late;
    // Taken out of the list before their turn while the frame was still to visit them that way.
    std::unordered_map<const Node*, std::pair<Weak<Node>, Place>> leftBeforeTurn;

    void visitLater(Node* node, Entry& entry, Place place) {
        if (!running || place.joined >= joinsBefore || !(reached < place)) return;
        late.emplace(place, node);
        entry.late = place;
    }
    void forgetLater(Entry& entry) {
        if (entry.late) late.erase(*std::exchange(entry.late, std::nullopt));
    }
};

Updated& updated() {
    static auto& list = *new Updated;
    return list;
}

int depthOf(const Node* node) {
    int depth = 0;
    while ((node = node->parent())) ++depth;
    return depth;
}

}  // namespace

void ActionRun::begin(Action* action, Node* node) {
    const Ref<Action> held = action;
    if (action->run_) action->run_->stop();
    action->run_ = runs().emplace_back(std::make_unique<ActionRun>(ActionRun{held, node})).get();
    node->actions_.push_back(action->run_);
}

void ActionRun::stop(Action* action, const Node* node) {
    if (action && action->run_ && action->run_->node == node) action->run_->stop();
}

void ActionRun::stop() {
    if (isOver()) return;
    std::erase(node->actions_, this);
    action->run_ = nullptr;
    action = nullptr;
}

void ActionRun::advanceAll(float dt) {
    for (std::size_t i = 0, count = runs().size(); i < count; ++i) {
        ActionRun& run = *runs()[i];
        if (run.isOver() || !run.node->isRunning()) continue;
        const Ref<Node> node = run.node;
        const Ref<Action> action = run.action;
        if (!std::exchange(run.started, true)) action->start(node);
        if (run.play(*action, dt)) run.stop();
    }
    std::erase_if(runs(), [](const auto& run) { return run->isOver(); });
}

void ActionRun::stopAll() {
    for (std::size_t i = 0; i < runs().size(); ++i) runs()[i]->stop();
    runs().clear();
}

void UpdateList::add(Node* node) {
    constexpr int kEarly = 1 << 16;
    Updated& list = updated();
    const Updated::Place place{.rank = depthOf(node) + (node->updatesEarly() ? kEarly : 0), .joined = list.joins++};
    Updated::Entry& entry = list.places[node] = {.place = place};
    list.awake.emplace(place, node);
    // One that sleeps, leaves and comes back before its turn is visited in its old place, as one awake would be.
    if (const auto left = list.leftBeforeTurn.find(node); left != list.leftBeforeTurn.end()) {
        if (left->second.first.get() == node) list.visitLater(node, entry, left->second.second);
        list.leftBeforeTurn.erase(left);
    }
}

void UpdateList::remove(Node* node) {
    Updated& list = updated();
    auto found = list.places.extract(node);
    if (!found) return;
    Updated::Entry& entry = found.mapped();
    if (!entry.asleep) list.awake.erase(entry.place);
    if (entry.late) {
        list.leftBeforeTurn[node] = {node, *entry.late};
    } else if (entry.asleep && list.running && list.reached < entry.place) {
        list.leftBeforeTurn[node] = {node, entry.place};
    }
    list.forgetLater(entry);
}

void UpdateList::sleep(Node* node) {
    Updated& list = updated();
    const auto found = list.places.find(node);
    if (found == list.places.end() || found->second.asleep) return;
    found->second.asleep = list.awake.extract(found->second.place);
    list.forgetLater(found->second);
}

void UpdateList::wake(Node* node) {
    if (!node->running_ || !node->wantsUpdate_) return;  // Not in the list: one being built, say.
    Updated& list = updated();
    const auto found = list.places.find(node);
    if (found == list.places.end() || !found->second.asleep) return;
    list.awake.insert(std::move(found->second.asleep));
    list.visitLater(node, found->second, found->second.place);
}

// Those that join in the frame begin with the next one; those that wake in it are updated in their places.
void UpdateList::run(float dt) {
    Updated& list = updated();
    std::vector<std::pair<Updated::Place, Ref<Node>>> nodes;
    nodes.reserve(list.awake.size());
    for (const auto& [place, node] : list.awake) nodes.emplace_back(place, node);
    const auto visit = [&list, dt](Updated::Place place, Node* node) {
        list.reached = place;
        if (node->running_ && node->wantsUpdate_) node->update(dt);
    };
    const auto visitLateBefore = [&list, &visit](const Updated::Place* next) {
        while (!list.late.empty() && (!next || list.late.begin()->first < *next)) {
            const Ref<Node> node = list.late.begin()->second;
            const Updated::Place place = list.late.begin()->first;
            list.forgetLater(list.places.at(node.get()));
            visit(place, node);
        }
    };
    list.running = true;
    list.joinsBefore = list.joins;
    for (const auto& [place, node] : nodes) {
        visitLateBefore(&place);
        // Updated by hand, it may have slept and woken before its turn: it is visited once all the same.
        if (const auto found = list.late.empty() ? list.places.end() : list.places.find(node.get());
            found != list.places.end()) {
            list.forgetLater(found->second);
        }
        visit(place, node);
    }
    visitLateBefore(nullptr);
    list.running = false;
    list.leftBeforeTurn.clear();
}

}  // namespace qm
