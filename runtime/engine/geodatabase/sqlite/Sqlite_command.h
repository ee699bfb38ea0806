#pragma once

#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/sql/Selection_set.h"
#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/sqlite/Database_owner.h"
#include "geodatabase/sqlite/Sqlite_database.h"

#include <string_view>
#include <unordered_map>

struct sqlite3_value;

namespace Vexa_runtimecore::Geodatabase {

// The SQLite command. Typed getters read only while the cursor is on a row
// (Cursor_not_on_row_exception otherwise) and only a column of their own
// storage class (Common::Sqlite_mismatch_exception otherwise; the floating
// getters take integers too).
class Sqlite_command : public Database_command
{
public:
    Sqlite_command(std::shared_ptr<Database_owner> database, Sqlite_database& connection);
    // Hands a borrowed selection set back to the connection's pool.
    ~Sqlite_command() override;
    Sqlite_command(const Sqlite_command&) = delete;
    Sqlite_command& operator=(const Sqlite_command&) = delete;

    void set_sql(const std::string& sql) override { sql_ = sql; }
    void set_object_id_field(const std::string& name) override;
    void set_global_id_field(const std::string& name) override;
    void set_editor_tracking_fields(const std::string& editor_field, const std::string& creator_field) override;
    void set_table_name(const std::string& name) override { table_name_ = name; }
    void set_field_names(const std::vector<std::string>& names) override { field_names_ = names; }
    std::string selection_name() override;
    void prepare(Statement_kind kind, const Table_definition* definition = nullptr) override;

    void set_spatial_index_name(const std::string& name) override { spatial_index_name_ = name; }
    void set_spatial_relation(std::optional<std::int32_t> relation, std::optional<std::string> pattern) override;
    void set_search_geometry(
        std::shared_ptr<Geometry::Geometry> geometry, std::shared_ptr<Geometry::Spatial_reference> reference) override;
    void set_search_envelopes(std::vector<Geometry::Envelope> envelopes) override;
    void set_geometry_spatial_ref(std::shared_ptr<const Spatial_ref> reference) override;
    void set_output_spatial_reference(std::shared_ptr<Geometry::Spatial_reference> reference) override
    {
        output_spatial_reference_ = std::move(reference);
    }
    std::shared_ptr<Geometry::Spatial_reference> result_spatial_reference() const override;
    void set_geometry_storage(Geometry_storage storage) override { geometry_storage_ = storage; }
    void set_default_z(std::optional<double> z) override { default_z_ = z; }
    void set_expected_geometry_type(std::int32_t type) override { expected_geometry_type_ = type; }

    void bind_date(int parameter, Common::Date_time date, bool with_time) override;
    Geometry::Envelope bind_geometry(
        int parameter, const std::shared_ptr<Geometry::Geometry>& geometry, bool is_simple) override;
    Geometry::Envelope bind_geometry_value(int parameter, const std::shared_ptr<Geometry::Geometry>& geometry,
        const std::shared_ptr<Geometry::Spatial_reference>& reference, bool is_simple) override;
    void bind_bytes(int parameter, const std::uint8_t* data, std::size_t size) override;
    void bind_string(int parameter, const std::string& text) override;
    void bind_double(int parameter, double value) override;
    void bind_float(int parameter, float value) override;
    void bind_guid(int parameter, const Guid& guid) override;
    void bind_int64(int parameter, std::int64_t value) override;
    void bind_int32(int parameter, std::int32_t value) override;
    void bind_int16(int parameter, std::int16_t value) override;
    void set_selection_ids(std::shared_ptr<const Row_id_set> ids) override;

    void reset() override;
    void execute() override;
    void rewind() override;
    bool next_row() override;
    bool is_on_row() const override { return cursor_state_ == on_row; }

    bool is_null(int column) override;
    std::int16_t get_int16(int column) override;
    std::int32_t get_int32(int column) override;
    std::int64_t get_int64(int column) override;
    Common::Date_time get_date(int column) override;
    Guid get_guid(int column) override;
    float get_float(int column) override;
    double get_double(int column) override;
    // The editor and creator columns answer "" for the anonymous user.
    std::string get_string(int column) override;
    std::vector<std::uint8_t> get_bytes(int column) override;
    Value_type column_type(int column) override;
    void read_value(int column, Row_value& value) override;

