#include "engine/Ticking.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Node.h"

namespace qm {
namespace {

std::vector<std::unique_ptr<ActionRun>>& runs() {
    static auto& list = *new std::vector<std::unique_ptr<ActionRun>>;
    return list;
}

struct Updated {
    Node* node;
    int rank;
};

std::vector<Updated>& updated() {
    static auto& list = *new std::vector<Updated>;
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
    const auto place = std::ranges::upper_bound(updated(), rank, std::greater{}, &Updated::rank);
    updated().insert(place, {node, rank});
}

void UpdateList::remove(Node* node) {
    std::erase_if(updated(), [node](const Updated& entry) { return entry.node == node; });
}

void UpdateList::run(float dt) {
    std::vector<Ref<Node>> nodes;
    nodes.reserve(updated().size());
    for (const Updated& entry : updated()) nodes.emplace_back(entry.node);
    for (const Ref<Node>& node : nodes) {
        if (node->running_ && node->wantsUpdate_) node->update(dt);
    }
}

}  // namespace qm
