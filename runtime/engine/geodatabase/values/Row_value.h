#pragma once

#include "common/text/Date_time.h"
#include "geodatabase/names/Guid.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geodatabase/values/Value_type.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geodatabase {

// The value of one field of one row: a tagged variant whose tag is a
// Value_type. A null value has type none. Numbers, dates and GUIDs live in the
// 16 inline scalar bytes; text, bytes and geometry in their own members.
class Row_value
{
public:
    Row_value() = default;
    explicit Row_value(std::int16_t value);
    explicit Row_value(std::int32_t value);
    explicit Row_value(std::int64_t value);
    explicit Row_value(const Guid& value);
    explicit Row_value(float value);
    explicit Row_value(double value);
    explicit Row_value(Common::Date_time value);
    explicit Row_value(std::string value);
    explicit Row_value(const char* value);
    explicit Row_value(std::vector<std::uint8_t> value);
    explicit Row_value(std::shared_ptr<Geometry::Geometry> value);
    // Null for a NULL column, else the column's value.
    explicit Row_value(const Bound_row_value& column) { column.read_into(*this); }
    // A copy of the fallback for a NULL column, else the column's value.
    Row_value(const Bound_row_value& column, const Row_value& fallback);

    // A moved-from value keeps its type and scalar; its text, bytes and
    // geometry are taken.
    Row_value(const Row_value& other)
        : text_(other.text_)
        , bytes_(other.bytes_)
        , geometry_(other.geometry_)
        , is_null_(other.is_null_)
    {
        copy_tag_and_scalar(other);
    }
    Row_value(Row_value&& other) noexcept
        : text_(std::move(other.text_))
        , bytes_(std::move(other.bytes_))
        , geometry_(std::move(other.geometry_))
        , is_null_(other.is_null_)
    {
        copy_tag_and_scalar(other);
    }
    Row_value& operator=(const Row_value& other)
    {
        if (this != &other) {
            text_ = other.text_;
            bytes_ = other.bytes_;
            geometry_ = other.geometry_;
            is_null_ = other.is_null_;
            copy_tag_and_scalar(other);
        }
        return *this;
    }
    // Most values read from rows are numbers: with no payload on either
    // side there is nothing to move.
    Row_value& operator=(Row_value&& other) noexcept
    {
        if (has_payload() || other.has_payload())
            take_payloads(other);
        is_null_ = other.is_null_;
        copy_tag_and_scalar(other);
        return *this;
    }

    // The scalar setters and getters are inline: a row read into values
    // meets them for every cell.
    Row_value& operator=(std::int16_t value) { return set_scalar(Value_type::int16, value); }
    Row_value& operator=(std::int32_t value) { return set_scalar(Value_type::int32, value); }
    Row_value& operator=(std::int64_t value) { return set_scalar(Value_type::int64, value); }
    Row_value& operator=(const Guid& value) { return set_scalar(Value_type::guid, value); }
    Row_value& operator=(float value) { return set_scalar(Value_type::float32, value); }
    Row_value& operator=(double value) { return set_scalar(Value_type::float64, value); }
    Row_value& operator=(Common::Date_time value) { return set_scalar(Value_type::date, value.milliseconds()); }
    Row_value& operator=(const std::string& value);
    Row_value& operator=(std::string&& value);
    Row_value& operator=(const char* value);
    // Text or bytes copied into the storage the value already holds, so a
    // value read again for every row allocates only when it must grow.
    void assign_text(const char* data, std::size_t size);
    void assign_blob(const std::uint8_t* data, std::size_t size);

    Value_type type() const { return type_; }
    bool is_null() const { return is_null_; }
    void set_null();

    // Returns when the value is not null and of the expected type; raises
    // Common::Null_value_exception for a null value and
    // Common::Sqlite_mismatch_exception for another type.
    void check_type(Value_type expected) const
    {
        if (is_null_ || type_ != expected)
            raise_type_mismatch();
    }

    std::int16_t get_int16() const { return checked_scalar<std::int16_t>(Value_type::int16); }
    std::int32_t get_int32() const { return checked_scalar<std::int32_t>(Value_type::int32); }
    std::int64_t get_int64() const { return checked_scalar<std::int64_t>(Value_type::int64); }
    Guid get_guid() const { return checked_scalar<Guid>(Value_type::guid); }
    float get_float() const { return checked_scalar<float>(Value_type::float32); }
    double get_double() const { return checked_scalar<double>(Value_type::float64); }
    Common::Date_time get_date() const { return Common::Date_time(checked_scalar<std::int64_t>(Value_type::date)); }
    // Text and bytes are answered in place, valid while the value holds them.
    const std::string& get_string() const
    {
        check_type(Value_type::string);
        return text_;
    }
    const std::vector<std::uint8_t>& get_blob() const
    {
        check_type(Value_type::blob);
        return bytes_;
    }
    // Without a type check: empty for a value that never held a geometry.
    std::shared_ptr<Geometry::Geometry> get_geometry() const { return geometry_; }

