#pragma once

#include "map_renderer/features/Feature_cache.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// One service layer or table of a cache: its id (-1 for a table of a plain
// geodatabase), kind (0 not yet known, 1 table, 2 feature layer), the
// geodatabase table holding its rows, and its service JSON.
class Feature_cache::Service_info
{
public:
    enum Type : std::int32_t { unknown = 0, table = 1, feature_layer = 2 };

    // From stored values: a non-empty info text is parsed, an empty one
    // leaves no info.
    Service_info(std::int32_t id, std::string dataset_name, const std::string& info_text,
        std::string advanced_drawing_info, std::int32_t type);
    // From a layer's service JSON, shared rather than copied; a missing
    // "name" or "id" raises the JSON key-not-found exception.
    explicit Service_info(std::shared_ptr<Common::JSON_object> layer);

    // "Table" gives 1, "Feature Layer" 2; any other text raises
    // Internal_error_exception "Unknown service type.".
    void resolve_type();
    // The info written back as JSON text; empty without info.
    std::string info_text() const;
    // Appends the layer's row to "GDB_ServiceItems".
    void save_item(const std::shared_ptr<Geodatabase::Database>& database) const;

    std::int32_t id = -1;
    std::int32_t type = unknown;
    std::string dataset_name;
    std::string advanced_drawing_info;
    std::shared_ptr<Common::JSON_object> info;
};

} // namespace Vexa_runtimecore::Map_renderer
