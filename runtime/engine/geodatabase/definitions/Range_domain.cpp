/*
 * Holds a minimum and a maximum in the domain's field type and tests values against them. The
 * constructor fills in the widest bounds for the type, the two setters narrow or move them one at
 * a time, and contains_value checks a value against both. All comparisons pass through order,
 * which reads both values in the field type, so the callers check the value's type first.
 * copy_from and read_xml replace both bounds without going through the setters.
 */
#include "geodatabase/definitions/Range_domain.h"

#include "common/errors/Sqlite_exception.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/typed_value_xml.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Julian day 0 (-4713-11-24T12:00:00Z) and 9999-12-31T23:59:59Z in
// milliseconds since 1970, rounded to whole milliseconds.
constexpr double first_date = -210866760000000.0;
constexpr double last_date = 253402300799000.38;

template <typename T>
void set_limits(Row_value& min, Row_value& max)
{
    // lowest, not min: for float and double, min is the smallest positive normal number, which
    // would shut out zero and all negatives. Infinities lie outside these bounds.
    min = Row_value(std::numeric_limits<T>::lowest());
    max = Row_value(std::numeric_limits<T>::max());
}

// The comparison x <=> y: -1, 0, 1, or 2 when the two are unordered (a NaN).
template <typename T>
int order_of(T x, T y)
{
    if (x < y)
        return -1;
    if (y < x)
        return 1;
    // The separate result 2 keeps a NaN from passing as equal; callers test for the exact results
    // they accept.
    return x == y ? 0 : 2;
}

// a <=> b read in the field type; null values raise
// Common::Null_value_exception.
int order(const Row_value& a, const Row_value& b, Value_type type)
{
    switch (type) {
    case Value_type::int16:
        return order_of(a.get_int16(), b.get_int16());
    case Value_type::int32:
        return order_of(a.get_int32(), b.get_int32());
    case Value_type::int64:
        return order_of(a.get_int64(), b.get_int64());
    case Value_type::float32:
        return order_of(a.get_float(), b.get_float());
    case Value_type::float64:
        return order_of(a.get_double(), b.get_double());
    case Value_type::date:
        return order_of(a.get_date().milliseconds(), b.get_date().milliseconds());
    // Still reachable after the constructor's own type check, because a default-constructed domain
    // never went through it.
    default:
        raise<Invalid_type_for_domain_exception>();
    }
}

} // namespace

Range_domain::Range_domain(const std::string& name, Value_type field_type)
    : Domain(name, field_type)
{
    switch (field_type) {
    case Value_type::int16:
        set_limits<std::int16_t>(min_value_, max_value_);
        break;
    case Value_type::int32:
        set_limits<std::int32_t>(min_value_, max_value_);
        break;
    case Value_type::int64:
        set_limits<std::int64_t>(min_value_, max_value_);
        break;
    case Value_type::float32:
        set_limits<float>(min_value_, max_value_);
        break;
    case Value_type::float64:
        set_limits<double>(min_value_, max_value_);
        break;
    case Value_type::date:
        // std::llround rounds halves away from zero.
        min_value_ = Row_value(Common::Date_time(std::llround(first_date)));
        // 253402300799000.38 rounds to 253402300799000, so the last second of 9999 is included up
        // to its first millisecond and no further.
        max_value_ = Row_value(Common::Date_time(std::llround(last_date)));
        break;
    default:
        raise<Invalid_type_for_domain_exception>();
    }
}

void Range_domain::set_min_value(const Row_value& value)
{
    if (value.type() != field_type())
        raise<Common::Sqlite_mismatch_exception>();
    // The new minimum is checked against the current maximum, so the order of calls matters. To
    // move 1..5 up to 10..20, set the maximum first: 10 against 5 gives 1 and raises. Equal bounds
    // are allowed and leave a single value.
    if (order(value, max_value_, field_type()) == 1)
        raise<Min_max_reversed_exception>();
    min_value_ = value;
}

void Range_domain::set_max_value(const Row_value& value)
{
    if (value.type() != field_type())
        raise<Common::Sqlite_mismatch_exception>();
    // The mirror case: to move 10..20 down to 1..5, set the minimum first, since 5 against the old
    // minimum 10 gives -1 and raises.
    if (order(value, min_value_, field_type()) == -1)
        raise<Min_max_reversed_exception>();
    max_value_ = value;
}

bool Range_domain::contains_value(const Row_value& value) const
{
    if (value.type() != field_type())
        raise<Common::Sqlite_mismatch_exception>();
    const int above_min = order(value, min_value_, field_type());
    const int below_max = order(value, max_value_, field_type());
    // Lists the accepted results instead of excluding the bad ones, so the 2 of a NaN fails. With
    // bounds 1..5, the value 5 gives 1 and 0 and is contained; 6 gives 1 and 1 and is not.
    return (above_min == 0 || above_min == 1) && (below_max == 0 || below_max == -1);
}

void Range_domain::copy_from(const Domain& other)
{
    // Guards the static_cast below, which does no check of its own. It also precedes the base
    // copy, so a refused call changes nothing.
    if (other.item_type() != 4)
        raise<Wrong_item_type_exception>();
    Domain::copy_from(other);
    const auto& range = static_cast<const Range_domain&>(other);
    min_value_ = range.min_value_;
    max_value_ = range.max_value_;
}

void Range_domain::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    write_common_elements(writer, "GPRangeDomain2", with_namespaces);
    // The maximum goes before the minimum, the order read_xml insists on; both methods have to
    // change together.
    write_typed_value(writer, "MaxValue", max_value_);
    write_typed_value(writer, "MinValue", min_value_);
    writer.write_end_element("GPRangeDomain2");
}

void Range_domain::read_xml(Xml_item_reader& reader)
{
    read_common_elements(reader, "GPRangeDomain2");
    reader.expect_element("MaxValue");
    max_value_ = read_typed_value(reader);
    if (!reader.next_element())
        raise<Bad_xml_exception>();
    reader.expect_element("MinValue");
    min_value_ = read_typed_value(reader);
    // Leaves the level of the bounds, so the reader ends on the domain element and not on
    // MinValue.
    reader.leave_element();
}

} // namespace Vexa_runtimecore::Geodatabase
