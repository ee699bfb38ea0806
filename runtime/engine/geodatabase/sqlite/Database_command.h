#pragma once

#include "common/text/Date_time.h"
#include "geodatabase/names/Guid.h"
#include "geodatabase/values/Column_reader.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geodatabase {

class Bound_row_value;
class Database_owner;
class Spatial_ref;
class Table_definition;

// The row ids a command's selection set shows.
using Row_id_set = std::vector<std::int64_t>;

// How a command stores geometries: the geodatabase's shape buffer, the se
// shape of its spatial columns, or the GeoPackage binary geometry.
enum class Geometry_storage : std::int16_t { shape_buffer = 0, se_shape = 1, geopackage = 2 };

// What a command's statement does; insert, update and delete texts are built
// from the table and field names when no text was set.
enum class Statement_kind : std::uint8_t { select = 0, insert = 1, update = 2, remove = 3, any = 4 };

// One SQL statement on a geodatabase connection: configured, prepared once,
// bound, then executed once or stepped row by row; columns are read by index
// or by field name. Parameters count from 1, columns from 0.
class Database_command : public Column_reader
{
public:
    ~Database_command() override = default;

    virtual void set_sql(const std::string& sql) = 0;
    // Names are kept unquoted.
    virtual void set_object_id_field(const std::string& name) = 0;
    virtual void set_global_id_field(const std::string& name) = 0;
    virtual void set_editor_tracking_fields(const std::string& editor_field, const std::string& creator_field) = 0;
    virtual void set_table_name(const std::string& name) = 0;
    virtual void set_field_names(const std::vector<std::string>& names) = 0;
    // Borrows a selection set from the connection (a set held before is
    // destroyed) and answers its table name.
    virtual std::string selection_name() = 0;
    virtual void prepare(Statement_kind kind, const Table_definition* definition = nullptr) = 0;

    // The name of the spatial index the statement joins; its envelope
    // parameters (":xmin".. or ":envelope") are then bound at prepare.
    virtual void set_spatial_index_name(const std::string& name) = 0;
    // Rows whose geometry fails the relation to the search geometry are
    // skipped (1 relate with the pattern, 2-9 the named relations, 10
    // envelope intersects); none filters nothing.
    virtual void set_spatial_relation(std::optional<std::int32_t> relation, std::optional<std::string> pattern) = 0;
    // Null clears the filter. A geometry given with its spatial reference is
    // projected into the stored geometries' one. Binds the envelope again
    // when already prepared.
    virtual void set_search_geometry(
        std::shared_ptr<Geometry::Geometry> geometry, std::shared_ptr<Geometry::Spatial_reference> reference)
        = 0;
    virtual void set_search_envelopes(std::vector<Geometry::Envelope> envelopes) = 0;
    // The stored geometries' spatial reference; null changes nothing. An
    // srid of 0 is completed from the file's spatial references (on a copy).
    virtual void set_geometry_spatial_ref(std::shared_ptr<const Spatial_ref> reference) = 0;
    // Geometries read are projected into it when it differs from the stored
    // geometries' one; null reads them as stored.
    virtual void set_output_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> reference) = 0;
    // The output spatial reference when set, else the stored geometries'.
    virtual std::shared_ptr<Geometry::Spatial_reference> result_spatial_reference() const = 0;
    virtual void set_geometry_storage(Geometry_storage storage) = 0;
    // The Z given to se shapes written without Z; none clears it.
    virtual void set_default_z(std::optional<double> z) = 0;
    // Handed to the shape-buffer and WKB readers; 0 for any.
    virtual void set_expected_geometry_type(std::int32_t type) = 0;

    virtual void bind_date(int parameter, Common::Date_time date, bool with_time) = 0;
    // Simplified (se shapes only when not yet simple), encoded in the
    // command's storage and bound; the envelope of what was stored returned.
    virtual Geometry::Envelope bind_geometry(
        int parameter, const std::shared_ptr<Geometry::Geometry>& geometry, bool is_simple)
        = 0;
    // A geometry expressed in the given spatial reference, projected into the
    // stored geometries' one and bound as bind_geometry does; without a
    // reference, bind_geometry itself.
    virtual Geometry::Envelope bind_geometry_value(int parameter, const std::shared_ptr<Geometry::Geometry>& geometry,
        const std::shared_ptr<Geometry::Spatial_reference>& reference, bool is_simple)
        = 0;
    // An empty range binds NULL.
    virtual void bind_bytes(int parameter, const std::uint8_t* data, std::size_t size) = 0;
    virtual void bind_string(int parameter, const std::string& text) = 0;
    virtual void bind_double(int parameter, double value) = 0;
    virtual void bind_float(int parameter, float value) = 0;
    // As its 38-character braced text.
    virtual void bind_guid(int parameter, const Guid& guid) = 0;
    virtual void bind_int64(int parameter, std::int64_t value) = 0;
    virtual void bind_int32(int parameter, std::int32_t value) = 0;
    virtual void bind_int16(int parameter, std::int16_t value) = 0;
    // The row ids the held selection set shows; the command keeps them alive
    // while its statement may read the set's table.
    virtual void set_selection_ids(std::shared_ptr<const Row_id_set> ids) = 0;

    // Back to the first row with the parameters cleared.
    virtual void reset() = 0;
    // One step; a row or the end are both success.
    virtual void execute() = 0;
    // Back to the first row, the parameters kept.
    virtual void rewind() = 0;
    virtual bool next_row() = 0;
    virtual bool is_on_row() const = 0;

    virtual std::shared_ptr<const Spatial_ref> get_geometry_spatial_ref() const = 0;

    virtual Guid get_global_id() = 0;
    virtual bool has_global_id() const = 0;
    virtual std::int64_t get_object_id() = 0;
    // The column of a field name: as given, unquoted, the row id by its
    // aliases, a two-part dotted name, then without regard to letter case;
    // else Field_not_found_exception.
    virtual Bound_row_value& bound_value(const std::string& name) = 0;
    virtual std::int64_t last_insert_row_id() = 0;
    virtual std::shared_ptr<Database_owner> database() const = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
