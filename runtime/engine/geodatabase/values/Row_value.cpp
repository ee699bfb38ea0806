#include "geodatabase/values/Row_value.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/model/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace Vexa_runtimecore::Geodatabase {

Row_value::Row_value(std::int16_t value) { set_scalar(Value_type::int16, value); }
Row_value::Row_value(std::int32_t value) { set_scalar(Value_type::int32, value); }
Row_value::Row_value(std::int64_t value) { set_scalar(Value_type::int64, value); }
Row_value::Row_value(const Guid& value) { set_scalar(Value_type::guid, value); }
Row_value::Row_value(float value) { set_scalar(Value_type::float32, value); }
Row_value::Row_value(double value) { set_scalar(Value_type::float64, value); }
Row_value::Row_value(Common::Date_time value) { set_scalar(Value_type::date, value.milliseconds()); }

Row_value::Row_value(std::string value)
    : type_(Value_type::string)
    , text_(std::move(value))
    , is_null_(false)
{ }

Row_value::Row_value(const char* value)
    : Row_value(std::string(value))
{ }

Row_value::Row_value(std::vector<std::uint8_t> value)
    : type_(Value_type::blob)
    , bytes_(std::move(value))
    , is_null_(false)
{ }

Row_value::Row_value(std::shared_ptr<Geometry::Geometry> value)
    : type_(Value_type::geometry)
    , geometry_(std::move(value))
    , is_null_(false)
{ }

Row_value::Row_value(const Bound_row_value& column, const Row_value& fallback)
{
    column.read_into(*this);
    if (is_null_)
        *this = fallback;
}

void Row_value::take_payloads(Row_value& other) noexcept
{
    // Payloads empty on both sides are left alone: a value holds one at most.
    if (!text_.empty() || !other.text_.empty())
        text_ = std::move(other.text_);
    if (!bytes_.empty() || !other.bytes_.empty())
        bytes_ = std::move(other.bytes_);
    if (geometry_ || other.geometry_)
        geometry_ = std::move(other.geometry_);
}

Row_value& Row_value::operator=(const std::string& value)
{
    return *this = std::string(value);
}

Row_value& Row_value::operator=(std::string&& value)
{
    // Taken before the payloads are cleared: the text may be this value's own.
    std::string text = std::move(value);
    clear_payloads();
    scalar_.fill(0);
    text_ = std::move(text);
    type_ = Value_type::string;
    is_null_ = false;
    return *this;
}

Row_value& Row_value::operator=(const char* value)
{
    return *this = std::string(value);
}

void Row_value::make_text(const char* data, std::size_t size)
{
    using Text = std::string;
    text_.~Text();
    try {
        new (&text_) Text(data, size);
    } catch (...) {
        // As empty as it was.
        new (&text_) Text();
        throw;
    }
}

void Row_value::assign_text(const char* data, std::size_t size)
{
    // A text that does not fit is made anew, rather than through assign's
    // general replacement: every text cell read into a new value comes here.
    // Into an empty text it is made in place: made apart and moved in, its
    // length and capacity would be copied by one wide read of the two stores
    // just made, which waits for both. A range inside this value's own text
    // always fits, and assign copies it first.
    if (size <= text_.capacity())
        text_.assign(data, size);
    else if (text_.empty())
        make_text(data, size);
    else
        text_ = std::string(data, size);
    if (may_hold_payload(type_)) {
        bytes_.clear();
        geometry_.reset();
    }
    scalar_.fill(0);
    type_ = Value_type::string;
    is_null_ = false;
}

void Row_value::assign_blob(const std::uint8_t* data, std::size_t size)
{
    bytes_.assign(data, data + size);
    if (may_hold_payload(type_)) {
        text_.clear();
        geometry_.reset();
    }
    scalar_.fill(0);
    type_ = Value_type::blob;
    is_null_ = false;
}

void Row_value::set_null()
{
    clear_payloads();
    scalar_.fill(0);
    type_ = Value_type::none;
    is_null_ = true;
}

void Row_value::raise_type_mismatch() const
{
    if (is_null_)
        raise<Common::Null_value_exception>();
    raise<Common::Sqlite_mismatch_exception>();
}

