/*
 * Turns JSON values into typed C++ fields, choosing a FieldCodec specialization by the field's
 * type at compile time. Each codec takes the destination, the JSON value and a FieldReader, and
 * reports a mismatch through the reader's fail. Vectors, arrays and records open a child reader
 * per element or key and call the codec of the inner type, so nested content is read recursively.
 * Object and component references are only queued here and written later, so their destination
 * must stay at the same address until that resolution has run.
 */
#pragma once
// How each field type is read from content JSON. Included by registry.h.
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/scene_object.h"

namespace ks {

namespace detail {
// Queues the resolution of an object reference until every object of the file exists.
// `assign` receives the object (nullptr for a JSON null) and returns an error text or "".
void deferObjectReference(FieldReader& reader, const Json& value,
                          std::function<std::string(SceneObject*)> assign);
// Reads an operation argument written in content.
bool readOpArg(const Json& value, OpArg& out, FieldReader& reader);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    // Integers count as booleans, with 0 as false and any other value as true. A float such as 1.0
    // is rejected, because is_number_integer does not accept it.
    static bool read(bool& out, const Json& j, FieldReader& r) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<long long>() != 0;
        else return r.fail("expected bool");
        return true;
    }
};

// Covers the integer types through one template; bool is excluded because it has its own codec
// above.
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> {
    static bool read(T& out, const Json& j, FieldReader& r) {
        if (j.is_number_integer()) {
            const long long v = j.get<long long>();
            // The range is tested on the wide value before the narrowing cast. For a uint8_t
            // field, 300 exceeds 255 and is reported, where the cast alone would store 44.
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                v > static_cast<long long>(std::numeric_limits<T>::max()))
                return r.fail("integer out of range");
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_float()) {
            const double v = j.get<double>();
            // Content may write a whole number with a decimal point: 3.0 equals its floor and
            // becomes 3, while 2.5 has floor 2 and falls through to the failure below.
            if (std::floor(v) == v && std::abs(v) < 2e9) {
                out = static_cast<T>(v);
                return true;
            }
        }
        return r.fail("expected int");
    }
};

template <class T>
    requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static bool read(T& out, const Json& j, FieldReader& r) {
        // Integer JSON is accepted too, so a float field can be written as 5 or 5.0.
        if (!j.is_number()) return r.fail("expected number");
        out = static_cast<T>(j.get<double>());
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool read(std::string& out, const Json& j, FieldReader& r) {
        if (!j.is_string()) return r.fail("expected string");
        out = j.get<std::string>();
        return true;
    }
};

namespace detail {
// Writes N consecutive floats starting at `out`. The vector codecs pass the address of x, so this
// depends on their components lying next to each other, in order, with no padding. The length must
// match exactly. Components are stored as they are checked, so a bad second entry leaves the first
// already overwritten.
template <size_t N>
bool readFloats(float* out, const Json& j, FieldReader& r, const char* what) {
    if (j.is_array() && j.size() == N) {
        for (size_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) return r.fail(std::string("expected ") + what);
            out[i] = j[i].get<float>();
        }
        return true;
    }
    return r.fail(std::string("expected ") + what);
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static bool read(Vec2& out, const Json& j, FieldReader& r) {
        return detail::readFloats<2>(&out.x, j, r, "[x, y]");
    }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(Vec3& out, const Json& j, FieldReader& r) {
        return detail::readFloats<3>(&out.x, j, r, "[x, y, z]");
    }
};
template <>
struct FieldCodec<Vec4> {
    static bool read(Vec4& out, const Json& j, FieldReader& r) {
        return detail::readFloats<4>(&out.x, j, r, "[x, y, z, w]");
    }
};
template <>
struct FieldCodec<Color> {
    // A colour is [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static bool read(Color& out, const Json& j, FieldReader& r);
};

template <>
struct FieldCodec<TemplateRef> {
    static bool read(TemplateRef& out, const Json& j, FieldReader& r);
};
template <>
struct FieldCodec<AssetRef> {
    static bool read(AssetRef& out, const Json& j, FieldReader& r) {
        // JSON null is the explicit way to write "no asset" and empties the name; other non-string
        // values are errors.
        if (j.is_null()) {
            out.name.clear();
            return true;
        }
        if (!j.is_string()) return r.fail("expected asset name");
        out.name = j.get<std::string>();
        return true;
    }
};

