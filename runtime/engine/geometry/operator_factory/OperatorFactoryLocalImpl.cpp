/*
 * Builds the table of operators once and answers lookups from it by operator type. The constructor
 * creates one instance of each operator and passes it to add, which files it under the code the
 * operator itself reports. Lookups then only read the table and hand out shared pointers to those
 * same instances, so callers asking for one type share one object. get_instance creates the
 * factory on first use and keeps it for the life of the process.
 */
#include "geometry/operator_factory/OperatorFactoryLocalImpl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/geojson/Operator_export_to_GeoJSON_local.h"
#include "geometry/formats/geojson/Operator_import_from_GeoJSON_local.h"
#include "geometry/formats/json/Operator_export_to_JSON_local.h"
#include "geometry/formats/json/Operator_import_from_JSON_local.h"
#include "geometry/formats/se_shape/Operator_export_to_se_shape_local.h"
#include "geometry/formats/se_shape/Operator_import_from_se_shape_local.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape_local.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape_local.h"
#include "geometry/formats/wkb/Operator_export_to_WKB_local.h"
#include "geometry/formats/wkb/Operator_import_from_WKB_local.h"
#include "geometry/formats/wkt/Operator_export_to_WKT_local.h"
#include "geometry/formats/wkt/Operator_import_from_WKT_local.h"
#include "geometry/geodetic/area/Operator_geodetic_area_local.h"
#include "geometry/geodetic/area/Operator_shape_preserving_area_local.h"
#include "geometry/geodetic/densify/Operator_geodetic_densify_by_length_local.h"
#include "geometry/geodetic/distance/Operator_geodetic_distance_local.h"
#include "geometry/geodetic/length/Operator_geodetic_length_local.h"
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_densify_local.h"
#include "geometry/geodetic/shape_preserving_length/Operator_shape_preserving_length_local.h"
#include "geometry/operators/boundary/Operator_boundary_local.h"
#include "geometry/operators/densify/Operator_densify_by_length_local.h"
#include "geometry/operators/densify/Operator_densify_local.h"
#include "geometry/operators/distance/Operator_distance_local.h"
#include "geometry/operators/generalize/Operator_generalize_local.h"
#include "geometry/operators/label_point/Operator_label_point_local.h"
#include "geometry/operators/proximity/Operator_proximity_2D_local.h"
#include "geometry/operators/sub_curve/Operator_sub_curve_local.h"
#include "geometry/projecting/clip_append/Operator_append_cursors_local.h"
#include "geometry/projecting/clip_append/Operator_clip_local.h"
#include "geometry/projecting/project/Operator_project_local.h"
#include "geometry/simplify/Operator_simplify_OGC_local.h"
#include "geometry/simplify/Operator_simplify_local.h"
#include "geometry/topology_operators/auto_complete/Operator_auto_complete_local.h"
#include "geometry/topology_operators/buffer/Operator_buffer_local.h"
#include "geometry/topology_operators/buffer/Operator_geodesic_buffer_local.h"
#include "geometry/topology_operators/convex_hull/Operator_convex_hull_local.h"
#include "geometry/topology_operators/cut/Operator_cut_local.h"
#include "geometry/topology_operators/difference/Operator_difference_local.h"
#include "geometry/topology_operators/difference/Operator_symmetric_difference_local.h"
#include "geometry/topology_operators/edit/Operator_extend_local.h"
#include "geometry/topology_operators/edit/Operator_offset_local.h"
#include "geometry/topology_operators/edit/Operator_reshape_local.h"
#include "geometry/topology_operators/intersection/Operator_intersection_local.h"
#include "geometry/topology_operators/multi_part/Operator_multi_part_to_single_part_local.h"
#include "geometry/topology_operators/relational/Operator_contains_local.h"
#include "geometry/topology_operators/relational/Operator_crosses_local.h"
#include "geometry/topology_operators/relational/Operator_disjoint_local.h"
#include "geometry/topology_operators/relational/Operator_equals_local.h"
#include "geometry/topology_operators/relational/Operator_intersects_local.h"
#include "geometry/topology_operators/relational/Operator_overlaps_local.h"
#include "geometry/topology_operators/relational/Operator_relate_local.h"
#include "geometry/topology_operators/relational/Operator_touches_local.h"
#include "geometry/topology_operators/relational/Operator_within_local.h"
#include "geometry/topology_operators/union/Operator_union_local.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// Room for every code the table can hold, so that filling it never rehashes.
constexpr std::size_t table_capacity = 80;

} // namespace

