// Service replies stored into a source: query pages of features, each
// written as the service's own row, never over a locally edited one.

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Spatial_index_batch.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Server_write_scope.h"
#include "map_renderer/features/cache_errors.h"
#include "map_renderer/features/service_layer_json.h"

#include <optional>

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;
using Common::JSON_token;

namespace {

void enter_object(Common::JSON_parser& parser)
{
    if (parser.current_token() != JSON_token::start_object && parser.next_token() != JSON_token::start_object)
        raise_invalid_json();
}

const Common::JSON_object* object_or_null(const Common::JSON_object& object, const std::string& name, bool required)
{
    if (!required && !has_member(object, name))
        return nullptr;
    const std::shared_ptr<Common::JSON_value>& value = object.get_value(name);
    if (value->get_type() == Common::value_null)
        return nullptr;
    if (value->get_type() != Common::value_object)
        raise_invalid_json();
    return static_cast<const Common::JSON_object*>(value.get());
}

} // namespace

using Source = Feature_cache::Data_source;

void Source::add_geometry(const Common::JSON_object&, Gdb::Row_values&) const { }

void Source::check_spatial_reference(const Common::JSON_object&) const { }

void Source::add_features(Common::JSON_parser& parser, bool replace_existing)
{
    if (!table_)
        raise_cache<Common::Internal_error_exception>("Cannot add rows to an uninitialized data source.");
    enter_object(parser);
    for (JSON_token token = parser.next_token(); token == JSON_token::field_name; token = parser.next_token()) {
        const std::string name = parser.current_string();
        const JSON_token value = parser.next_token();
        if (Gdb::equal_nocase(name, "features")) {
            if (value != JSON_token::start_array)
                raise_invalid_json();
            const Server_write_scope scope(*table_);
            // Inside a cache transaction nobody hears of the rows before it
            // commits, and they commit with the row-id base: raised once for
            // the page, not once for every row.
            const bool batch = !change_logs_.empty() && database_->inside_transaction();
            // Nor does anybody search the spatial index before the page
            // ends: an empty one is filled once for the whole page.
            std::optional<Gdb::Spatial_index_batch> index_batch;
            if (batch) {
                table_->defer_row_id_base();
                index_batch.emplace(*table_, geometry_field_);
            }
            JSON_token element = JSON_token::none;
            try {
                element = parser.next_token();
                for (; element == JSON_token::start_object; element = parser.next_token())
                    add_feature(Common::JSON_object(parser), replace_existing);
            } catch (...) {
                // The rows stored before the failure stay, and so does
                // their raise and their index.
                if (batch) {
                    table_->write_row_id_base();
                    index_batch->finish();
                }
                throw;
            }
            if (batch) {
                table_->write_row_id_base();
                index_batch->finish();
            }
            if (element != JSON_token::end_array)
                raise_invalid_json();
        } else if (Gdb::equal_nocase(name, "spatialReference") && !geometry_field_.empty()) {
            if (value != JSON_token::start_object)
                raise_invalid_json();
            check_spatial_reference(Common::JSON_object(parser));
        } else {
            parser.skip_children();
        }
    }
}

std::int64_t Source::add_feature(const Common::JSON_object& feature, bool replace_existing)
{
    if (!table_)
        raise_cache<Common::Internal_error_exception>("Data source is not initialized.");
    Gdb::Row_values row;
    std::int64_t id = -1;
    add_geometry(feature, row);
    if (const Common::JSON_object* attributes = object_or_null(feature, "attributes", true)) {
        for (const Gdb::Field_definition& field : table_->definition().fields()) {
            if (field.name() == geometry_field_ || !has_member(*attributes, field.name()))
                continue;
            Gdb::Row_value value = json_to_value(*attributes->get_value(field.name()), field.type());
            if (value.is_null())
                continue;
            if (field.type() == Gdb::Value_type::object_id)
                id = value.get_int64();
            row.emplace(field.name(), std::move(value));
        }
    }
    if (replace_existing && id >= 0) {
        // A row deleted locally has changed too: the page does not bring it
        // back.
        if (table_->has_row_changed_since_sync(id))
            return id;
        // Most features of a page are new: only a stored copy is searched
        // for and deleted.
        if (table_->has_row(id))
            delete_rows({ id }, true);
    }
    return add_row(row, true);
}

} // namespace Vexa_runtimecore::Map_renderer