template <>
struct FieldCodec<Ref<SceneObject>> {
    // Returning true means only that the reference was queued. The lambda keeps a raw pointer to
    // `out`, so the field must neither move nor be destroyed before the queue is resolved.
    static bool read(Ref<SceneObject>& out, const Json& j, FieldReader& r) {
        Ref<SceneObject>* target = &out;
        detail::deferObjectReference(r, j, [target](SceneObject* o) {
            *target = o;
            return std::string();
        });
        return true;
    }
};

// A reference to a component: the object path, and the first component of type C on it.
template <class C>
    requires std::is_base_of_v<Component, C>
struct FieldCodec<Ref<C>> {
    static bool read(Ref<C>& out, const Json& j, FieldReader& r) {
        Ref<C>* target = &out;
        detail::deferObjectReference(r, j, [target](SceneObject* o) {
            // A null reference clears the target and is no error, unlike an object that lacks the
            // component, which yields an error text and leaves the target unchanged.
            if (!o) {
                *target = nullptr;
                return std::string();
            }
            C* c = o->getComponent<C>();
            if (!c) return std::string("object '") + o->name() + "' has no such component";
            *target = c;
            return std::string();
        });
        return true;
    }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool read(E& out, const Json& j, FieldReader& r) {
        // A number is cast straight to the enum without consulting names(); only the string form
        // is looked up, by exact match.
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return true;
        }
        if (j.is_string()) {
            const auto text = j.get<std::string>();
            for (const auto& [value, name] : EnumTraits<E>::names())
                if (text == name) {
                    out = value;
                    return true;
                }
            return r.fail("unknown value '" + text + "'");
        }
        return r.fail("expected enum name");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(std::vector<T>& out, const Json& j, FieldReader& r) {
        if (!j.is_array()) return r.fail("expected array");
        // Clearing first makes resize build fresh elements, so nothing of the previous contents
        // survives, and an element whose read fails does not keep an old value.
        out.clear();
        out.resize(j.size());  // never resized again, so deferred references stay valid
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            FieldReader element = r.child(std::to_string(i));
            // std::vector<bool> packs its elements, so out[i] is a proxy that cannot bind to
            // bool&; the value goes through a local instead.
            if constexpr (std::is_same_v<T, bool>) {
                bool value = false;
                ok = FieldCodec<bool>::read(value, j[i], element) && ok;
                out[i] = value;
            } else {
                // The read stands left of `&& ok` so that it still runs after an earlier failure.
                // With [1, "x", 2, "y"] for ints, both strings are reported, 1 and 2 are stored,
                // and the result is false.
                ok = FieldCodec<T>::read(out[i], j[i], element) && ok;
            }
        }
        return ok;
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static bool read(std::array<T, N>& out, const Json& j, FieldReader& r) {
        // The length is fixed by the type, so shorter or longer JSON is rejected before any
        // element is touched.
        if (!j.is_array() || j.size() != N) return r.fail("expected array of " + std::to_string(N));
        bool ok = true;
        for (size_t i = 0; i < N; ++i) {
            FieldReader element = r.child(std::to_string(i));
            ok = FieldCodec<T>::read(out[i], j[i], element) && ok;
        }
        return ok;
    }
};

template <>
struct FieldCodec<OpArg> {
    static bool read(OpArg& out, const Json& j, FieldReader& r) { return detail::readOpArg(j, out, r); }
};

template <>
struct FieldCodec<EventList> {
    // [{"target": "path", "component": "Type", "op": "Name", "arg": value}, ...]
    static bool read(EventList& out, const Json& j, FieldReader& r);
};

// Records registered with KS_RECORD: a JSON object of their fields; unknown keys are errors.
template <class R>
    requires requires { RecordTraits<R>::describe(); }
struct FieldCodec<R> {
    // Walks the keys present in the JSON, not the declared fields. A field that is not mentioned
    // therefore keeps the value `out` already had, and an empty object succeeds without changing
    // anything.
    static bool read(R& out, const Json& j, FieldReader& r) {
        if (!j.is_object()) return r.fail("expected object");
        const auto& builder = RecordTraits<R>::describe();
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            FieldReader member = r.child(it.key());
            bool known = false;
            for (const auto& f : builder.fields)
                if (f.name == it.key()) {
                    known = true;
                    ok = f.read(out, it.value(), member) && ok;
                    break;
                }
            // An unknown key fails the record, yet the loop goes on, so the remaining keys are
            // still read and one pass can report several mistakes.
            if (!known) ok = member.fail("unknown field") && ok;
        }
        return ok;
    }
};

}  // namespace ks