// The operators receive this as a raw pointer while the table holds them by shared_ptr, so
// ownership runs one way and forms no cycle. No shared_ptr owns the factory yet at this point, so
// an operator may keep the pointer during its construction but must not ask for a shared one
// through Operator::get_factory. If a step throws, the entries made so far are released with the
// table.
OperatorFactoryLocalImpl::OperatorFactoryLocalImpl()
{
    // The 54 registrations below stay under the 80 reserved entries. Raise the capacity if the
    // list ever grows past it; the table would still work, but would rehash while filling.
    operators_.reserve(table_capacity);
    // The order of the registrations has no effect on lookups, which go by code. A new operator
    // needs its own line here, or get_operator will throw for its type.
    add(std::make_shared<Operator_intersection_local>(this));
    add(std::make_shared<Operator_union_local>(this));
    add(std::make_shared<Operator_difference_local>(this));
    add(std::make_shared<Operator_symmetric_difference_local>(this));
    add(std::make_shared<Operator_cut_local>(this));
    add(std::make_shared<Operator_reshape_local>(this));
    add(std::make_shared<Operator_extend_local>(this));
    add(std::make_shared<Operator_auto_complete_local>(this));
    // The general relate operator and the named relations after it are separate entries, so each
    // must report a type of its own.
    add(std::make_shared<Operator_relate_local>(this));
    add(std::make_shared<Operator_equals_local>(this));
    add(std::make_shared<Operator_disjoint_local>(this));
    add(std::make_shared<Operator_intersects_local>(this));
    add(std::make_shared<Operator_touches_local>(this));
    add(std::make_shared<Operator_crosses_local>(this));
    add(std::make_shared<Operator_within_local>(this));
    add(std::make_shared<Operator_contains_local>(this));
    add(std::make_shared<Operator_overlaps_local>(this));
    add(std::make_shared<Operator_boundary_local>(this));
    add(std::make_shared<Operator_densify_by_length_local>(this));
    add(std::make_shared<Operator_densify_local>(this));
    add(std::make_shared<Operator_generalize_local>(this));
    add(std::make_shared<Operator_sub_curve_local>(this));
    add(std::make_shared<Operator_distance_local>(this));
    add(std::make_shared<Operator_label_point_local>(this));
    add(std::make_shared<Operator_proximity_2D_local>(this));
    add(std::make_shared<Operator_simplify_local>(this));
    add(std::make_shared<Operator_simplify_OGC_local>(this));
    add(std::make_shared<Operator_project_local>(this));
    add(std::make_shared<Operator_clip_local>(this));
    add(std::make_shared<Operator_append_cursors_local>(this));
    add(std::make_shared<Operator_convex_hull_local>(this));
    add(std::make_shared<Operator_buffer_local>(this));
    add(std::make_shared<Operator_offset_local>(this));
    add(std::make_shared<Operator_multi_part_to_single_part_local>(this));
    add(std::make_shared<Operator_geodetic_length_local>(this));
    add(std::make_shared<Operator_geodetic_area_local>(this));
    add(std::make_shared<Operator_shape_preserving_area_local>(this));
    add(std::make_shared<Operator_shape_preserving_length_local>(this));
    add(std::make_shared<Operator_geodetic_distance_local>(this));
    add(std::make_shared<Operator_geodetic_densify_by_length_local>(this));
    add(std::make_shared<Operator_shape_preserving_densify_local>(this));
    add(std::make_shared<Operator_geodesic_buffer_local>(this));
    // Import and export of a format are two operators, not two modes of one. Both halves of each
    // of these six pairs need distinct types, or the second would be refused by add.
    add(std::make_shared<Operator_import_from_vexa_shape_local>(this));
    add(std::make_shared<Operator_export_to_vexa_shape_local>(this));
    add(std::make_shared<Operator_import_from_WKB_local>(this));
    add(std::make_shared<Operator_export_to_WKB_local>(this));
    add(std::make_shared<Operator_import_from_JSON_local>(this));
    add(std::make_shared<Operator_export_to_JSON_local>(this));
    add(std::make_shared<Operator_import_from_WKT_local>(this));
    add(std::make_shared<Operator_export_to_WKT_local>(this));
    add(std::make_shared<Operator_import_from_GeoJSON_local>(this));
    add(std::make_shared<Operator_export_to_GeoJSON_local>(this));
    add(std::make_shared<Operator_import_from_se_shape_local>(this));
    add(std::make_shared<Operator_export_to_se_shape_local>(this));
}

// Takes the key from the operator instead of from the caller, so the table cannot file an operator
// under a type other than the one it reports. It is called only while the constructor runs;
// calling it later would change the table under threads that read it without a lock.
void OperatorFactoryLocalImpl::add(std::shared_ptr<Operator> op)
{
    const auto code = static_cast<std::int32_t>(op->get_type());
    // emplace leaves an existing entry in place and reports false for a repeated code. Throwing
    // here turns a type used twice into a failure to build the factory, where ignoring it would
    // leave the second operator unreachable.
    if (!operators_.emplace(code, std::move(op)).second)
        throw_internal_error("operator registered twice");
}

// Lets a caller test a type first, since get_operator throws for one that is not in the table.
bool OperatorFactoryLocalImpl::is_operator_supported(Operator_type type) const
{
    return operators_.find(static_cast<std::int32_t>(type)) != operators_.end();
}

// Returns another owner of the stored instance, not a new operator. Anything an operator keeps in
// its own members is therefore seen by everyone who asked for that type.
std::shared_ptr<Operator> OperatorFactoryLocalImpl::get_operator(Operator_type type) const
{
    // find does not add an entry for an unknown type, which keeps the lookup free of writes to the
    // table.
    const auto found = operators_.find(static_cast<std::int32_t>(type));
    if (found == operators_.end())
        throw_invalid_argument("Unsupported operator.");
    return found->second;
}

// The factory is made by the first request from any thread; the language
// makes the others wait for it, and a creation that throws is tried again by
// the next request. It is never destroyed, so a request made while the
// process exits or a library unloads still finds it.
const std::shared_ptr<Operator_factory_local>& Operator_factory_local::get_instance()
{
    // The static is a reference to a shared_ptr on the heap that is never deleted, so no
    // destructor is run for it at exit, as one would be for a static shared_ptr held by value.
    // Creating the factory through make_shared also gives it the shared ownership that
    // Operator::get_factory relies on.
    static const std::shared_ptr<Operator_factory_local>& instance
        = *new std::shared_ptr<Operator_factory_local>(std::make_shared<OperatorFactoryLocalImpl>());
    return instance;
}

} // namespace Vexa_runtimecore::Geometry
