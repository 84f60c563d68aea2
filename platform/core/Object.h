#pragma once
// Base of everything a scene owns (objects and components) and the weak handle that
// refers to one across frames without owning it.

#include <memory>

namespace dw {

class Object {
public:
    Object() : cell_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *cell_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the engine has begun destroying this object; handles then read empty.
    bool alive() const { return *cell_ != nullptr; }

protected:
    /// Called by the engine when destruction starts, so handles read empty at once.
    void Invalidate() { *cell_ = nullptr; }

private:
    friend class Engine;
    friend class SceneTeardown;
    template <class T>
    friend class Ref;
    std::shared_ptr<Object*> cell_;
};

/// Weak handle to an engine object. Reads as empty once its target is destroyed.
/// Cheap to copy; never keeps the target alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : cell_(target ? target->cell_ : nullptr) {}
    Ref(T& target) : cell_(target.cell_) {}

    T* get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { cell_.reset(); }

private:
    std::shared_ptr<Object*> cell_;
};

}  // namespace dw
