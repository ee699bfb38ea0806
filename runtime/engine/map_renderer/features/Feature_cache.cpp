/*
 * Makes or opens the geodatabase behind the cache and turns its contents into data sources and
 * feature sources. A new geodatabase gets its connection settings, a local replica and an empty
 * service items table; an existing one is read by load_sources, which makes a source from each
 * item row with an id of 0 or more, or from each listed table when there is no item table. Sources
 * are built from shared_from_this, so the cache must already be held by a shared_ptr, as both
 * factories see to. add_feature_source then adds one layer with its table and its item.
 */
#include "map_renderer/features/Feature_cache.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "common/json/JSON_object.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/sync/replica_operations.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/table_lookup.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/Service_info.h"
#include "map_renderer/features/cache_errors.h"
#include "map_renderer/features/cache_names.h"

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;

namespace {

// Write-ahead logging, asked for only when the file is in another mode; a
// read-only file keeps the mode it has.
void ensure_journal_mode(Gdb::Database& database)
{
    {
        // The inner block ends this statement before the mode is changed, because SQLite refuses
        // to switch to write-ahead logging while another statement is active.
        auto command = database.prepare_sql("PRAGMA journal_mode;");
        if (command->next_row() && Gdb::equal_nocase(command->get_string(0), "wal"))
            return;
    }
    try {
        auto command = database.prepare_sql("PRAGMA journal_mode = WAL;");
        command->next_row();
    } catch (const Common::Sqlite_readonly_exception&) { }
}

// A service page is many rows in one transaction: its pages stay in memory
// up to 64 MiB rather than spilling into the log before the commit, and the
// statement journals of the spatial-index triggers stay in memory. The
// temporary store moves only while the connection holds no temporary table,
// since moving it drops them.
void keep_pages_in_memory(Gdb::Database& database)
{
    // A negative value counts KiB, a positive one pages: 65536 KiB are 64 MiB whatever the page
    // size. The setting belongs to the connection and is not stored in the file, so create and
    // open both apply it.
    database.connection().execute("PRAGMA cache_size = -65536");
    bool holds_temporary_tables = true;
    {
        // sqlite_temp_master also lists temporary indexes, views and triggers, so any of them
        // keeps the store where it is; so does a query without a row. The block closes the
        // statement before the store is moved.
        auto temporary = database.prepare_sql("select count(*) from sqlite_temp_master");
        holds_temporary_tables = !temporary->next_row() || temporary->get_int64(0) != 0;
    }
    if (!holds_temporary_tables)
        database.connection().execute("PRAGMA temp_store = MEMORY");
}

// load_sources reads ItemId, DatasetName, ItemInfo and AdvancedDrawingInfo back by these names, so
// a change here must be made there too.
void create_service_items(const std::shared_ptr<Gdb::Database>& database)
{
    Gdb::Table_definition definition;
    definition.set_name(service_items_table);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("ItemType", Gdb::Value_type::int32, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("ItemId", Gdb::Value_type::int32, 0), Gdb::Add_field_mode::fail);
    for (const char* text : { "DatasetName", "ItemInfo", "AdvancedDrawingInfo" })
        definition.add_field(Gdb::Field_definition(text, Gdb::Value_type::string, 0), Gdb::Add_field_mode::fail);
    if (!Gdb::create_table(database, definition))
        raise_cache<Common::Internal_error_exception>(
            std::string("Unable to create table \"") + service_items_table + "\".");
}

} // namespace

Feature_cache::~Feature_cache() = default;

std::shared_ptr<Feature_cache> Feature_cache::create(const std::string& path, bool replace)
{
    auto cache = std::make_shared<Feature_cache>();
    // An empty path means a temporary database only together with replace; without it the path
    // goes to Database::create as it is.
    if (replace && path.empty())
        cache->database_ = Gdb::Database::create_temporary({});
    else
        cache->database_ = Gdb::Database::create(
            path, replace ? Gdb::Create_mode::overwrite_existing : Gdb::Create_mode::fail_existing, 4096);
    // Set before the replica and the tables are written, since SQLite cannot enter write-ahead
    // logging inside a transaction.
    ensure_journal_mode(*cache->database_);
    keep_pages_in_memory(*cache->database_);
    Gdb::create_local_replica(cache->database_, {}, 1);
    create_service_items(cache->database_);
    return cache;
}

std::shared_ptr<Feature_cache> Feature_cache::open(const std::string& path, bool read_advanced_drawing_info)
{
    auto cache = std::make_shared<Feature_cache>();
    cache->database_ = Gdb::Database::open(path);
    keep_pages_in_memory(*cache->database_);
    cache->load_sources(read_advanced_drawing_info);
    // Left until load_sources has returned and its cursor is gone, as an active statement would
    // block the change. A file whose sources fail to load also keeps the mode it had.
    ensure_journal_mode(*cache->database_);
    return cache;
}

