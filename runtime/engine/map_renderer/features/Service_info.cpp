/*
 * Builds a service item from stored values or from a layer's JSON, works out its kind, and writes
 * it as one row of the service items table. An item made from JSON has type unknown until
 * resolve_type is called. It shares the JSON tree with whoever passed it in, so a later change to
 * that tree shows in info_text and in the row save_item writes.
 */
#include "map_renderer/features/Service_info.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_object.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"
#include "map_renderer/features/cache_errors.h"
#include "map_renderer/features/cache_names.h"

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;

Feature_cache::Service_info::Service_info(
    std::int32_t id_value, std::string dataset, const std::string& text, std::string drawing_info, std::int32_t kind)
    : id(id_value)
    , type(kind)
    , dataset_name(std::move(dataset))
    , advanced_drawing_info(std::move(drawing_info))
    , info(text.empty() ? nullptr : std::make_shared<Common::JSON_object>(text))
{ }

// Members are initialised in the order the class declares them, not the order written here. info
// is declared last, so the move from layer comes after id and name have been read through it;
// declaring info earlier would leave those reads a null pointer.
Feature_cache::Service_info::Service_info(std::shared_ptr<Common::JSON_object> layer)
    : id(layer->get_int32("id"))
    , dataset_name(layer->get_string("name"))
    , info(std::move(layer))
{ }

// Needs the JSON: an item stored with an empty info text raises here. On a raise, type keeps the
// value it had.
void Feature_cache::Service_info::resolve_type()
{
    if (!info)
        raise_cache<Common::Internal_error_exception>("Unknown service type.");
    const std::string& text = info->get_string("type");
    if (text == "Table")
        type = table;
    else if (text == "Feature Layer")
        type = feature_layer;
    else
        raise_cache<Common::Internal_error_exception>("Unknown service type.");
}

std::string Feature_cache::Service_info::info_text() const
{
    return info ? info->to_string() : std::string();
}

void Feature_cache::Service_info::save_item(const std::shared_ptr<Gdb::Database>& database) const
{
    if (!Gdb::table_exists_by_name(*database, service_items_table))
        raise_cache<Common::Internal_error_exception>(
            std::string("Unable to open table \"") + service_items_table + "\".");
    // ItemType is a fixed 1 for tables and feature layers alike; the type member is not written.
    const Gdb::Row_values row {
        { "ItemId", Gdb::Row_value(id) },
        { "DatasetName", Gdb::Row_value(dataset_name) },
        { "ItemInfo", Gdb::Row_value(info_text()) },
        { "AdvancedDrawingInfo", Gdb::Row_value(advanced_drawing_info) },
        { "ItemType", Gdb::Row_value(std::int32_t { 1 }) },
    };
    Gdb::Table::open(database, service_items_table)->insert_row(row);
}

} // namespace Vexa_runtimecore::Map_renderer
