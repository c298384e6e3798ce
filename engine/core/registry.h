#pragma once
// The reflection registry: component types with their fields and operations, so that content
// files, button bindings, animation events and scene-configured event lists can set fields and
// call operations by name.
//
//   KS_REGISTER_COMPONENT(LapManager) {
//       type.field("laps", &LapManager::laps).op("levelComplete", &LapManager::levelComplete);
//   }
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

using Json = nlohmann::json;
class SceneObject;
class Engine;

// The argument of an operation call: none, bool, int, float, string or object.
struct OpArg {
    std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>> value;
    OpArg() = default;
    OpArg(bool v) : value(v) {}
    OpArg(int v) : value(v) {}
    OpArg(float v) : value(v) {}
    OpArg(double v) : value(static_cast<float>(v)) {}
    OpArg(const char* v) : value(std::string(v)) {}
    OpArg(std::string v) : value(std::move(v)) {}
    OpArg(SceneObject* v) : value(Ref<SceneObject>(v)) {}
    OpArg(Ref<SceneObject> v) : value(std::move(v)) {}
    bool empty() const { return value.index() == 0; }
    // The argument as each kind, converting numbers and bools where that makes sense.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;
    SceneObject* asObject() const;
};

enum class ArgKind { None, Bool, Int, Float, String, Object };

// A template named in content; created with Engine::instantiate.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// An asset (mesh, texture, sound, font) named in content; resolved by the module that uses it.
struct AssetRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef&) const = default;
};

// One entry of a scene-configured event list: call `operation` on the `component` of `target`.
struct EventCall {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    OpArg argument;
};

// A list of operation calls configured in content (button clicks, animation events, OnEvent).
struct EventList {
    std::vector<EventCall> calls;
    // Adds a call.
    void add(SceneObject* target, std::string component, std::string operation, OpArg argument = {});
    // Runs every call whose target still exists, in order; missing targets are skipped.
    void invoke() const;
    bool empty() const { return calls.empty(); }
};

class LoadContext;

// Reads one field value; on failure it reports the problem with the JSON path.
class FieldReader {
public:
    FieldReader(LoadContext& context, std::string path) : context(context), jsonPath(std::move(path)) {}
    // Reports a problem at this field and returns false.
    bool fail(const std::string& message) const;
    // A reader for a member below this one (array index or record field).
    FieldReader child(const std::string& key) const { return FieldReader(context, jsonPath + "/" + key); }
    LoadContext& context;
    std::string jsonPath;
};

template <class E>
struct EnumTraits;  // specialise with KS_ENUM
template <class R>
struct RecordTraits;  // specialise with KS_RECORD

template <class T>
struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, FieldReader&)> read;
    // Typed access for animation and tweens; empty when the field is of another type.
    std::function<float(Component&)> getFloat;
    std::function<void(Component&, float)> setFloat;
    std::function<Color(Component&)> getColor;
    std::function<void(Component&, Color)> setColor;
    std::function<Vec3(Component&)> getVec3;
    std::function<void(Component&, Vec3)> setVec3;
    std::function<void(Component&, bool)> setBool;
};

struct OpInfo {
    std::string name;
    ArgKind argument = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
    // The member behind the operation, so calls scheduled through the member find it.
    MethodKey method;
};

struct ComponentType {
    std::string name;
    std::type_index cppType{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    uint32_t hooks = kHookAll;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    // The field with the name, or nullptr.
    const FieldInfo* field(std::string_view name) const;
    // The operation with the name, or nullptr.
    const OpInfo* op(std::string_view name) const;
    // The operation registered for the member, or nullptr.
    const OpInfo* op(const MethodKey& method) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    // The process-wide registry, filled by every KS_REGISTER_COMPONENT before main runs.
    static TypeRegistry& global();
    // Registers (or returns) the type T under a name.
    template <class T>
    TypeBuilder<T> add(std::string name);
    // The type registered under the name, or nullptr.
    const ComponentType* find(std::string_view name) const;
    // The type registered for a C++ type, or nullptr.
    const ComponentType* find(const std::type_info& type) const;
    // Every registered type name, sorted.
    std::vector<std::string> names() const;

    // Queues a registration function run when global() is first used.
    static void enqueue(void (*describe)(TypeRegistry&));

private:
    ComponentType& entry(std::string name, std::type_index type);
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

namespace detail {
template <class A>
constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else return ArgKind::Object;
}
template <class A>
decltype(auto) convertArg(const OpArg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) return arg.asBool();
    else if constexpr (std::is_integral_v<D>) return static_cast<D>(arg.asInt());
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(arg.asFloat());
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return arg.asString();
    else if constexpr (std::is_same_v<D, SceneObject*>) return arg.asObject();
    else if constexpr (std::is_same_v<D, SceneObject>) return *arg.asObject();
    else return Ref<SceneObject>(arg.asObject());
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, ComponentType& type) : registry(registry), type(type) {}

