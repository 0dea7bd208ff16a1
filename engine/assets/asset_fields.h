/*
 * Connects C++ members to JSON values by name. PLUMBIX_ASSET_CLASS defines a static object whose
 * constructor fills an AssetClass, running the type's describe so that each field call stores a
 * type-erased reader, and puts it in the registry. On load the database picks a reader by key and
 * calls it; the reader casts the object back, and read_value chooses a branch from the member's
 * type at compile time. Vectors and structs recurse, while asset references are only queued in the
 * AssetLoadContext and filled in later.
 */
#pragma once
// The asset class registry and the field tables' reading side: AssetClass, AssetRegistry,
// AssetLoadContext, AssetFields, the readers of every supported field type and
// PLUMBIX_ASSET_CLASS. Included by the .cpp files that define field tables, so that headers of
// asset classes need not see the JSON library.
#include "engine/assets/asset_class.h"
#include "engine/assets/asset_handle.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class AssetLoadContext;

// Reads one JSON value into a field. Returns false and fills error on a wrong type.
using FieldReadFn = std::function<bool(void* object, const nlohmann::json& value, AssetLoadContext& ctx,
                                       std::string& error)>;

// One named reader. The object arrives as void* and is cast straight to the described type, so for
// an asset class the Asset base has to begin at the object's own address, as it does with plain
// single inheritance.
struct FieldDesc {
    std::string name;
    FieldReadFn read;
};

class AssetClass {
public:
    std::string name;
    std::string base_name; // empty for direct descendants of Asset
    const std::type_info* type = nullptr;
    // Empty for an abstract class, which parse then rejects as a class of an asset entry.
    std::function<std::unique_ptr<Asset>()> create;
    // Empty for an abstract class or one without a copy constructor; copy_of then returns null.
    std::function<std::unique_ptr<Asset>(const Asset&)> copy;
    std::vector<FieldDesc> fields; // own fields only; base fields are read first

    // Resolved by name, so registration order across files does not matter.
    const AssetClass* base() const;
    const FieldDesc* find_field(const std::string& field) const; // own or inherited
    bool is_a(const AssetClass* other) const;
};

class AssetRegistry {
public:
    static AssetRegistry& instance();
    void add(std::unique_ptr<AssetClass> cls);
    const AssetClass* find(const std::string& name) const;
    const AssetClass* find(const std::type_info& type) const;
    const std::vector<std::unique_ptr<AssetClass>>& classes() const { return classes_; }

private:
    // Held by pointer so that an AssetClass keeps its address as the vector grows; assets store
    // that address and is_a compares it.
    std::vector<std::unique_ptr<AssetClass>> classes_;
};

// Resolves references once every file is read.
class AssetLoadContext {
public:
    virtual ~AssetLoadContext() = default;
    // Queues the assignment of the asset called name to slot, checked against T.
    template <typename T>
    void reference(const std::string& name, T*& slot, const std::string& field) {
        // Cleared at once, so a missing or mistyped target leaves null and not the member's
        // earlier value.
        slot = nullptr;
        // The lambda holds the slot's address until finish runs, so the object or vector element
        // containing the slot must not move or be destroyed before then.
        defer(name, field, [&slot](Asset* a) -> bool {
            T* t = dynamic_cast<T*>(a);
            if (!t) return false;
            slot = t;
            return true;
        });
    }
    template <typename T>
    void reference(const std::string& name, AssetHandle<T>& slot, const std::string& field) {
        slot = {};
        defer(name, field, [&slot](Asset* a) -> bool {
            T* t = dynamic_cast<T*>(a);
            if (!t) return false;
            // Built from the live pointer at assignment time, so the handle takes the serial the
            // target has now.
            slot = AssetHandle<T>(t);
            return true;
        });
    }
    // The type-erased step behind both reference templates, which cannot be virtual themselves.
    // assign returns false when it cannot use the asset it is given.
    virtual void defer(const std::string& name, const std::string& field, std::function<bool(Asset*)> assign) = 0;
    const std::string& current_field() const { return field_; }
    void set_current_field(std::string f) { field_ = std::move(f); }

private:
    // Set by parse before each top-level field. Nested structs and vector elements do not change
    // it, so a failed reference inside them is reported under the outermost field's name.
    std::string field_;
};


