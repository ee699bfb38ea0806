#pragma once

#include "geodatabase/names/Guid.h"
#include "geodatabase/tables/Row_cursor.h"
#include "geodatabase/tables/Table.h"
#include "geometry/model/Envelope.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Row_change.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {
class Query_filter;
}
namespace Vexa_runtimecore::Common {
class JSON_parser;
}

namespace Vexa_runtimecore::Map_renderer {

// The cache's view of one geodatabase table without geometry (and, through
// Feature_source, of a layer): its queries, its edits within the service's
// capabilities, and the notification of its listeners once per change.
// Rows travel as the geodatabase's own field values by name.
class Feature_cache::Data_source : public std::enable_shared_from_this<Data_source>
{
public:
    // Capability bits of the service.
    enum Capability : std::int32_t {
        can_query = 1,
        can_create = 2,
        can_update = 4,
        can_delete = 8,
        can_upload = 16,
        can_sync = 32
    };
    static constexpr std::int32_t default_capabilities = can_create | can_update | can_delete;

    // What a listener implements; it must not register or unregister
    // listeners of the same source while it is told.
    class Data_changed_callback
    {
    public:
        virtual ~Data_changed_callback() = default;
        virtual void on_data_changed(const std::vector<Row_change>& changes, const Geometry::Envelope& envelope) = 0;
    };
    class Change_log;

    explicit Data_source(const std::shared_ptr<Feature_cache>& cache);
    virtual ~Data_source();
    Data_source(const Data_source&) = delete;
    Data_source& operator=(const Data_source&) = delete;

    // Learns the table, key fields and capabilities from the info; with
    // create the table is made from the layer JSON, else the existing one is
    // opened. A layer JSON whose "type" is not "Table" is refused.
    virtual void initialize(
        const std::shared_ptr<Geodatabase::Database>& database, std::shared_ptr<Service_info> info, bool create);

    void add_data_changed_callback(const std::shared_ptr<Data_changed_callback>& callback);
    // Also drops every listener that no longer lives.
    void remove_data_changed_callback(const Data_changed_callback* callback);
    // To the first open cache transaction's log when there is one, else to
    // the row count and every live listener.
    void notify_changed(const std::vector<Row_change>& changes, const Geometry::Envelope& envelope, bool full_refresh);

    std::int64_t row_count();
    Geodatabase::Row_cursor query(Geodatabase::Query_filter& filter);
    std::string ids_where_clause(const std::vector<std::int64_t>& ids) const;
    Geodatabase::Row_cursor query_by_ids(const std::vector<std::int64_t>& ids);

    // Local edits need the service's capability for rows the service knows
    // (ids of 0 or more); rows from the service skip the checks. Geometries
    // must meet the replica extent when there is one.
    std::int64_t add_row(const Geodatabase::Row_values& row, bool from_service);
    void update_row(std::int64_t object_id, const Geodatabase::Row_values& row);
    void delete_rows(const std::vector<std::int64_t>& ids, bool from_service);
    // Deletes every row, or in a change-tracked table without
    // include_local_edits only the rows without local edits.
    void clear(bool include_local_edits);
    void set_change_tracked(bool enable, const std::string& service_name, std::int32_t sync_model);

    // Bare for an empty name or one of ASCII letters, digits and "_" that
    // starts with a letter; otherwise in double quotes, inner ones doubled.
    static std::string quote_identifier(const std::string& name);

    // --- what the service sends ---
    // The features of a query reply, each stored by add_feature inside a
    // server-write scope; the parser stands on the reply's start or on the
    // token before it. A "spatialReference" other than a feature source's
    // fails after the features before it were stored.
    void add_features(Common::JSON_parser& parser, bool replace_existing);
    // One service feature: with replace_existing a stored copy is replaced
    // unless it holds local edits, and then nothing is stored and the id is
    // answered.
    std::int64_t add_feature(const Common::JSON_object& feature, bool replace_existing);
    // The "attachmentInfos" of one row, stored without their bytes; the
    // parser stands on the list's start or on the token before it.
    void add_attachment_infos(Common::JSON_parser& parser, std::int64_t object_id);
    // The bytes of one listed attachment, whose count must be the size the
    // list gave.
    void set_attachment_data(std::int64_t object_id, std::int64_t attachment_id, std::vector<std::uint8_t> bytes);
    // Internal_error_exception "Attachments are not enabled for this data
    // source." for a table without attachments.
    void open_attachment_table();
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" of the bytes in stored order.
    static std::string guid_to_text(const Geodatabase::Guid& bytes);

    std::int32_t source_id() const { return source_id_; }
    const std::string& name() const { return name_; }
    const std::string& table_name() const { return table_name_; }
    std::int32_t capabilities() const { return capabilities_; }
    const std::string& oid_field() const { return oid_field_; }
    const std::string& global_id_field() const { return global_id_field_; }
    const std::string& geometry_field() const { return geometry_field_; }
    const std::shared_ptr<Geodatabase::Table>& table() const { return table_; }
    const std::shared_ptr<Geodatabase::Database>& database() const { return database_; }
    std::shared_ptr<Feature_cache> cache() const { return cache_.lock(); }
    bool has_advanced_drawing_info() const { return has_advanced_drawing_info_; }
    // The source's service items row: its info text and, when the source
    // has advanced drawing information, that text. False (outputs as they
    // were) for id -1 or without a row.
    bool read_item_info(std::string& info, std::string& drawing) const;

protected:
    // The steps every source shares: key fields, capabilities and the table,
    // with the geometry type and spatial reference in and out.
    void initialize_table(
        bool create, std::int32_t& geometry_type, std::shared_ptr<Geometry::Spatial_reference>& spatial_reference);
    // The dirty envelope of a row's geometry, checked against the replica
    // extent (a feature source's); empty without geometry.
    virtual Geometry::Envelope checked_envelope(const Geodatabase::Row_values& row, const char* message) const;
    Geometry::Envelope stored_envelope(const std::string& where_clause);
    // A feature's "geometry" as a row value; only a feature source has one.
    virtual void add_geometry(const Common::JSON_object& feature, Geodatabase::Row_values& row) const;
    // Whether the reply's "spatialReference" may be stored into this source.
    virtual void check_spatial_reference(const Common::JSON_object& reference) const;

    std::shared_ptr<Service_info> info_;

private:
    friend class Change_log;
    void create_table(
        std::int32_t geometry_type, const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference);
    void read_key_fields(std::int32_t& geometry_type, std::shared_ptr<Geometry::Spatial_reference>& spatial_reference);
    std::string mapped_ids(const std::vector<std::int64_t>& ids, const char* separator) const;
    Geodatabase::Row_cursor row_by_id(std::int64_t object_id);

    std::int32_t source_id_ = -1;
    std::string name_;
    std::string table_name_;
    std::int32_t capabilities_ = default_capabilities;
    std::string oid_field_;
    std::string global_id_field_;
    std::string geometry_field_;
    std::weak_ptr<Feature_cache> cache_;
    std::shared_ptr<Geodatabase::Table> table_;
    std::shared_ptr<Geodatabase::Table> attachment_table_;
    // The sizes attachment lists gave, by attachment id: what the bytes
    // handed in later must measure.
    std::map<std::int64_t, std::int32_t> listed_sizes_;
    std::shared_ptr<Geodatabase::Database> database_;
    std::mutex callbacks_mutex_;
    std::list<std::weak_ptr<Data_changed_callback>> callbacks_;
    std::list<Change_log*> change_logs_;
    std::mutex count_mutex_;
    std::int64_t row_count_ = -1;
    bool has_advanced_drawing_info_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
