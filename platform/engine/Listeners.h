// Inside the engine: the touch listener that a node holds, and the end of all listening.
#pragma once

#include <vector>

#include "engine/Events.h"

namespace qm {

class Node;

class TouchListener : public Listener {
public:
    TouchListener(Node* node, TouchHandlers handlers);

    // The listeners of that tree in the order of asking: the reverse of the order in which their nodes are drawn.
    static std::vector<Ref<TouchListener>> frontToBack(Node& root);

    bool swallows() const { return handlers_.swallow; }
    bool claims(const Touch& touch);
    void tell(std::function<void(const Touch&)> TouchHandlers::*phase, const Touch& touch);

private:
    static void gather(Node& node, std::vector<Ref<TouchListener>>& listeners);
    bool isListening() const;
    void unregister() override;

    Weak<Node> node_;
    TouchHandlers handlers_;
};

// Drops every custom listener and the touch under way.
void forgetListeners();

}  // namespace qm
