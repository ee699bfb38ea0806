#pragma once

#include "geodatabase/definitions/Domain.h"
#include "geodatabase/values/Row_value.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

// A domain of the values between an inclusive minimum and maximum (item type
// 4) of a short, integer, 64-bit integer, single, double or date field;
// stored as a "GPRangeDomain2" document.
class Range_domain : public Domain
{
public:
    // Type none and null bounds: what read_xml fills.
    Range_domain() = default;
    // The bounds start at the type's whole range (dates from Julian day 0 to
    // the end of the year 9999); another type raises
    // Invalid_type_for_domain_exception.
    Range_domain(const std::string& name, Value_type field_type);

    std::int32_t item_type() const override { return 4; }
    void write_xml(Xml_item_writer& writer, bool with_namespaces) const override;
    // The bounds are taken as stored, without a type or order check.
    void read_xml(Xml_item_reader& reader) override;
    // Both ends inclusive; NaN is never contained.
    bool contains_value(const Row_value& value) const override;
    // Raises Wrong_item_type_exception for a coded value domain.
    void copy_from(const Domain& other) override;

    // Each compares in the field type and raises
    // Common::Sqlite_mismatch_exception for a value of another type,
    // Common::Null_value_exception for a null bound, and
    // Min_max_reversed_exception when the minimum would pass the maximum;
    // a failed call keeps both bounds.
    void set_min_value(const Row_value& value);
    void set_max_value(const Row_value& value);
    const Row_value& min_value() const { return min_value_; }
    const Row_value& max_value() const { return max_value_; }

private:
    Row_value min_value_;
    Row_value max_value_;
};

} // namespace Vexa_runtimecore::Geodatabase
