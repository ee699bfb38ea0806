#pragma once

#include "geodatabase/tables/Table.h"

#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// Reads the named columns of a command's current row into one set of values
// kept from row to row. A pass over many rows finds each column once and
// reuses the values' keys, nodes, text and bytes, where building a fresh
// Row_values per row allocates and compares names for every cell.
class Row_reader
{
public:
    // Names that fold to one key (letter case ignored) read the first.
    Row_reader(Database_command& command, const std::vector<std::string>& fields);

    // The current row; the values stay valid until the next read.
    const Row_values& read();
    const Row_values& values() const { return values_; }
    // The value read for a field, null when the field was not asked for.
    const Row_value* value_of(const std::string& field) const;

private:
    Row_values values_;
    std::vector<std::pair<Bound_row_value*, Row_value*>> cells_;
};

} // namespace Vexa_runtimecore::Geodatabase
