#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>

namespace Vexa_runtimecore::Map_renderer {

// An attribute value of a graphic, a feature row or a label expression: one
// value of a fixed set of types, or nothing. The type codes are exchanged
// with the public runtime and stored in attribute schemas:
//   0 text, 1 int16, 2 uint16, 3 int32, 4 uint32, 5 double, 6 int64,
//   7 uint64, 8 bool, 9 float, 10 date, 12 UUID, 13 unknown, 14 nothing,
//   15 null (11 is not used).
class Variant
{
public:
    // An explicit null, as a service or a null column gives it.
    struct Null
    {
        bool operator==(const Null&) const { return true; }
    };
    // A value of no supported kind.
    struct Unknown
    {
        bool operator==(const Unknown&) const { return true; }
    };
    // A date: milliseconds since 1970-01-01 UTC.
    struct Date_wrapper
    {
        double value = 0;
        bool operator==(const Date_wrapper& other) const { return value == other.value; }
    };
    // The 16 bytes in the order their text writes them.
    using Uuid = std::array<std::uint8_t, 16>;

    static constexpr std::int32_t type_text = 0;
    static constexpr std::int32_t type_int16 = 1;
    static constexpr std::int32_t type_uint16 = 2;
    static constexpr std::int32_t type_int32 = 3;
    static constexpr std::int32_t type_uint32 = 4;
    static constexpr std::int32_t type_double = 5;
    static constexpr std::int32_t type_int64 = 6;
    static constexpr std::int32_t type_uint64 = 7;
    static constexpr std::int32_t type_bool = 8;
    static constexpr std::int32_t type_float = 9;
    static constexpr std::int32_t type_date = 10;
    static constexpr std::int32_t type_uuid = 12;
    static constexpr std::int32_t type_unknown = 13;
    static constexpr std::int32_t type_empty = 14;
    static constexpr std::int32_t type_null = 15;

    Variant() = default;
    Variant(std::string value)
        : value_(std::move(value))
    { }
    Variant(const char* value)
        : value_(std::string(value))
    { }
    Variant(std::int16_t value)
        : value_(value)
    { }
    Variant(std::uint16_t value)
        : value_(value)
    { }
    Variant(std::int32_t value)
        : value_(value)
    { }
    Variant(std::uint32_t value)
        : value_(value)
    { }
    Variant(double value)
        : value_(value)
    { }
    Variant(std::int64_t value)
        : value_(value)
    { }
    Variant(std::uint64_t value)
        : value_(value)
    { }
    Variant(bool value)
        : value_(value)
    { }
    Variant(float value)
        : value_(value)
    { }
    Variant(Date_wrapper value)
        : value_(value)
    { }
    Variant(const Uuid& value)
        : value_(value)
    { }
    Variant(Null value)
        : value_(value)
    { }
    Variant(Unknown value)
        : value_(value)
    { }

    std::int32_t type() const;
    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    bool is_null() const { return std::holds_alternative<Null>(value_); }

    // Integers in decimal; doubles, floats and dates in fixed notation with
    // six decimals and "." whatever the locale; UUIDs lower-case 8-4-4-4-12;
    // "" for unknown, nothing and null.
    std::string to_string() const;
    // Text is read as a double (leading blanks skipped, up to the first
    // character that cannot continue a number) and truncated: a text that
    // does not start with a number throws std::invalid_argument "invalid
    // stod argument", one beyond the double range std::out_of_range "stod
    // argument out of range". Doubles truncate toward zero; NaN gives 0 and
    // values beyond the integer's range saturate.
    std::int64_t to_int64() const;
    // As to_int64; signed integers are sign-extended (-1 gives 2^64 - 1).
    std::uint64_t to_uint64() const;
    // 32-bit: uint32 keeps its bits, 64-bit integers their low 32 bits.
    std::int32_t to_int32() const;
    // Text as for to_int64 (an empty text gives NaN); nothing, null, unknown
    // and UUIDs give 0.
    double to_double() const;
    // True for true, for a text equal to "true" in any letter case, and for
    // any other kind whose to_double is not 0 (NaN included).
    bool to_bool() const;

    // The held text; throws std::bad_variant_access for another kind.
    const std::string& string_value() const { return std::get<std::string>(value_); }

    // The held value of that type, or null.
    template <typename T>
    const T* get_if() const
    {
        return std::get_if<T>(&value_);
    }

    // Same kind and equal values (NaN unequal to itself).
    bool operator==(const Variant& other) const { return value_ == other.value_; }
    bool operator!=(const Variant& other) const { return !(*this == other); }

private:
    // In type-code order; code 11 has no alternative.
    std::variant<std::string, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, double, std::int64_t,
        std::uint64_t, bool, float, Date_wrapper, Uuid, Unknown, std::monostate, Null>
        value_ { std::in_place_type<std::monostate> };
};

// The text as a double the way to_double reads text.
double text_to_double(const std::string& text);

} // namespace Vexa_runtimecore::Map_renderer
