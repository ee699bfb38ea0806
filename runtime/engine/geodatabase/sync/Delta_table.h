#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// What the rows of a delta table hold; the word ends the table's name.
enum class Delta_change_type : std::int32_t { inserts = 1, updates = 2, deletes = 3, data = 4 };

// "inserts", "updates", "deletes" or "data"; empty for another value.
const char* delta_change_word(Delta_change_type type);

// One delta table of a changed dataset: its catalog item name and what its
// rows are.
struct Delta_table
{
    std::string name;
    Delta_change_type change_type = Delta_change_type::inserts;
};

} // namespace Vexa_runtimecore::Geodatabase
