// The service information a table copied from a feature service carries in
// GDB_ServiceItems (or the older GDB_ServiceLayerInfo): its relationships,
// z defaults, geometry updates, read-only fields and ownership rules.

#include "geodatabase/tables/Table.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

using Common::JSON_parser;
using Common::JSON_token;

// spelled as published; do not correct
constexpr const char* bad_json = "Bad JSON in GDB_ServiceItems";

// One entry of the "relationships" array, cut down to what matching it with a relationship class
// needs. A role other than "vexaRelRoleDestination", or none at all, counts as the origin side.
struct Service_relationship
{
    std::int64_t id = 0;
    std::string related_dataset;
    std::string key_field;
    bool origin_role = true;
};

[[noreturn]] void raise_bad_json()
{
    raise<Common::Internal_error_exception>(bad_json);
}

// A parser failure on a token leaves here as the one bad-JSON error instead of the parser's own
// exception.
JSON_token next(JSON_parser& parser)
{
    try {
        return parser.next_token();
    } catch (const Common::Exception&) {
        raise_bad_json();
    }
}

// Steps over the current value, whatever its kind.
void skip_value(JSON_parser& parser)
{
    try {
        parser.skip_children();
    } catch (const Common::Exception&) {
        raise_bad_json();
    }
}

// A typed read of the current token; a value the type cannot hold (an
// integer beyond 64 bits, say) makes the document bad.
template <typename Read>
auto checked(Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const Common::Exception&) {
        raise_bad_json();
    }
}

// The typed reads hand their parser call to checked as a lambda so that it runs inside the try
// block; evaluated as a plain argument, it would throw outside it.
std::int64_t as_int64(const JSON_parser& parser)
{
    return checked([&] { return parser.current_int64(); });
}

double as_double(const JSON_parser& parser)
{
    return checked([&] { return parser.current_double(); });
}

std::string as_string(const JSON_parser& parser)
{
    return checked([&] { return parser.current_string(); });
}

bool as_bool(const JSON_parser& parser)
{
    return checked([&] { return parser.current_bool(); });
}

bool is_bool(JSON_token token)
{
    return token == JSON_token::value_true || token == JSON_token::value_false;
}

// Doubles pass as well, so for an id written as 3.5 it is current_int64 that accepts or refuses
// it.
bool is_number(JSON_token token)
{
    return token == JSON_token::value_int32 || token == JSON_token::value_int64 || token == JSON_token::value_double;
}

// Expects the object's start token to be consumed already and reads through its matching end
// token, so the caller's next token is the following array element. Members may come in any order;
// one with an unexpected kind of value is skipped and keeps its default.
Service_relationship read_relationship(JSON_parser& parser, Database_command& name_query)
{
    Service_relationship record;
    for (JSON_token token = next(parser); token != JSON_token::end_object; token = next(parser)) {
        if (token != JSON_token::field_name)
            raise_bad_json();
        const std::string key = as_string(parser);
        const JSON_token value = next(parser);
        if (key == "id" && is_number(value)) {
            record.id = as_int64(parser);
        } else if (key == "relatedTableId" && is_number(value)) {
            // The document names the other table by its service id, while relationship classes go
            // by dataset name, so the id is translated here. Without a matching row the name stays
            // empty, and the caller drops the record.
            name_query.bind_int64(1, as_int64(parser));
            if (name_query.next_row())
                record.related_dataset = name_query.bound_value("DatasetName").get_string();
            // One statement serves all entries of the array, so it is rewound before the next id
            // is bound.
            name_query.rewind();
        } else if (key == "role" && value == JSON_token::value_string) {
            record.origin_role = as_string(parser) != "vexaRelRoleDestination";
        } else if (key == "keyField" && value == JSON_token::value_string) {
            record.key_field = as_string(parser);
        } else {
            // Any member, an object or array included, is stepped over
            // whole, so the walk stays in step with the document.
            skip_value(parser);
        }
    }
    return record;
}

} // namespace

