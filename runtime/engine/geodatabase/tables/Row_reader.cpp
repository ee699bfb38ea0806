/*
 * Resolves each requested column to its bound value once, at construction, and then refills the
 * same map entries on every read.
 */
#include "geodatabase/tables/Row_reader.h"

#include "geodatabase/values/Bound_row_value.h"

namespace Vexa_runtimecore::Geodatabase {

Row_reader::Row_reader(Database_command& command, const std::vector<std::string>& fields)
{
    cells_.reserve(fields.size());
    for (const std::string& field : fields) {
        const auto [slot, added] = values_.try_emplace(field);
        // A repeated name gets no second cell, and map entries stay put as more are added, so the
        // kept pointers hold.
        if (added)
            cells_.emplace_back(&command.bound_value(field), &slot->second);
    }
}

const Row_values& Row_reader::read()
{
    for (const auto& [column, value] : cells_)
        column->read_into(*value);
    return values_;
}

const Row_value* Row_reader::value_of(const std::string& field) const
{
    const auto found = values_.find(field);
    return found == values_.end() ? nullptr : &found->second;
}

} // namespace Vexa_runtimecore::Geodatabase
