#include "engine/Ticking.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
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
    struct Entry {
        Place place;
        bool asleep = false;
    };
    using Order = std::map<Place, Node*>;
    Order awake;
    std::unordered_map<const Node*, Entry> places;
    std::uint64_t joins = 0;
    // While a frame's updates run: those that woke after the frame had begun, behind the one being updated.
    bool running = false;
    Place reached;
    Order late;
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
    const Updated::Place place{.rank = depthOf(node) + (node->updatesEarly() ? kEarly : 0),
                               .joined = updated().joins++};
    updated().places[node] = {.place = place};
    updated().awake.emplace(place, node);
}

void UpdateList::remove(Node* node) {
    if (const auto entry = updated().places.extract(node)) {
        updated().awake.erase(entry.mapped().place);
        updated().late.erase(entry.mapped().place);
    }
}

void UpdateList::sleep(Node* node) {
    const auto found = updated().places.find(node);
    if (found == updated().places.end() || std::exchange(found->second.asleep, true)) return;
    updated().awake.erase(found->second.place);
    updated().late.erase(found->second.place);
}

void UpdateList::wake(Node* node) {
    const auto found = updated().places.find(node);
    if (found == updated().places.end() || !std::exchange(found->second.asleep, false)) return;
    const Updated::Place place = found->second.place;
    updated().awake.emplace(place, node);
    // Had it been awake all along, this frame would still have come to it.
    if (updated().running && updated().reached < place) updated().late.emplace(place, node);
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
    const auto visitWokenBefore = [&list, &visit](const Updated::Place* next) {
        while (!list.late.empty() && (!next || list.late.begin()->first < *next)) {
            const auto [place, node] = *list.late.begin();
            list.late.erase(list.late.begin());
            visit(place, Ref<Node>(node));
        }
    };
    list.running = true;
    for (const auto& [place, node] : nodes) {
        visitWokenBefore(&place);
        visit(place, node);
    }
    visitWokenBefore(nullptr);
    list.running = false;
}

}  // namespace qm