// Reads the service items table when there is one, else the layer info table with its own names
// for the id and info columns. With neither, every listed table becomes a source by its fields
// alone. Any source that fails to initialize ends the whole load.
void Feature_cache::load_sources(bool read_advanced_drawing_info)
{
    const bool items = Gdb::table_exists_by_name(*database_, service_items_table);
    if (!items && !Gdb::table_exists_by_name(*database_, service_layer_info_table)) {
        load_plain_tables();
        return;
    }
    const std::string id_column = items ? "ItemId" : "LayerId";
    const std::string info_column = items ? "ItemInfo" : "LayerInfo";
    Gdb::Query_filter filter;
    Gdb::Row_cursor cursor
        = Gdb::Table::open(database_, items ? service_items_table : service_layer_info_table)->search(filter);
    // Reads from the row the cursor stands on at the time of the call; a null column becomes empty
    // text.
    const auto text = [&](const std::string& column) {
        const Gdb::Row_value value(cursor->bound_value(column));
        return value.is_null() ? std::string() : value.get_string();
    };
    while (cursor->next_row()) {
        const std::int32_t id = Gdb::Row_value(cursor->bound_value(id_column)).get_int32();
        // A negative id marks the text of the service as a whole, which is kept and makes no
        // source.
        if (id < 0) {
            service_info_json_ = text(info_column);
            continue;
        }
        // When the drawing text is not asked for it is passed as empty, and the source then
        // reports that it has no advanced drawing information.
        auto info = std::make_shared<Service_info>(id, text("DatasetName"), text(info_column),
            read_advanced_drawing_info ? text("AdvancedDrawingInfo") : std::string(), Service_info::unknown);
        // The type starts as unknown, so it must be resolved before the branches below compare it.
        info->resolve_type();
        if (info->type == Service_info::table) {
            // The source keeps only a weak pointer to the cache, so the cache can own its sources
            // without a cycle.
            auto source = std::make_shared<Data_source>(shared_from_this());
            source->initialize(database_, std::move(info), false);
            // Listed only after initialize has succeeded, so the list holds no half-made source.
            data_sources_.push_back(std::move(source));
        } else if (info->type == Service_info::feature_layer) {
            auto source = std::make_shared<Feature_source>(shared_from_this());
            source->initialize(database_, std::move(info), false);
            feature_sources_.push_back(std::move(source));
        } else {
            raise_cache<Common::Internal_error_exception>("Source type is unknown.");
        }
    }
}

// Makes a source for each table from its definition alone: one with a geometry field becomes a
// feature source, one without becomes a data source. The id -1 stands for having no item row.
void Feature_cache::load_plain_tables()
{
    for (const std::string& table : database_->table_names()) {
        const Gdb::Table_definition definition = Gdb::get_table_definition_by_name(*database_, table);
        if (definition.field_name_of_type(Gdb::Value_type::geometry).empty()) {
            auto source = std::make_shared<Data_source>(shared_from_this());
            source->initialize(
                database_, std::make_shared<Service_info>(-1, table, "", "", Service_info::table), false);
            data_sources_.push_back(std::move(source));
        } else {
            auto source = std::make_shared<Feature_source>(shared_from_this());
            source->initialize(
                database_, std::make_shared<Service_info>(-1, table, "", "", Service_info::feature_layer), false);
            feature_sources_.push_back(std::move(source));
        }
    }
}

std::shared_ptr<Feature_cache::Feature_source> Feature_cache::add_feature_source(
    std::shared_ptr<Common::JSON_object> layer, std::size_t index,
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference)
{
    // An index equal to the count appends: with three sources 0 to 3 are accepted and 4 is
    // refused. Tested first, so a bad index creates no table.
    if (index > feature_sources_.size())
        raise_cache<Common::Invalid_argument_exception>("Invalid feature source index.");
    auto info = std::make_shared<Service_info>(std::move(layer));
    auto source = std::make_shared<Feature_source>(shared_from_this());
    // Must come before initialize, which makes the table and needs a reference for its geometry
    // field.
    source->set_spatial_reference(std::move(spatial_reference));
    // info is shared with the source rather than moved, because save_item still needs it below.
    source->initialize(database_, info, true);
    // Sources at this index and after it move up by one.
    feature_sources_.insert(feature_sources_.begin() + static_cast<std::ptrdiff_t>(index), source);
    info->save_item(database_);
    return source;
}

} // namespace Vexa_runtimecore::Map_renderer
