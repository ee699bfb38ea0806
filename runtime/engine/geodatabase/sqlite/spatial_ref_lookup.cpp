/*
 * Maps a Spatial_ref to the id an SQLite file uses for it, and back from a layer's id to its grid.
 * Lookups first ask sqlite_master which reference table exists, then run one prepared select, and
 * write to the caller's reference only when a row is found. complete_srid picks between the
 * geodatabase and GeoPackage lookups, while register_in_database uses the geodatabase lookup both
 * before and after its insert. The select and the insert share one parameter binder, so their
 * column order has to stay the same.
 */
#include "geodatabase/sqlite/spatial_ref_lookup.h"

#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/sqlite/Database_.h"
#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/sqlite/Database_owner.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Takes Statement_kind::any because both the selects and the insert go through here. The command
// comes back prepared but unbound, so callers bind their parameters before the first next_row or
// execute.
std::unique_ptr<Database_command> prepare(
    Database_& connection, const std::shared_ptr<Database_owner>& owner, const std::string& sql)
{
    auto command = connection.create_command(owner);
    command->set_sql(sql);
    command->prepare(Statement_kind::any);
    return command;
}

// The query does not filter on the type column, so a view counts as well as a table. Names compare
// without regard to ASCII case.
bool has_table(Database_& connection, const std::shared_ptr<Database_owner>& owner, const char* name)
{
    auto command = prepare(connection, owner, "select 1 from sqlite_master where name = ? collate nocase");
    command->bind_string(1, name);
    return command->next_row();
}

// The coordinate text and the ten grid values, from parameter 1 on.
void bind_text_and_grid(Database_command& command, const Spatial_ref& reference)
{
    // This order is a contract with the where clause in find_in_geodatabase and the column list in
    // register_in_database: srtext, falsex, falsey, xyunits, falsez, zunits, falsem, munits, then
    // the xy, z and m tolerances. Swapping two values here would still run, but would match or
    // store the wrong grid.
    command.bind_string(1, reference.wkt);
    const double grid[] = { reference.x_origin, reference.y_origin, reference.xy_scale, reference.z_origin,
        reference.z_scale, reference.m_origin, reference.m_scale, reference.xy_tolerance, reference.z_tolerance,
        reference.m_tolerance };
    // The text took parameter 1, so the ten grid values fill 2 to 11 and a caller with more to
    // bind goes on at 12.
    int parameter = 2;
    for (double value : grid)
        command.bind_double(parameter++, value);
}

// A geodatabase matches text and grid exactly: two references of one
// coordinate system on different grids store different coordinates.
bool find_in_geodatabase(Database_& connection, const std::shared_ptr<Database_owner>& owner, Spatial_ref& reference)
{
    const char* table = nullptr;
    if (has_table(connection, owner, "st_spatial_reference_systems"))
        table = "st_spatial_reference_systems";
    else if (has_table(connection, owner, "st_aux_spatial_reference_systems"))
        table = "st_aux_spatial_reference_systems";
    else
        return false;
    // The table name cannot be a bound parameter, so it is joined into the text; it is one of the
    // two literals above. A NULL in a compared column makes the condition fail, so such a row does
    // not match.
    auto command = prepare(connection, owner,
        std::string("select srid, auth_srid from ") + table
            + " where srtext = ? collate nocase and falsex = ? and falsey = ? and xyunits = ? and falsez = ? and "
              "zunits = ? and falsem = ? and munits = ? and xycluster_tol = ? and zcluster_tol = ? and "
              "mcluster_tol = ?");
    bind_text_and_grid(*command, reference);
    if (!command->next_row())
        return false;
    // Reached only with a matching row, so a miss leaves both ids as they were. A NULL auth_srid
    // becomes 0, which register_in_database reads as having no authority id.
    reference.srid = static_cast<std::int32_t>(command->get_int64(0));
    reference.latest_wkid = command->is_null(1) ? 0 : static_cast<std::int32_t>(command->get_int64(1));
    return true;
}

// A GeoPackage keeps no grid: a well-known id names the system, else its
// definition text.
bool find_in_geopackage(Database_& connection, const std::shared_ptr<Database_owner>& owner, Spatial_ref& reference)
{
    if (!has_table(connection, owner, "gpkg_spatial_ref_sys"))
        return false;
    // An id of 1 or more decides alone: if it has no EPSG row, the definition text is not tried,
    // even when the reference has one.
    const std::int32_t wkid = reference.effective_wkid();
    std::unique_ptr<Database_command> command;
    if (wkid >= 1) {
        // Several rows may carry the same organization id; the ordering makes the lowest srs_id
        // win, so repeated lookups agree.
        command = prepare(connection, owner,
            "select srs_id from gpkg_spatial_ref_sys where organization = 'EPSG' collate nocase and "
            "organization_coordsys_id = ? order by srs_id");
        command->bind_int32(1, wkid);
    } else if (!reference.wkt.empty()) {
        command = prepare(
            connection, owner, "select srs_id from gpkg_spatial_ref_sys where definition = ? order by srs_id");
        command->bind_string(1, reference.wkt);
    } else {
        // With neither an id nor a text there is nothing to compare, and the reference counts as
        // not found.
        return false;
    }
    if (!command->next_row())
        return false;
    // Only the srid is taken; latest_wkid keeps its value, unlike in the geodatabase lookup.
    reference.srid = static_cast<std::int32_t>(command->get_int64(0));
    return true;
}

} // namespace

