#pragma once
// A non-owning reference to a scene object or component that becomes empty
// when its target is destroyed. Use it wherever a pointer can outlive its
// target: single-instance slots, the pressed object, tween owners.
#include <memory>

namespace engine {

using AliveToken = std::shared_ptr<int>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { reset(target); }  // NOLINT: implicit on purpose
    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? std::weak_ptr<int>(target->aliveToken()) : std::weak_ptr<int>();
    }
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<int> token_;
};

}  // namespace engine
