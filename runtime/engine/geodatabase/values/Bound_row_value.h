#pragma once

#include "geodatabase/values/Column_reader.h"

namespace Vexa_runtimecore::Geodatabase {

class Row_value;

// One column of the current row of a command, read on demand. The command
// makes one per result column and owns them; callers hold plain references,
// valid while the command lives.
class Bound_row_value
{
public:
    Bound_row_value(Column_reader& command, int column)
        : command_(&command)
        , column_(column)
    { }
    virtual ~Bound_row_value() = default;

    int column() const { return column_; }

    bool is_null() const { return command_->is_null(column_); }
    std::int16_t get_int16() const { return command_->get_int16(column_); }
    std::int32_t get_int32() const { return command_->get_int32(column_); }
    std::int64_t get_int64() const { return command_->get_int64(column_); }
    Common::Date_time get_date() const { return command_->get_date(column_); }
    Guid get_guid() const { return command_->get_guid(column_); }
    float get_float() const { return command_->get_float(column_); }
    double get_double() const { return command_->get_double(column_); }
    std::string get_string() const { return command_->get_string(column_); }
    std::vector<std::uint8_t> get_blob() const { return command_->get_bytes(column_); }
    std::shared_ptr<Geometry::Geometry> get_geometry() const { return command_->get_geometry(column_); }
    Value_type value_type() const { return command_->column_type(column_); }

    // The column as a value of its type. A NULL column fails in the typed
    // reader; the Row_value constructors from a bound column test first.
    Row_value to_value() const;
    // The column into a value, which a NULL column makes null: the Row_value
    // constructors read a row through here, one fetch per cell. A caller that
    // reads every row into the same values reuses their text and bytes.
    void read_into(Row_value& value) const { command_->read_value(column_, value); }

private:
    Column_reader* command_;
    int column_;
};

} // namespace Vexa_runtimecore::Geodatabase
