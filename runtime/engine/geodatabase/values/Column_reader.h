#pragma once

#include "common/text/Date_time.h"
#include "geodatabase/names/Guid.h"
#include "geodatabase/values/Value_type.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Geodatabase {

class Row_value;

// The typed readers of the current row of a command, by zero-based column
// index. The commands of the sqlite package implement it; a Bound_row_value
// reads its column through it. Every typed reader raises
// Common::Null_value_exception for a NULL column.
class Column_reader
{
public:
    virtual ~Column_reader() = default;

    virtual bool is_null(int column) = 0;
    virtual std::int16_t get_int16(int column) = 0;
    virtual std::int32_t get_int32(int column) = 0;
    virtual std::int64_t get_int64(int column) = 0;
    virtual Common::Date_time get_date(int column) = 0;
    virtual Guid get_guid(int column) = 0;
    virtual float get_float(int column) = 0;
    virtual double get_double(int column) = 0;
    virtual std::string get_string(int column) = 0;
    virtual std::vector<std::uint8_t> get_bytes(int column) = 0;
    // Decoded in the command's geometry storage. Null for a NULL or empty
    // column (no exception); the filter's decoded geometry for the current
    // row when it has one.
    virtual std::shared_ptr<Geometry::Geometry> get_geometry(int column) = 0;
    virtual Value_type column_type(int column) = 0;
    // Sets the value to the column as a value of its type (raising as its
    // typed reader does); a NULL column makes it null. Whole rows are read
    // through here, so each cell is fetched from the statement once and its
    // value built in place, in the text and byte storage the value holds.
    virtual void read_value(int column, Row_value& value) = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