bool complete_srid(Database_& connection, const std::shared_ptr<Database_owner>& owner, Spatial_ref& reference)
{
    // The way the file stores dates decides its kind here: ISO text means GeoPackage, anything
    // else is looked up as a geodatabase.
    if (owner->date_storage() == Date_storage::iso_text)
        return find_in_geopackage(connection, owner, reference);
    return find_in_geodatabase(connection, owner, reference);
}

void register_in_database(Database_& connection, const std::shared_ptr<Database_owner>& owner, Spatial_ref& reference)
{
    // Looking first keeps a known text and grid from being added twice; on a hit the ids are
    // already set.
    if (find_in_geodatabase(connection, owner, reference))
        return;
    auto insert = prepare(connection, owner,
        "insert into st_aux_spatial_reference_systems (srtext, falsex, falsey, xyunits, falsez, zunits, falsem, "
        "munits, xycluster_tol, zcluster_tol, mcluster_tol, auth_name, auth_srid, object_flags) values (?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
    bind_text_and_grid(*insert, reference);
    // An authority's id that differs from the file's own names the system by
    // that authority; otherwise the reference is this file's own.
    const bool authority = reference.latest_wkid != 0 && reference.latest_wkid != reference.srid;
    // Parameters 12 and 13 follow the eleven bound above. For example, srid 102100 with
    // latest_wkid 3857 is stored as EPSG 3857, while srid 4326 with latest_wkid 4326, or a
    // latest_wkid of 0, gets the other name.
    insert->bind_string(12, authority ? "EPSG" : "VEXA");
    insert->bind_int32(13, reference.latest_wkid);
    insert->execute();
    // The database chose the srid: the row just written is found by the same
    // comparison, and should a view in front of the table present it
    // otherwise, the table's own row id is its srid.
    Spatial_ref found = reference;
    if (find_in_geodatabase(connection, owner, found)) {
        reference.srid = found.srid;
        reference.latest_wkid = found.latest_wkid;
    } else {
        // The selects run since the insert do not change SQLite's last insert row id, so it still
        // belongs to the new row. latest_wkid stays as the caller gave it.
        reference.srid = static_cast<std::int32_t>(insert->last_insert_row_id());
    }
}

bool load_layer_precision(Database_& connection, const std::shared_ptr<Database_owner>& owner, Spatial_ref& reference,
    const std::string& table_name)
{
    if (!has_table(connection, owner, "gdb_layers"))
        return false;
    auto layer = prepare(connection, owner, "select srid from gdb_layers where table_name = ? collate nocase");
    layer->bind_string(1, table_name);
    // A layer row with a NULL srid ends the same way as a missing row, before anything is written
    // to the reference.
    if (!layer->next_row() || layer->is_null(0))
        return false;
    // From here on the answer is true: if the auxiliary table has no row for this srid, the srid
    // is still set and the grid keeps the caller's values.
    reference.srid = static_cast<std::int32_t>(layer->get_int64(0));
    auto aux = prepare(connection, owner,
        "select falsex, falsey, xyunits, falsez, zunits, falsem, munits, xycluster_tol, zcluster_tol, mcluster_tol, "
        "auth_srid from st_aux_spatial_reference_systems where srid = ?");
    aux->bind_int64(1, reference.srid);
    if (aux->next_row()) {
        // Listed in the order of the select's first ten columns, which the loop pairs by index;
        // column 10 is auth_srid.
        double* targets[] = { &reference.x_origin, &reference.y_origin, &reference.xy_scale, &reference.z_origin,
            &reference.z_scale, &reference.m_origin, &reference.m_scale, &reference.xy_tolerance,
            &reference.z_tolerance, &reference.m_tolerance };
        // A NULL column leaves the matching field untouched, so values the caller set beforehand
        // act as defaults.
        for (int column = 0; column < 10; ++column)
            if (!aux->is_null(column))
                *targets[column] = aux->get_double(column);
        reference.latest_wkid = aux->is_null(10) ? 0 : static_cast<std::int32_t>(aux->get_int64(10));
    }
    return true;
}

} // namespace Vexa_runtimecore::Geodatabase
