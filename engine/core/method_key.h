#pragma once
// MethodKey: the identity of a member function, so that a timed call scheduled through a member
// pointer can be found again (cancelled, checked) through the same pointer, and matched with
// the operation registered for that member.
#include <array>
#include <cstring>
#include <type_traits>
#include <typeinfo>

namespace ks {

struct MethodKey {
    // The member pointer's own type (class, return and parameters), or nullptr for no method.
    const std::type_info* type = nullptr;
    // The member pointer's bits; the same member always has the same bits, and two members of
    // one pointer type never share them.
    std::array<unsigned char, 2 * sizeof(void*)> bits{};

    // The key of a member function pointer.
    template <class M>
        requires std::is_member_function_pointer_v<M>
    static MethodKey of(M method) {
        static_assert(sizeof(M) <= sizeof(bits), "member pointers are at most two words on the ABIs we build for");
        MethodKey key;
        key.type = &typeid(M);
        std::memcpy(key.bits.data(), &method, sizeof(M));
        return key;
    }
    // True when the key names a method.
    bool empty() const { return type == nullptr; }
    // Two keys are equal when they name the same member; empty keys equal nothing.
    bool operator==(const MethodKey& other) const {
        return type && other.type && *type == *other.type && bits == other.bits;
    }
};

}  // namespace ks