namespace detail {

// True when T::describe accepts an AssetFields<T>&. A describe inherited from a base takes the
// base's table type and does not count, so base fields are not listed again in the derived class.
template <typename T, typename = void>
struct has_describe : std::false_type {};
template <typename T>
struct has_describe<T, std::void_t<decltype(T::describe(std::declval<AssetFields<T>&>()))>> : std::true_type {};

template <typename T>
struct is_vector : std::false_type {};
template <typename T, typename A>
struct is_vector<std::vector<T, A>> : std::true_type {};

template <typename M>
bool read_value(M& out, const nlohmann::json& v, AssetLoadContext& ctx, std::string& error);

// Declared ahead because read_value calls it, while its body needs AssetFields, which is defined
// further down.
template <typename S>
bool read_struct(S& out, const nlohmann::json& v, AssetLoadContext& ctx, std::string& error);

// Takes an array of exactly n numbers or an object with the first n of the keys x, y, z, w; n is
// at most 4. With n = 3, {"x":1,"y":2,"z":3,"w":9} gives 1, 2, 3 and ignores w. On failure the
// components before the bad one are already written.
inline bool read_floats(float* out, int n, const nlohmann::json& v, std::string& error) {
    static const char* keys[] = {"x", "y", "z", "w"};
    if (v.is_array() && static_cast<int>(v.size()) == n) {
        for (int i = 0; i < n; ++i) {
            // The assignment binds tighter than the comma, so this sets error and returns false;
            // the same form is used throughout the readers.
            if (!v[i].is_number()) return error = "expected numbers", false;
            out[i] = v[i].get<float>();
        }
        return true;
    }
    if (v.is_object()) {
        for (int i = 0; i < n; ++i) {
            auto it = v.find(keys[i]);
            if (it == v.end() || !it->is_number()) return error = "expected a vector", false;
            out[i] = it->get<float>();
        }
        return true;
    }
    error = "expected an array of " + std::to_string(n) + " numbers";
    return false;
}

template <typename M>
bool read_value(M& out, const nlohmann::json& v, AssetLoadContext& ctx, std::string& error) {
    // Tested before the integral branch, because bool is an integral type too and would otherwise
    // be read as a number.
    if constexpr (std::is_same_v<M, bool>) {
        if (!v.is_boolean()) return error = "expected true or false", false;
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<M>) {
        if (!v.is_number_integer()) return error = "expected an enumeration number", false;
        // The number is not checked against the enumerators.
        out = static_cast<M>(v.get<long long>());
        return true;
    } else if constexpr (std::is_integral_v<M>) {
        if (!v.is_number_integer()) return error = "expected an integer", false;
        out = v.get<M>();
        return true;
    } else if constexpr (std::is_floating_point_v<M>) {
        // Integers pass as well, so 1 is as good as 1.0 for a float field.
        if (!v.is_number()) return error = "expected a number", false;
        out = v.get<M>();
        return true;
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!v.is_string()) return error = "expected a string", false;
        out = v.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<M, glm::vec2>) {
        return read_floats(&out.x, 2, v, error);
    } else if constexpr (std::is_same_v<M, glm::vec3>) {
        return read_floats(&out.x, 3, v, error);
    } else if constexpr (std::is_same_v<M, glm::vec4>) {
        return read_floats(&out.x, 4, v, error);
    } else if constexpr (std::is_same_v<M, glm::ivec2>) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
            return error = "expected two integers", false;
        out = glm::ivec2(v[0].get<int>(), v[1].get<int>());
        return true;
    } else if constexpr (std::is_same_v<M, Color>) {
        if (v.is_string()) { // "#RRGGBB" or "#RRGGBBAA"
            std::string s = v.get<std::string>();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return error = "expected #RRGGBB[AA]", false;
            // Turns the two hex digits at a position into 0..1. "#FF8000" gives 255/255 = 1,
            // 128/255 = about 0.502 and 0, with alpha 1 because the string has 7 characters. stoi
            // throws on a pair such as "GG", hence the try below.
            auto hex = [&](int at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
            try {
                out = Color(hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f);
            } catch (...) {
                return error = "expected #RRGGBB[AA]", false;
            }
            return true;
        }
        // Alpha starts at 1, so an array of three numbers gives an opaque colour. Anything else
        // needs four numbers, or an object with x, y, z and w.
        float f[4] = {0, 0, 0, 1};
        if (v.is_array() && v.size() == 3) {
            if (!read_floats(f, 3, v, error)) return false;
        } else if (!read_floats(f, 4, v, error)) {
            return error = "expected a colour [r, g, b, a]", false;
        }
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    } else if constexpr (std::is_pointer_v<M>) {
        using T = std::remove_pointer_t<M>;
        static_assert(std::is_base_of_v<Asset, T>, "pointer fields refer to assets");
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        if (!v.is_string()) return error = "expected an asset name", false;
        // Nothing is looked up here: success means only that the name was queued, and the pointer
        // stays null until finish assigns it.
        ctx.reference<T>(v.get<std::string>(), out, ctx.current_field());
        return true;
    } else if constexpr (is_asset_handle<M>::value) {
        using T = std::remove_pointer_t<decltype(out.address())>;
        static_assert(std::is_base_of_v<Asset, T>, "handle fields refer to assets");
        if (v.is_null()) {
            out = {};
            return true;
        }
        if (!v.is_string()) return error = "expected an asset name", false;
        ctx.reference<T>(v.get<std::string>(), out, ctx.current_field());
        return true;
    } else if constexpr (is_vector<M>::value) {
        using E = typename M::value_type;
        if (!v.is_array()) return error = "expected an array", false;
        out.clear();
        // Sized once before any element is read, since a queued reference keeps the address of its
        // element and a later reallocation would leave it dangling. The clear before it drops the
        // old elements, so each one starts from its default value.
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // std::vector<bool> yields proxy objects that cannot bind to bool&, so the value goes
            // through a local.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                if (!read_value(b, v[i], ctx, error)) return error = "[" + std::to_string(i) + "] " + error, false;
                out[i] = b;
            } else {
                // Each level puts its place in front of the message: a bad Speed in the third
                // struct of a vector reads "[2] Speed: expected a number".
                if (!read_value(out[i], v[i], ctx, error)) return error = "[" + std::to_string(i) + "] " + error, false;
            }
        }
        return true;
    } else if constexpr (has_describe<M>::value) {
        return read_struct(out, v, ctx, error);
    } else {
        // The condition depends on M, so it fails only when this branch is instantiated for an
        // unsupported type.
        static_assert(sizeof(M) == 0, "unsupported asset field type");
        return false;
    }
}

} // namespace detail

