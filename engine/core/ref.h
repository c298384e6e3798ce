#pragma once
// Ref<T>: the weak handle every object and component uses to point at another one.
#include <memory>
#include <type_traits>

namespace ks {

// Shared by SceneObject and Component: a token that expires when the owner is destroyed.
class Lifetime {
public:
    Lifetime() : token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    // A weak view of this owner's life; expired once the owner is destroyed.
    std::weak_ptr<const void> lifetimeToken() const { return token; }
    // True until the owner has been destroyed (destruction may still be pending in the frame).
    bool isAlive() const { return token != nullptr; }

protected:
    // Ends the owner's life: every Ref to it reads empty from now on.
    void endLifetime() { token.reset(); }

private:
    std::shared_ptr<char> token;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target) {
        if (target) alive = target->lifetimeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The target, or nullptr once it has been destroyed.
    T* get() const { return (target && !alive.expired()) ? target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Forgets the target.
    void reset() {
        target = nullptr;
        alive.reset();
    }
    // The target cast to a derived type, or an empty Ref.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    // True when both refer to the same live target (two empty refs are equal).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* target = nullptr;
    std::weak_ptr<const void> alive;
};

}  // namespace ks
