#pragma once

#include <concepts>
#include <utility>

namespace vorpa {

/// The base of objects that live for as long as a `Ref` holds them. Main thread only.
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    template <class T>
    friend class Ref;
    template <class T, class... Args>
    friend auto create(Args&&... args);

    void hold() { ++_holders; }
    void letGo();

    /// Starts at one, so that a constructor may hand `this` to a `Ref`.
    int _holders = 1;
};

/// Shared ownership of a `RefCounted`. It converts to and from a plain pointer, which merely borrows.
/// `T` may be incomplete where a `Ref<T>` is only declared, copied or destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : _object(object), _counted(object) { hold(); }
    Ref(const Ref& other) : _object(other._object), _counted(other._counted) { hold(); }
    Ref(Ref&& other) noexcept { swap(other); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }
    ~Ref() {
        if (_counted) _counted->letGo();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    operator T*() const { return _object; }

private:
    void hold() {
        if (_counted) _counted->hold();
    }
    void swap(Ref& other) noexcept {
        std::swap(_object, other._object);
        std::swap(_counted, other._counted);
    }

    T* _object = nullptr;
    RefCounted* _counted = nullptr;
};

/// Makes a `T` and gives its `Ref`. Once it is constructed, its `init()` runs if it has one.
template <class T, class... Args>
auto create(Args&&... args) {
    Ref<T> object{new T(std::forward<Args>(args)...)};
    --static_cast<RefCounted&>(*object)._holders;
    if constexpr (requires { object->init(); }) object->init();
    return object;
}

}  // namespace vorpa
