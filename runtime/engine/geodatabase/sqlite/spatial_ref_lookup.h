#pragma once

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Database_;
class Database_owner;
class Spatial_ref;

// Where a file keeps its spatial references: a geodatabase in
// st_spatial_reference_systems (or, while that view is not registered on the
// connection, the auxiliary table it presents), a GeoPackage in
// gpkg_spatial_ref_sys.

// Sets the reference's srid (and latest id) to the file's id for the same
// coordinate text and grid; an srid of 0 is left alone when the file has no
// such row. Answers whether a row was found.
bool complete_srid(Database_& connection, const std::shared_ptr<Database_owner>& owner, Spatial_ref& reference);

// A geodatabase's id for the reference, adding it to the auxiliary table when
// the file does not know it yet; afterwards the srid holds that id. A failing
// insert leaves the reference unchanged.
void register_in_database(Database_& connection, const std::shared_ptr<Database_owner>& owner, Spatial_ref& reference);

// The srid a geodatabase's layer table keeps for the table, then the grid,
// tolerances and latest id of that srid's auxiliary row; false, with the
// reference unchanged, when the file has no layer table or no layer row
// with an srid.
bool load_layer_precision(Database_& connection, const std::shared_ptr<Database_owner>& owner, Spatial_ref& reference,
    const std::string& table_name);

} // namespace Vexa_runtimecore::Geodatabase