// The field table of a class or struct S.
template <typename S>
class AssetFields {
public:
    // Appends to the caller's vector, which must outlive the table; the table itself can go once
    // describe returns, because the readers do not refer to it.
    explicit AssetFields(std::vector<FieldDesc>& out) : out_(out) {}

    template <typename M>
    AssetFields& field(const char* name, M S::*member) {
        out_.push_back({name, [member](void* obj, const nlohmann::json& v, AssetLoadContext& ctx, std::string& err) {
                            return detail::read_value(static_cast<S*>(obj)->*member, v, ctx, err);
                        }});
        return *this;
    }

    // An enumeration authored by name (or by number).
    template <typename E>
    AssetFields& enumeration(const char* name, E S::*member, std::vector<std::pair<std::string, E>> names) {
        // names is captured by value, as the reader lives on in the class long after describe has
        // returned. An integer is taken without a look at names.
        out_.push_back({name, [member, names](void* obj, const nlohmann::json& v, AssetLoadContext&, std::string& err) {
                            E& slot = static_cast<S*>(obj)->*member;
                            if (v.is_number_integer()) {
                                slot = static_cast<E>(v.get<long long>());
                                return true;
                            }
                            if (v.is_string())
                                for (const auto& [n, e] : names)
                                    if (n == v.get<std::string>()) {
                                        slot = e;
                                        return true;
                                    }
                            err = "unknown enumeration value " + v.dump();
                            return false;
                        }});
        return *this;
    }

