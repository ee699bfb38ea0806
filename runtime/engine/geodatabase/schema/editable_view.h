#pragma once

#include "geodatabase/schema/Schema_access.h"

#include <functional>
#include <string>
#include <vector>

// The editable view of a change-tracked table ("T_evw": its current row
// versions) and the three INSTEAD OF triggers that turn edits through it into
// version bookkeeping on the table.
namespace Vexa_runtimecore::Geodatabase {

class Table_definition;

// Fails when the view exists.
void create_editable_view(const Schema_access& database, const Table_definition& definition);
// Each does nothing when its trigger exists.
void create_insert_trigger(const Schema_access& database, const Table_definition& definition);
void create_update_trigger(const Schema_access& database, const Table_definition& definition);
void create_delete_trigger(const Schema_access& database, const Table_definition& definition);
void drop_trigger(const Schema_access& database, const std::string& trigger_name);
// The view and its triggers; nothing for a table without a view.
void drop_editable_view(const Schema_access& database, const std::string& table_name);
// Drops and rebuilds the view and its triggers for the current fields.
void install_change_tracking(const Schema_access& database, const Table_definition& definition);

// The catalog's tables and feature classes, and the definition of one.
using Table_names = std::vector<std::string>;
using Definition_reader = std::function<Table_definition(const std::string& table_name)>;
// Recreates the update trigger of every listed table that has a view.
void upgrade_editable_view_triggers(
    const Schema_access& database, const Table_names& tables, const Definition_reader& read);
// Runs the upgrade on a file whose recorded release ("gdb_version") is
// 103001 or lower, then records release 103003; whether it ran.
bool upgrade_update_triggers_of_old_release(
    const Schema_access& database, const Table_names& tables, const Definition_reader& read);

} // namespace Vexa_runtimecore::Geodatabase