    // Fits a field default to its field's type: only a double converts, to an
    // integer type when it is an integer in that type's range, or to float32.
    Row_value convert_to(Value_type target) const;

    // Case-sensitive for text; NaN is unequal to itself.
    bool operator==(const Row_value& other) const;
    bool operator!=(const Row_value& other) const { return !(*this == other); }
    // For sorting rows: text without regard to letter case; values of two
    // types raise Data_type_mismatch_exception, geometries
    // Common::Not_implemented_exception.
    bool operator<(const Row_value& other) const;

private:
    template <typename T>
    Row_value& set_scalar(Value_type type, T value)
    {
        static_assert(sizeof(T) <= 16);
        if (may_hold_payload(type_))
            clear_payloads();
        std::array<std::uint8_t, 16> bytes {};
        std::memcpy(bytes.data(), &value, sizeof(T));
        scalar_ = bytes;
        type_ = type;
        is_null_ = false;
        return *this;
    }
    template <typename T>
    T scalar() const
    {
        T value;
        std::memcpy(&value, scalar_.data(), sizeof(T));
        return value;
    }
    template <typename T>
    T checked_scalar(Value_type expected) const
    {
        check_type(expected);
        return scalar<T>();
    }
    // Only a value of these types holds text, bytes or a geometry: every
    // setter of another type lets go of them. Most cells are numbers, whose
    // reads and moves then test the type alone.
    static bool may_hold_payload(Value_type type) noexcept
    {
        return type == Value_type::string || type == Value_type::blob || type == Value_type::geometry;
    }
    bool has_payload() const noexcept
    {
        return may_hold_payload(type_) && (!text_.empty() || !bytes_.empty() || geometry_ != nullptr);
    }
    // The move of text, bytes and geometry.
    void take_payloads(Row_value& other) noexcept;
    // The empty text made a copy of the range in place.
    void make_text(const char* data, std::size_t size);
    void clear_payloads()
    {
        text_.clear();
        bytes_.clear();
        geometry_.reset();
    }
    // Null_value_exception for a null value, else Sqlite_mismatch_exception.
    [[noreturn]] void raise_type_mismatch() const;
    // The types whose scalar lies in its first 8 bytes, the setters zeroing
    // the other 8.
    static bool is_narrow(Value_type type) noexcept
    {
        constexpr std::uint32_t narrow = 1u << int(Value_type::none) | 1u << int(Value_type::int16)
            | 1u << int(Value_type::int32) | 1u << int(Value_type::int64) | 1u << int(Value_type::float32)
            | 1u << int(Value_type::float64) | 1u << int(Value_type::date) | 1u << int(Value_type::string)
            | 1u << int(Value_type::blob) | 1u << int(Value_type::geometry);
        return static_cast<std::uint32_t>(type) < 32 && ((narrow >> static_cast<std::uint32_t>(type)) & 1u) != 0;
    }
    // A narrow scalar is copied as 8 bytes and 8 zeros. The setters store a
    // number in 8 bytes, and a value read from a row is moved at once: one
    // load of all 16 would wait for both stores to reach the cache.
    void copy_tag_and_scalar(const Row_value& other) noexcept
    {
        type_ = other.type();
        if (!is_narrow(type_)) {
            scalar_ = other.scalar_;
            return;
        }
        std::uint64_t low;
        std::memcpy(&low, other.scalar_.data(), sizeof low);
        std::memcpy(scalar_.data(), &low, sizeof low);
        std::memset(scalar_.data() + sizeof low, 0, scalar_.size() - sizeof low);
    }

    Value_type type_ = Value_type::none;
    // Apart from the tag, so that no store of the pair's zeros is merged
    // into one that a copy's reads straddle.
    alignas(8) std::array<std::uint8_t, 16> scalar_ {};
    std::string text_;
    std::vector<std::uint8_t> bytes_;
    std::shared_ptr<Geometry::Geometry> geometry_;
    bool is_null_ = true;
};

} // namespace Vexa_runtimecore::Geodatabase
