#pragma once
// Turns a plain struct's public fields into a JSON object by field name and
// back. Declare the fields once, after the struct and in its namespace:
//
//     struct Profile { std::string name; int stars = 50; std::vector<std::string> friends; };
//     ZG_JSON_FIELDS(Profile, name, stars, friends)
//
// toJson writes the members in the order listed. fromJson reads into the
// object it is given: members missing from the text (or null) keep the
// object's current values, unknown members are ignored, and malformed text
// or a member of the wrong type returns false with the object unchanged.
// Field types: bool, integers, float, double, std::string, std::vector of
// these, and other structs declared with ZG_JSON_FIELDS.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using JsonValue = nlohmann::ordered_json;

namespace jsonFields {

template <class T>
concept Declared = requires(JsonValue& out, const JsonValue& in, const T& c, T& m) {
    zgJsonWrite(out, c);
    { zgJsonRead(in, m) } -> std::same_as<bool>;
};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

// The shortest text that reads back as the same float, so 0.1f is written 0.1.
// Standard libraries without float to_chars (libc++ 13) get the same digits
// from the fewest printf digits that read back exactly: the correctly rounded
// text of that length is the nearest one, as to_chars chooses.
inline std::string shortestFloatByPrintf(float value) {
    char buf[48];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

inline std::string shortestFloat(float value) {
#if defined(__cpp_lib_to_chars)
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, value);
    *res.ptr = '\0';
    return buf;
#else
    return shortestFloatByPrintf(value);
#endif
}

template <class T>
void write(JsonValue& out, const T& value) {
    if constexpr (Declared<T>) {
        out = JsonValue::object();
        zgJsonWrite(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        out = std::strtod(shortestFloat(value).c_str(), nullptr);
    } else if constexpr (IsVector<T>::value) {
        out = JsonValue::array();
        for (const auto& item : value) write(out.emplace_back(), item);
    } else {
        out = value;
    }
}

// False when the value has the wrong JSON type or does not fit the field.
template <class T>
bool read(const JsonValue& in, T& value) {
    if constexpr (Declared<T>) {
        return in.is_object() && zgJsonRead(in, value);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return false;
        value = in.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (in.is_number_unsigned()) {
            const auto v = in.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            value = static_cast<T>(v);
            return true;
        }
        if (!in.is_number_integer()) return false;
        const auto v = in.get<int64_t>();
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min())) return false;
        if (v > 0 &&
            static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
            return false;
        value = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) return false;
        const double v = in.get<double>();
        // Beyond the type's range the conversion would be undefined.
        if (!(v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
              v <= static_cast<double>(std::numeric_limits<T>::max())))
            return false;
        value = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return false;
        value = in.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) return false;
        T items;
        items.reserve(in.size());
        for (const auto& element : in) {
            if (!read(element, items.emplace_back())) return false;
        }
        value = std::move(items);
        return true;
    } else {
        in.get_to(value);
        return true;
    }
}

}  // namespace jsonFields

template <jsonFields::Declared T>
JsonValue toJsonValue(const T& value) {
    JsonValue out;
    jsonFields::write(out, value);
    return out;
}

template <jsonFields::Declared T>
std::string toJson(const T& value) {
    // Invalid UTF-8 in a string is replaced rather than failing the whole record.
    return toJsonValue(value).dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

template <jsonFields::Declared T>
bool fromJsonValue(const JsonValue& in, T& value) {
    T copy = value;
    try {
        if (!jsonFields::read(in, copy)) return false;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    value = std::move(copy);
    return true;
}

template <jsonFields::Declared T>
bool fromJson(const std::string& text, T& value) {
    const JsonValue in = JsonValue::parse(text, nullptr, false);
    if (in.is_discarded()) return false;
    return fromJsonValue(in, value);
}

}  // namespace engine

#define ZG_JSON_WRITE_FIELD(field) ::engine::jsonFields::write(zgJsonOut[#field], zgJsonIn.field);
#define ZG_JSON_READ_FIELD(field)                                \
    if (auto zgJsonIt = zgJsonIn.find(#field);                   \
        zgJsonIt != zgJsonIn.end() && !zgJsonIt->is_null() &&    \
        !::engine::jsonFields::read(*zgJsonIt, zgJsonOut.field)) \
        return false;

// Declares the JSON members of Type, in this order. Use it in Type's namespace.
#define ZG_JSON_FIELDS(Type, ...)                                                   \
    [[maybe_unused]] inline void zgJsonWrite(::engine::JsonValue& zgJsonOut,        \
                                             const Type& zgJsonIn) {                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZG_JSON_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                               \
    [[maybe_unused]] inline bool zgJsonRead(const ::engine::JsonValue& zgJsonIn,    \
                                            Type& zgJsonOut) {                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ZG_JSON_READ_FIELD, __VA_ARGS__))  \
        return true;                                                                \
    }