    // A field read by hand.
    AssetFields& custom(const char* name,
                        std::function<bool(S&, const nlohmann::json&, AssetLoadContext&, std::string&)> fn) {
        // fn has to check the value's type and fill the error itself; it can queue references
        // through the context.
        out_.push_back({name, [fn](void* obj, const nlohmann::json& v, AssetLoadContext& ctx, std::string& err) {
                            return fn(*static_cast<S*>(obj), v, ctx, err);
                        }});
        return *this;
    }

private:
    std::vector<FieldDesc>& out_;
};

namespace detail {
// Keys absent from the JSON leave their members as they are. The first unknown or bad key ends the
// read with the earlier members already set, whereas parse goes on to the next field of an asset.
template <typename S>
bool read_struct(S& out, const nlohmann::json& v, AssetLoadContext& ctx, std::string& error) {
    if (!v.is_object()) return error = "expected an object", false;
    // Built once per S, on the first read, and shared by all later ones.
    static const std::vector<FieldDesc> fields = [] {
        std::vector<FieldDesc> f;
        AssetFields<S> table(f);
        S::describe(table);
        return f;
    }();
    for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldDesc* fd = nullptr;
        for (const auto& f : fields)
            if (f.name == it.key()) fd = &f;
        if (!fd) return error = "unknown field " + it.key(), false;
        std::string sub;
        if (!fd->read(&out, it.value(), ctx, sub)) return error = it.key() + ": " + sub, false;
    }
    return true;
}
} // namespace detail

// Does its work in the constructor, so defining a static object of it is enough to register T
// before anything is loaded.
template <typename T, typename Base>
struct AssetClassRegistration {
    explicit AssetClassRegistration(const char* name, const char* base_name) {
        auto cls = std::make_unique<AssetClass>();
        cls->name = name;
        cls->type = &typeid(T);
        if constexpr (!std::is_same_v<Base, Asset>) {
            std::string b = base_name;
            // Keeps what follows the last "::": for "game::Lamp" it is found at 5 as the second
            // colon's pair start 4, and substr(6) gives "Lamp". The base must therefore be
            // registered under its unqualified name for base() to find it.
            auto colon = b.rfind("::");
            cls->base_name = colon == std::string::npos ? b : b.substr(colon + 2);
        }
        if constexpr (!std::is_abstract_v<T>) {
            cls->create = [] { return std::unique_ptr<Asset>(new T()); };
            // The cast to T relies on the source really being a T, which holds because copy_of
            // takes this function from the source's own class.
            if constexpr (std::is_copy_constructible_v<T>)
                cls->copy = [](const Asset& a) { return std::unique_ptr<Asset>(new T(static_cast<const T&>(a))); };
        }
        // Without a describe of its own a class has an empty table and still reads inherited
        // fields through base().
        if constexpr (detail::has_describe<T>::value) {
            AssetFields<T> table(cls->fields);
            T::describe(table);
        }
        AssetRegistry::instance().add(std::move(cls));
    }
};

} // namespace engine

#define PLUMBIX_ASSET_CONCAT2(a, b) a##b
// The extra level lets __LINE__ expand before ## pastes it; pasting directly would give every
// registration in a file the same name.
#define PLUMBIX_ASSET_CONCAT(a, b) PLUMBIX_ASSET_CONCAT2(a, b)
// Registers an asset class with its field table (in a .cpp file).
#define PLUMBIX_ASSET_CLASS(Type, Base)                                                                     \
    static const ::engine::AssetClassRegistration<Type, Base> PLUMBIX_ASSET_CONCAT(plumbix_asset_reg_, __LINE__)( \
        #Type, #Base);