// Parses the item once and caches a map from service relationship id to relationship class name;
// the ownership, geometry, z and read-only settings go into members along the way. The ownership
// checks call it for those members and ignore the map. The cache is filled last, so after a throw
// the next call reads the item again.
const std::map<std::int64_t, std::string>& Table::load_service_info()
{
    if (service_relationships_)
        return *service_relationships_;
    Database& database = live_database();
    const char* item_query = nullptr;
    const char* name_sql = nullptr;
    const char* column = nullptr;
    // The older table is consulted only when GDB_ServiceItems does not exist, not when it merely
    // lacks a row for this dataset.
    if (table_exists_by_name(database, "GDB_ServiceItems")) {
        column = "ItemInfo";
        item_query = "select ItemInfo from GDB_ServiceItems where DatasetName = ? collate nocase";
        name_sql = "select DatasetName from GDB_ServiceItems where ItemId = ?";
    } else if (table_exists_by_name(database, "GDB_ServiceLayerInfo")) {
        column = "LayerInfo";
        item_query = "select LayerInfo from GDB_ServiceLayerInfo where DatasetName = ? collate nocase";
        name_sql = "select DatasetName from GDB_ServiceLayerInfo where LayerId = ?";
    } else {
        // Caching an empty map spares a table without service information these lookups on later
        // calls.
        return service_relationships_.emplace();
    }
    auto item = database.create_command(item_query);
    // The name is bound as a value here, not spliced in as an identifier, so its quotes must come
    // off to equal the stored DatasetName.
    item->bind_string(1, unquote_identifier(definition_.name()));
    if (!item->next_row() || item->bound_value(column).is_null())
        return service_relationships_.emplace();
    auto name_query = database.create_command(name_sql);

    JSON_parser parser(item->bound_value(column).get_string());
    if (next(parser) != JSON_token::start_object)
        raise_bad_json();
    std::map<std::string, Service_relationship, Identifier_less> working;
    // Kept in locals until the walk ends because the two members may come in either order:
    // zDefault 5 followed by enableZDefaults true must still give 5.
    bool z_defaults = false;
    double z_value = 0;
    for (JSON_token token = next(parser); token != JSON_token::end_object; token = next(parser)) {
        if (token != JSON_token::field_name)
            raise_bad_json();
        const std::string key = as_string(parser);
        const JSON_token value = next(parser);
        // A "relationships" or "fields" member that is not an array, null included, makes the
        // document bad. For the other known keys an unexpected kind of value falls through to
        // skip_value.
        if (key == "relationships") {
            if (value != JSON_token::start_array)
                raise_bad_json();
            for (JSON_token element = next(parser); element != JSON_token::end_array; element = next(parser)) {
                if (element != JSON_token::start_object) {
                    skip_value(parser);
                    continue;
                }
                Service_relationship record = read_relationship(parser, *name_query);
                if (!record.related_dataset.empty())
                    working[record.related_dataset] = std::move(record);
            }
        } else if (key == "enableZDefaults" && is_bool(value)) {
            z_defaults = z_defaults || as_bool(parser);
        } else if (key == "zDefault" && is_number(value)) {
            z_value = as_double(parser);
        } else if (key == "allowGeometryUpdates" && is_bool(value)) {
            if (!as_bool(parser))
                allow_geometry_updates_ = false;
        } else if (key == "fields") {
            if (value != JSON_token::start_array)
                raise_bad_json();
            for (JSON_token element = next(parser); element != JSON_token::end_array; element = next(parser)) {
                if (element != JSON_token::start_object) {
                    skip_value(parser);
                    continue;
                }
                // Name and editable may arrive in either order, so the decision waits for the end
                // of the object. A field that says nothing about editable leaves the optional
                // empty and is not listed as read-only.
                std::string name;
                std::optional<bool> editable;
                for (JSON_token member = next(parser); member != JSON_token::end_object; member = next(parser)) {
                    if (member != JSON_token::field_name)
                        raise_bad_json();
                    const std::string field_key = as_string(parser);
                    const JSON_token field_value = next(parser);
                    if (field_key == "name" && field_value == JSON_token::value_string)
                        name = as_string(parser);
                    else if (field_key == "editable" && is_bool(field_value))
                        editable = as_bool(parser);
                    else
                        skip_value(parser);
                }
                if (!name.empty() && editable && !*editable)
                    read_only_fields_.insert(name);
            }
        } else if (key == "ownershipBasedAccessControlForFeatures" && value == JSON_token::start_object) {
            for (JSON_token member = next(parser); member != JSON_token::end_object; member = next(parser)) {
                if (member != JSON_token::field_name)
                    raise_bad_json();
                const std::string rule = as_string(parser);
                const JSON_token rule_value = next(parser);
                if (!is_bool(rule_value)) {
                    skip_value(parser);
                    continue;
                }
                if (rule == "allowOthersToUpdate")
                    allow_others_to_update_ = as_bool(parser);
                else if (rule == "allowOthersToDelete")
                    allow_others_to_delete_ = as_bool(parser);
                else if (rule == "allowOthersToQuery")
                    allow_others_to_query_ = as_bool(parser);
            }
        } else {
            skip_value(parser);
        }
    }

    // A record names the table on the other side; its role and key field
    // must match the relationship class for its id to stand for it.
    std::map<std::int64_t, std::string> relationships;
    for (const Relationship_class_definition& keys : related_relationship_classes(database, definition_.name())) {
        // The class's origin is the other table, so this one must be the destination and its key
        // field the foreign key. Say Parcel_Owners joins Parcels.ParcelId to Owners.ParcelRef:
        // when Owners is loaded, an entry with id 2, dataset Parcels, destination role and key
        // ParcelRef gives relationships[2] = "Parcel_Owners".
        const auto as_destination = working.find(keys.origin_class_name());
        if (as_destination != working.end() && !as_destination->second.origin_role
            && as_destination->second.key_field == keys.origin_foreign_key()) {
            relationships[as_destination->second.id] = keys.name();
            continue;
        }
        // The mirror case: when Parcels is loaded, the entry must name Owners, have the origin
        // role and carry the primary key ParcelId. For a table related to itself both lookups find
        // the same record, and its role picks the side.
        const auto as_origin = working.find(keys.destination_class_name());
        if (as_origin != working.end() && as_origin->second.origin_role
            && as_origin->second.key_field == keys.origin_primary_key())
            relationships[as_origin->second.id] = keys.name();
    }
    service_relationships_ = std::move(relationships);
    // Unless defaults are enabled, z_default_ is left alone; enabled without a zDefault member, it
    // becomes 0.
    if (z_defaults)
        z_default_ = z_value;
    return *service_relationships_;
}

} // namespace Vexa_runtimecore::Geodatabase
