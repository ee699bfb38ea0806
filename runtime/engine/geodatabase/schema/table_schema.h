#pragma once

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Index_definition.h"
#include "geodatabase/schema/Schema_access.h"

#include <cstdint>
#include <memory>
#include <string>

// A table definition turned into the physical schema of a mobile
// geodatabase, and the registry tables kept in step with it. Names spliced
// into SQL are quoted; names and values written into registry rows are
// bound.
namespace Vexa_runtimecore::Geodatabase {

class Table_definition;

// The table, its geometry column, its registry rows, its indexes and, for a
// change-tracked table, its archive indexes, all in one transaction (nested
// in the caller's when one is open): a failure leaves none of them.
void create_table(const Schema_access& database, const Table_definition& definition);
void create_index(
    const Schema_access& database, const std::string& table_name, const Index_definition& index, bool change_tracked);
void drop_index(const Schema_access& database, const std::string& table_name, const Index_definition& index);

std::string create_table_statement(const Table_definition& definition);
void column_definition(const Field_definition& field, bool change_tracked, std::string& text);
std::string storage_type_name(Value_type type);
std::int32_t column_kve_type(const Field_definition& field);
std::string geometry_type_name(const Field_definition& field);
std::string coordinate_dimension(const Field_definition& field);
std::int32_t table_object_flags(const Table_definition& definition);
std::int32_t layer_eflags(const Table_definition& definition);

void add_geometry_column(const Schema_access& database, const Table_definition& definition);
void register_table(const Schema_access& database, const Table_definition& definition);
std::unique_ptr<Database_command> prepare_column_registration(const Schema_access& database);
void register_column(
    Database_command& command, const std::string& table_name, const Field_definition& field, std::int32_t layer_id);
void mark_table_modified(const Schema_access& database, const std::string& registry_table);
void set_spatial_index_flag(const Schema_access& database, const std::string& table_name, bool has_spatial_index);
// "select Name (?,?,...)", prepared; argument 1 (the database) stays NULL.
std::unique_ptr<Database_command> spatial_function_call(
    const Schema_access& database, const std::string& function_name, int argument_count);

} // namespace Vexa_runtimecore::Geodatabase
