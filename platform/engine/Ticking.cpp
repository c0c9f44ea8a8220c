#include "engine/Ticking.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Node.h"

namespace qm {
namespace {

std::vector<std::unique_ptr<ActionRun>>& runs() {
    static auto& list = *new std::vector<std::unique_ptr<ActionRun>>;
    return list;
}

// Highest rank first, and within a rank in the order of joining. A long list's thousands of skeletons come and go at
// once, so neither may search.
struct Updated {
    using Order = std::multimap<int, Node*, std::greater<>>;
    Order order;
    std::unordered_map<const Node*, Order::iterator> places;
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
    const int rank = depthOf(node) + (node->updatesEarly() ? kEarly : 0);
    updated().places[node] = updated().order.emplace(rank, node);
}

void UpdateList::remove(Node* node) {
    if (const auto place = updated().places.extract(node)) updated().order.erase(place.mapped());
}

void UpdateList::run(float dt) {
    std::vector<Ref<Node>> nodes;
    nodes.reserve(updated().order.size());
    for (const auto& [rank, node] : updated().order) nodes.emplace_back(node);
    for (const Ref<Node>& node : nodes) {
        if (node->running_ && node->wantsUpdate_) node->update(dt);
    }
}

}  // namespace qm
