#pragma once

#include "geodatabase/names/Guid.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// One edit the service refused (or, when asked for all results, applied),
// with the row it was about; the parent fields stay unresolved until the
// parent of an attachment row is looked up.
struct Sync_edit_error
{
    Sync_edit_error(Guid global_id, std::int64_t code, std::string description, std::string table_name,
        std::int64_t object_id, std::int16_t change_type, bool is_attachment)
        : global_id(global_id)
        , code(code)
        , description(std::move(description))
        , table_name(std::move(table_name))
        , object_id(object_id)
        , change_type(change_type)
        , is_attachment(is_attachment)
    { }

    Guid global_id {};
    std::int64_t code = 0;
    std::string description;
    std::string table_name;
    // -1 when the error is not about one row.
    std::int64_t object_id = -1;
    std::int16_t change_type = -1;
    bool is_attachment = false;
    Guid parent_global_id {};
    std::int64_t parent_object_id = -1;
    std::string parent_table_name;
};

} // namespace Vexa_runtimecore::Geodatabase
