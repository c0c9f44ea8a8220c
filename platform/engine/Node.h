// The scene graph: Node, and the three plain kinds that screens are made of.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/Events.h"
#include "engine/Geometry.h"
#include "engine/Object.h"

namespace qm {

class DrawList;
class TouchListener;

class Node : public Object {
public:
    static Node* create();
    Node();
    ~Node() override;

    static int liveCount();

    // Tree. A parent holds its children.
    virtual void addChild(Node* child, int localZ);
    void addChild(Node* child);  // Keeps the child's local z.
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    const std::vector<Ref<Node>>& children() const { return children_; }
    Node* childByTag(int tag) const;
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Adds a child and hands it back with its own type.
    template <class T>
    T* add(T* child, int localZ = 0) {
        addChild(child, localZ);
        return child;
    }

    int localZ() const { return localZ_; }
    void setLocalZ(int z);
    float globalZ() const { return globalZ_; }
    void setGlobalZ(float z) { globalZ_ = z; }

    // Placement.
    Vec2 position() const { return position_; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setX(float x) { position_.x = x; }
    void setY(float y) { position_.y = y; }
    float scaleX() const { return scale_.x; }
    float scaleY() const { return scale_.y; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    void setScale(float scaleX, float scaleY) { scale_ = {scaleX, scaleY}; }
    void setScaleX(float scale) { scale_.x = scale; }
    void setScaleY(float scale) { scale_.y = scale; }
    float rotation() const { return rotation_; }  // Degrees clockwise.
    void setRotation(float degrees) { rotation_ = degrees; }
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    void setIgnoresAnchorForPosition(bool ignores) { ignoresAnchor_ = ignores; }
    virtual Size contentSize() const;
    virtual void setContentSize(Size size);

    virtual Rect boundingBox() const;  // In the parent's space.
    Transform toParentTransform() const;
    Transform toWorldTransform() const;
    Vec2 toLocal(Vec2 world) const;
    Vec2 toWorld(Vec2 local) const;

    // Looks.
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isShown() const;  // Visible, with every ancestor, in the running scene.
    // A node that is not drawn is passed over with its subtree when the frame is collected, and is otherwise as
    // visible as before: for what a clip is known to hide, such as the rows of a long list outside its view.
    bool isDrawn() const { return drawn_; }
    void setDrawn(bool drawn) { drawn_ = drawn; }
    int opacity() const { return color_.a; }  // 0 to 255.
    void setOpacity(int opacity);
    void setCascadesOpacity(bool cascades) { cascadesOpacity_ = cascades; }
    Color color() const;
    void setColor(Color color);    // Its alpha is ignored.
    Color displayedColor() const;  // The colour, with the opacity after cascading as its alpha.

    // Actions. They wait while the node is off stage, and end with its clean-up.
    Action* runAction(Action* action);
    Action* after(float seconds, std::function<void()> callback);  // 0 or less: on the next frame.
    void stopAction(Action* action);
    void stopAllActions();
    int runningActionCount() const;

    // Timers, one per key, under the same rule as actions. Children are updated before their parents.
    void scheduleUpdate();
    void unscheduleUpdate();
    void schedule(std::string_view key, float interval, std::function<void(float)> tick);
    void scheduleOnce(std::string_view key, float delay, std::function<void()> callback);
    void unschedule(std::string_view key);
    void unscheduleAll();  // The update too.

    // The listener is asked in drawing order, front first, and dies with the node.
    Listener* listenToTouches(TouchHandlers handlers);

    // Life cycle. Overrides call the base.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    virtual void update(float dt);

    // Adds this node and its children to the frame. `parentToWorld` is the parent's space.
    virtual void visit(DrawList& list, const Transform& parentToWorld);

protected:
    virtual void draw(DrawList& list, const Transform& toWorld);
    // True for nodes whose state the others read in their own updates: they go first.
    virtual bool updatesEarly() const;

private:
    friend struct ActionRun;
    friend class MoveTo;
    friend class TouchListener;
    friend class UpdateList;

    void sortChildren();

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<ActionRun*> actions_;
    std::vector<Ref<TouchListener>> touchListeners_;

    Vec2 position_;
    Vec2 scale_{1, 1};
    Vec2 anchor_;
    Size contentSize_;
    float rotation_ = 0;
    float globalZ_ = 0;
    int localZ_ = 0;
    int tag_ = -1;
    std::uint64_t arrival_ = 0;  // Orders siblings of equal z.
    unsigned latestMove_ = 0;
    Color color_;

    bool visible_ = true;
    bool drawn_ = true;
    bool running_ = false;
    bool ignoresAnchor_ = false;
    bool cascadesOpacity_ = false;
    bool childrenSorted_ = true;
    bool wantsUpdate_ = false;
    bool hasTimers_ = false;
};

// A window-sized node that ignores its anchor (the centre) for its position.
class Layer : public Node {
public:
    static Layer* create();
    Layer();
};

// A layer filled with one colour; the colour's alpha is its opacity.
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color color);
    static ColorLayer* create(Color color, Size size);
    explicit ColorLayer(Color color = {0, 0, 0, 0});

protected:
    void draw(DrawList& list, const Transform& toWorld) override;
};

// The root of what the director runs.
class Scene : public Layer {
public:
    static Scene* create();
};

}  // namespace qm
