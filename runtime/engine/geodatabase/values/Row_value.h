#pragma once

#include "common/text/Date_time.h"
#include "geodatabase/names/Guid.h"
#include "geodatabase/values/Value_type.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geodatabase {

class Bound_row_value;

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
    explicit Row_value(const Bound_row_value& column);
    // A copy of the fallback for a NULL column, else the column's value.
    Row_value(const Bound_row_value& column, const Row_value& fallback);

    // A moved-from value keeps its type and scalar; its text, bytes and
    // geometry are taken.
    Row_value(const Row_value&) = default;
    Row_value(Row_value&&) noexcept = default;
    Row_value& operator=(const Row_value&) = default;
    Row_value& operator=(Row_value&&) noexcept = default;

    Row_value& operator=(std::int16_t value);
    Row_value& operator=(std::int32_t value);
    Row_value& operator=(std::int64_t value);
    Row_value& operator=(const Guid& value);
    Row_value& operator=(float value);
    Row_value& operator=(double value);
    Row_value& operator=(Common::Date_time value);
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
    void check_type(Value_type expected) const;

    std::int16_t get_int16() const;
    std::int32_t get_int32() const;
    std::int64_t get_int64() const;
    Guid get_guid() const;
    float get_float() const;
    double get_double() const;
    Common::Date_time get_date() const;
    // Text and bytes are answered in place, valid while the value holds them.
    const std::string& get_string() const;
    const std::vector<std::uint8_t>& get_blob() const;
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
    void set_scalar(Value_type type, T value);
    template <typename T>
    T scalar() const;
    void clear_payloads();

    Value_type type_ = Value_type::none;
    std::array<std::uint8_t, 16> scalar_ {};
    std::string text_;
    std::vector<std::uint8_t> bytes_;
    std::shared_ptr<Geometry::Geometry> geometry_;
    bool is_null_ = true;
};

} // namespace Vexa_runtimecore::Geodatabase
