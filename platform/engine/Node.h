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
    Node* parent() const;
    const std::vector<Ref<Node>>& children() const;
    Node* childByTag(int tag) const;
    int tag() const;
    void setTag(int tag);

    // Adds a child and hands it back with its own type.
    template <class T>
    T* add(T* child, int localZ = 0) {
        addChild(child, localZ);
        return child;
    }

    int localZ() const;
    void setLocalZ(int z);
    float globalZ() const;
    void setGlobalZ(float z);

    // Placement.
    Vec2 position() const;
    float x() const;
    float y() const;
    void setPosition(Vec2 position);
    void setPosition(float x, float y);
    void setX(float x);
    void setY(float y);
    float scaleX() const;
    float scaleY() const;
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scale);
    void setScaleY(float scale);
    float rotation() const;  // Degrees clockwise.
    void setRotation(float degrees);
    Vec2 anchor() const;
    void setAnchor(Vec2 anchor);
    void setIgnoresAnchorForPosition(bool ignores);
    virtual Size contentSize() const;
    virtual void setContentSize(Size size);

    virtual Rect boundingBox() const;  // In the parent's space.
    Transform toParentTransform() const;
    Transform toWorldTransform() const;
    Vec2 toLocal(Vec2 world) const;
    Vec2 toWorld(Vec2 local) const;

    // Looks.
    bool isVisible() const;
    void setVisible(bool visible);
    bool isShown() const;  // Visible, with every ancestor, in the running scene.
    int opacity() const;   // 0 to 255.
    void setOpacity(int opacity);
    void setCascadesOpacity(bool cascades);
    Color color() const;
    void setColor(Color color);    // Its alpha is ignored.
    Color displayedColor() const;  // The colour, with the opacity after cascading as its alpha.

    // Actions. They wait while the node is off stage, and end with its clean-up.
    Action* runAction(Action* action);
    Action* after(float seconds, std::function<void()> callback);  // 0 or less: on the next frame.
    void stopAction(Action* action);
    void stopAllActions();
    int runningActionCount() const;

    // Timers, one per key, under the same rule as actions.
    void scheduleUpdate();
    void unscheduleUpdate();
    void schedule(std::string_view key, float interval, std::function<void(float)> tick);
    void scheduleOnce(std::string_view key, float delay, std::function<void()> callback);
    void unschedule(std::string_view key);
    void unscheduleAll();  // The update too.

    // The listener is asked in drawing order, front first, and dies with the node.
    Listener* listenToTouches(TouchHandlers handlers);

    // Life cycle. Overrides call the base.
    bool isRunning() const;
    virtual void onEnter();
    virtual void onExit();
    virtual void cleanup();
    virtual void update(float dt);

    // Adds this node and its children to the frame. `parentToWorld` is the parent's space.
    virtual void visit(DrawList& list, const Transform& parentToWorld);

protected:
    virtual void draw(DrawList& list, const Transform& toWorld);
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