    // Makes a field readable from content files.
    template <class V, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& field(std::string name, V C::*member) {
        FieldInfo info;
        info.name = std::move(name);
        info.read = [member](Component& c, const Json& j, FieldReader& r) {
            return FieldCodec<V>::read(static_cast<T&>(c).*member, j, r);
        };
        if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double> || std::is_same_v<V, int>) {
            info.getFloat = [member](Component& c) { return static_cast<float>(static_cast<T&>(c).*member); };
            info.setFloat = [member](Component& c, float v) { static_cast<T&>(c).*member = static_cast<V>(v); };
        } else if constexpr (std::is_same_v<V, Color>) {
            info.getColor = [member](Component& c) { return static_cast<T&>(c).*member; };
            info.setColor = [member](Component& c, Color v) { static_cast<T&>(c).*member = v; };
        } else if constexpr (std::is_same_v<V, Vec3>) {
            info.getVec3 = [member](Component& c) { return static_cast<T&>(c).*member; };
            info.setVec3 = [member](Component& c, Vec3 v) { static_cast<T&>(c).*member = v; };
        } else if constexpr (std::is_same_v<V, bool>) {
            info.setBool = [member](Component& c, bool v) { static_cast<T&>(c).*member = v; };
        }
        replaceOrAdd(type.fields, std::move(info));
        return *this;
    }
    // Makes a member function callable by name (no argument, or one bool/int/float/string/object).
    template <class R, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& op(std::string name, R (C::*method)()) {
        OpInfo info{std::move(name), ArgKind::None,
                    [method](Component& c, const OpArg&) { (static_cast<T&>(c).*method)(); },
                    MethodKey::of(method)};
        replaceOrAdd(type.ops, std::move(info));
        return *this;
    }
    template <class R, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& op(std::string name, R (C::*method)() const) {
        OpInfo info{std::move(name), ArgKind::None,
                    [method](Component& c, const OpArg&) { (static_cast<T&>(c).*method)(); },
                    MethodKey::of(method)};
        replaceOrAdd(type.ops, std::move(info));
        return *this;
    }
    // Makes a field settable only through a setter operation (for fields with side effects).
    template <class G, class S>
    TypeBuilder& property(std::string name, G getter, S setter) {
        FieldInfo info;
        info.name = std::move(name);
        using V = std::remove_cvref_t<decltype((std::declval<T&>().*getter)())>;
        info.read = [setter](Component& c, const Json& j, FieldReader& r) {
            V value{};
            if (!FieldCodec<V>::read(value, j, r)) return false;
            (static_cast<T&>(c).*setter)(value);
            return true;
        };
        if constexpr (std::is_same_v<V, float>) {
            info.getFloat = [getter](Component& c) { return (static_cast<T&>(c).*getter)(); };
            info.setFloat = [setter](Component& c, float v) { (static_cast<T&>(c).*setter)(v); };
        } else if constexpr (std::is_same_v<V, Color>) {
            info.getColor = [getter](Component& c) { return (static_cast<T&>(c).*getter)(); };
            info.setColor = [setter](Component& c, Color v) { (static_cast<T&>(c).*setter)(v); };
        } else if constexpr (std::is_same_v<V, bool>) {
            info.setBool = [setter](Component& c, bool v) { (static_cast<T&>(c).*setter)(v); };
        }
        replaceOrAdd(type.fields, std::move(info));
        return *this;
    }
    template <class R, class C, class A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& op(std::string name, R (C::*method)(A)) {
        OpInfo info{std::move(name), detail::argKindOf<A>(),
                    [method](Component& c, const OpArg& arg) {
                        (static_cast<T&>(c).*method)(detail::convertArg<A>(arg));
                    },
                    MethodKey::of(method)};
        replaceOrAdd(type.ops, std::move(info));
        return *this;
    }
    // Copies the fields and operations of the registered base type. The registry being filled is
    // asked, never global(): registration runs inside global()'s own first call. A base described
    // later in the queue is picked up by the registry's second pass.
    template <class B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& inherits() {
        if (const ComponentType* base = registry.find(typeid(B))) {
            for (const auto& f : base->fields) {
                FieldInfo copy = f;
                replaceOrAdd(type.fields, std::move(copy));
            }
            for (const auto& o : base->ops) {
                OpInfo copy = o;
                replaceOrAdd(type.ops, std::move(copy));
            }
        }
        return *this;
    }