namespace {

// Truncates toward zero when the double lies inside the integer type's range
// (NaN does not); a double outside it would make the conversion undefined.
template <typename Integer>
bool truncate_in_range(double value, Integer& result)
{
    constexpr double low = -static_cast<double>(std::uint64_t(1) << (sizeof(Integer) * 8 - 1));
    if (!(value >= low && value < -low))
        return false;
    result = static_cast<Integer>(value);
    return true;
}

} // namespace

Row_value Row_value::convert_to(Value_type target) const
{
    if (type_ == target)
        return *this;
    if (type_ != Value_type::float64)
        raise<Common::Internal_error_exception>("Non-convertible value type in convert.");
    const double value = scalar<double>();
    switch (target) {
    case Value_type::int16: {
        // Through a 32-bit integer, as stored defaults always were: 70000.0
        // becomes 4464, which differs from the source and so fails.
        std::int32_t wide = 0;
        if (!truncate_in_range(value, wide) || static_cast<double>(static_cast<std::int16_t>(wide)) != value)
            raise<Common::Sqlite_mismatch_exception>();
        return Row_value(static_cast<std::int16_t>(wide));
    }
    case Value_type::int32: {
        std::int32_t result = 0;
        if (!truncate_in_range(value, result) || static_cast<double>(result) != value)
            raise<Common::Sqlite_mismatch_exception>();
        return Row_value(result);
    }
    case Value_type::int64: {
        std::int64_t result = 0;
        if (!truncate_in_range(value, result) || static_cast<double>(result) != value)
            raise<Common::Sqlite_mismatch_exception>();
        return Row_value(result);
    }
    case Value_type::float32:
        return Row_value(static_cast<float>(value));
    default:
        raise<Common::Sqlite_mismatch_exception>("Wrong value type for default value");
    }
}

bool Row_value::operator==(const Row_value& other) const
{
    if (type_ != other.type_)
        return false;
    if (is_null_ && other.is_null_)
        return true;
    switch (type_) {
    case Value_type::int16:
        return scalar<std::int16_t>() == other.scalar<std::int16_t>();
    case Value_type::int32:
        return scalar<std::int32_t>() == other.scalar<std::int32_t>();
    case Value_type::float32:
        return scalar<float>() == other.scalar<float>();
    case Value_type::float64:
        return scalar<double>() == other.scalar<double>();
    case Value_type::int64:
    case Value_type::date:
        return scalar<std::int64_t>() == other.scalar<std::int64_t>();
    case Value_type::string:
        return text_ == other.text_;
    case Value_type::blob:
        return bytes_ == other.bytes_;
    case Value_type::geometry:
        if (!geometry_ || !other.geometry_)
            return !geometry_ && !other.geometry_;
        return geometry_->equals(*other.geometry_);
    default:
        return scalar_ == other.scalar_;
    }
}

bool Row_value::operator<(const Row_value& other) const
{
    if (type_ != other.type_)
        raise<Data_type_mismatch_exception>();
    if (is_null_ && other.is_null_)
        return false;
    switch (type_) {
    case Value_type::int16:
        return scalar<std::int16_t>() < other.scalar<std::int16_t>();
    case Value_type::int32:
        return scalar<std::int32_t>() < other.scalar<std::int32_t>();
    case Value_type::int64:
    case Value_type::date:
        return scalar<std::int64_t>() < other.scalar<std::int64_t>();
    case Value_type::float32:
        return scalar<float>() < other.scalar<float>();
    case Value_type::float64:
        return scalar<double>() < other.scalar<double>();
    case Value_type::string:
        return compare_text_nocase(text_, other.text_) < 0;
    case Value_type::blob:
        return std::lexicographical_compare(bytes_.begin(), bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    case Value_type::geometry:
        raise<Common::Not_implemented_exception>("Sorting rows values by geometries not implemented");
    default:
        // std::array of unsigned bytes orders lexicographically, first byte
        // most significant.
        return scalar_ < other.scalar_;
    }
}

} // namespace Vexa_runtimecore::Geodatabase