    std::shared_ptr<Geometry::Geometry> get_geometry(int column) override;
    std::shared_ptr<const Spatial_ref> get_geometry_spatial_ref() const override { return geometry_spatial_ref_; }

    Guid get_global_id() override { return get_guid(global_id_column_); }
    bool has_global_id() const override { return global_id_column_ >= 0; }
    std::int64_t get_object_id() override { return get_int64(object_id_column_); }
    Bound_row_value& bound_value(const std::string& name) override;
    std::int64_t last_insert_row_id() override;
    std::shared_ptr<Database_owner> database() const override { return database_; }

private:
    enum Cursor_state { not_stepped = 0, finished = 1, on_row = 2 };

    void check_bind(int rc);
    [[noreturn]] void raise_step_failure(int rc);
    // The column's value of the current row; not on a row is raised.
    sqlite3_value* cell(int column);
    // The same, NULL or of another storage class raised too.
    sqlite3_value* column_value(int column, int storage_class);
    // A cell's contents for the typed readers and read_value.
    Common::Date_time date_of(sqlite3_value* value);
    static Guid guid_of(sqlite3_value* value);
    // Text in place, valid until the statement steps or is reset.
    static std::string_view text_of(sqlite3_value* value);
    // The same, "" for the anonymous user in the editor and creator columns.
    std::string_view text_view_of(sqlite3_value* value, int column);
    static std::vector<std::uint8_t> bytes_of(sqlite3_value* value);
    // The column's field type; storage_class() answers the cell's storage
    // class for a column without a declared type.
    template <typename Storage_class>
    Value_type field_type(int column, Storage_class storage_class);
    void build_column_map();
    // The insert, update or delete text from the table and field names.
    std::string built_statement(Statement_kind kind);
    // The stored geometry of a column, decoded in the command's storage.
    std::shared_ptr<Geometry::Geometry> read_geometry(int column);
    // Whether the relation lets the spatial index narrow the rows.
    bool envelope_test() const;
    void bind_search_envelopes();
    void bind_envelope(const Geometry::Envelope& envelope, std::optional<int> number);
    // Whether the current row passes the spatial filter; decodes its geometry.
    bool accept_row();
    void read_declared_types();
    Bound_row_value* find_column(const std::string& name);

    std::shared_ptr<Database_owner> database_;
    Sqlite_database& connection_;
    Statement_handle statement_;
    Geometry_storage geometry_storage_ = Geometry_storage::shape_buffer;
    std::shared_ptr<const Spatial_ref> geometry_spatial_ref_;
    // The reference last given, before its srid was completed.
    std::shared_ptr<const Spatial_ref> given_spatial_ref_;
    // The engine's reference of geometry_spatial_ref_: operators take their
    // tolerances from it, projections start or end there.
    std::shared_ptr<Geometry::Spatial_reference> geometry_spatial_reference_;
    std::shared_ptr<Geometry::Spatial_reference> output_spatial_reference_;
    std::optional<double> default_z_;
    std::int32_t expected_geometry_type_ = 0;
    std::shared_ptr<Geometry::Geometry> current_geometry_;
    std::optional<std::int32_t> spatial_relation_;
    std::optional<std::string> relate_matrix_;
    std::shared_ptr<Geometry::Geometry> search_geometry_;
    std::vector<Geometry::Envelope> search_envelopes_;
    std::string spatial_index_name_;
    std::unique_ptr<Selection_set> selection_;
    // The ids selection_ shows; declared after it, so they go first only
    // once the set has been handed back.
    std::shared_ptr<const Row_id_set> selection_ids_;
    std::string table_name_;
    std::vector<std::string> field_names_;
    std::string global_id_field_;
    std::string object_id_field_ = "_rowid_";
    std::string sql_;
    std::string editor_field_;
    std::string creator_field_;
    Date_storage date_storage_;
    int geometry_column_ = -1;
    int global_id_column_ = -1;
    int object_id_column_ = -1;
    int editor_column_ = -1;
    int creator_column_ = -1;
    int cursor_state_ = not_stepped;
    std::unordered_map<std::string, std::unique_ptr<Bound_row_value>> columns_;
    // The field type of each result column's declared type, read once.
    std::vector<Value_type> declared_types_;
    // The same with the object-id, GlobalID and geometry columns' types, once
    // the columns are mapped; none where the cell's storage class decides.
    std::vector<Value_type> column_types_;
};

} // namespace Vexa_runtimecore::Geodatabase