private:
    template <class Info>
    static void replaceOrAdd(std::vector<Info>& list, Info info) {
        for (auto& existing : list)
            if (existing.name == info.name) {
                existing = std::move(info);
                return;
            }
        list.push_back(std::move(info));
    }
    TypeRegistry& registry;
    ComponentType& type;
};

template <class T>
TypeBuilder<T> TypeRegistry::add(std::string name) {
    ComponentType& type = entry(std::move(name), typeid(T));
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        type.create = [] { return std::unique_ptr<Component>(new T()); };
    type.hooks = hookBitsOf<T>();
    return TypeBuilder<T>(*this, type);
}

struct AutoRegister {
    explicit AutoRegister(void (*describe)(TypeRegistry&)) { TypeRegistry::enqueue(describe); }
};

// Registers a component type and describes its fields and operations in the block that follows.
#define KS_REGISTER_COMPONENT(Type) KS_REGISTER_COMPONENT_AS(Type, #Type)
#define KS_REGISTER_COMPONENT_AS(Type, Name)                                              \
    static void ksDescribe_##Type(::ks::TypeBuilder<Type>& type);                         \
    static const ::ks::AutoRegister ksAutoRegister_##Type([](::ks::TypeRegistry& registry) { \
        auto builder = registry.add<Type>(Name);                                          \
        ksDescribe_##Type(builder);                                                       \
    });                                                                                   \
    static void ksDescribe_##Type([[maybe_unused]] ::ks::TypeBuilder<Type>& type)

// Names the values of an enum for content files (ints are accepted too).
#define KS_ENUM(Enum, ...)                                                          \
    template <>                                                                     \
    struct ks::EnumTraits<Enum> {                                                   \
        static const std::vector<std::pair<Enum, const char*>>& names() {           \
            static const std::vector<std::pair<Enum, const char*>> list{__VA_ARGS__}; \
            return list;                                                            \
        }                                                                           \
    }

// A plain record readable from content:  KS_RECORD(Gear) { r.field("ratio", &Gear::ratio); }
template <class R>
class RecordBuilder {
public:
    template <class V>
    RecordBuilder& field(std::string name, V R::*member) {
        fields.push_back({std::move(name), [member](R& record, const Json& j, FieldReader& r) {
                              return FieldCodec<V>::read(record.*member, j, r);
                          }});
        return *this;
    }
    struct Entry {
        std::string name;
        std::function<bool(R&, const Json&, FieldReader&)> read;
    };
    std::vector<Entry> fields;
};
#define KS_RECORD(Record)                                                     \
    template <>                                                               \
    struct ks::RecordTraits<Record> {                                         \
        static const ::ks::RecordBuilder<Record>& describe() {                \
            static const ::ks::RecordBuilder<Record> builder = [] {           \
                ::ks::RecordBuilder<Record> r;                                \
                fill(r);                                                      \
                return r;                                                     \
            }();                                                              \
            return builder;                                                   \
        }                                                                     \
        static void fill(::ks::RecordBuilder<Record>& r);                     \
    };                                                                        \
    inline void ks::RecordTraits<Record>::fill([[maybe_unused]] ::ks::RecordBuilder<Record>& r)

}  // namespace ks

#include "engine/core/field_codecs.h"
