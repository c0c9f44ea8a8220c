// Reference-counted objects and the two handles that keep them: Ref owns, Weak watches. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace qm {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // A new object has one reference. This hands it to the pool, which lets go at the end of the frame.
    void autorelease();
    static void drainAutoreleasePool();

    int referenceCount() const { return references_; }

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class Weak;

    void retain() { ++references_; }
    void release() {
        if (--references_ == 0) destroy();
    }
    void destroy();  // Weak handles read as null before the first destructor runs.
    std::shared_ptr<const bool> lifeSign();

    int references_ = 1;
    std::shared_ptr<bool> alive_;
};

// Makes an autoreleased object.
template <class T, class... Args>
T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// The usual body of a static create(): null when init() fails.
template <class T, class... Args>
T* makeAndInit(Args&&... args) {
    T* object = make<T>(std::forward<Args>(args)...);
    return object->init() ? object : nullptr;
}

// Keeps an object alive. T need only be declared where the handle is a member.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* pointer) : pointer_(pointer), object_(pointer) { hold(); }
    Ref(const Ref& other) : pointer_(other.pointer_), object_(other.object_) { hold(); }
    Ref(Ref&& other) noexcept { swap(other); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    ~Ref() {
        if (object_) object_->release();
    }
    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return pointer_; }
    T* operator->() const { return pointer_; }
    T& operator*() const { return *pointer_; }
    operator T*() const { return pointer_; }

private:
    void hold() {
        if (object_) object_->retain();
    }
    void swap(Ref& other) noexcept {
        std::swap(pointer_, other.pointer_);
        std::swap(object_, other.object_);
    }

    T* pointer_ = nullptr;
    Object* object_ = nullptr;
};

// Points at an object without keeping it, and reads as null once it has died.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* pointer) : pointer_(pointer), alive_(pointer ? static_cast<Object*>(pointer)->lifeSign() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Ref<U>& other) : Weak(other.get()) {}

    T* get() const { return alive_ && *alive_ ? pointer_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    T* pointer_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

// Wraps a call-back that is stored away from `owner`: it runs only while the owner lives, and keeps it for the call.
template <class Function>
auto whileAlive(Object* owner, Function function) {
    return [owner = Weak<Object>(owner), function = std::move(function)](auto&&... args) {
        if (const Ref<Object> held = owner.get()) function(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace qm
