/*
 * Makes the private snapshot a solve works on. solve_copy() creates a new parameters object,
 * reaches into its implementation and fills it: the solver settings by value, the input
 * collections through collection_copy(), the rest by direct assignment or the base class's
 * setters. The new collections and attribute values get the copy as Qt parent and go with it,
 * while the graphics themselves are shared.
 */
#include "routing/engine_route_task.h"

#include "routing/Local_route_task_parameters_impl.h"

#include "routing/AttributeParameterValue.h"
#include "routing/LocalRouteTaskParameters.h"
#include "routing/NAFeaturesAsFeature.h"

namespace VexaRuntimeQt {

namespace {

// The same graphics in a collection of the copy's own: the caller may go on
// adding to or replacing its collection while the solve runs.
NAFeatures* collection_copy(NAFeatures* features, QObject* owner)
{
    // The cast gives null for a null pointer and for another kind of collection, such as a
    // NAFeaturesAsLayer, so both come out as null in the copy.
    auto* collection = qobject_cast<NAFeaturesAsFeature*>(features);
    if (!collection)
        return nullptr;
    auto* copy = new NAFeaturesAsFeature(owner);
    copy->setFeatures(collection->features());
    return copy;
}

} // namespace

LocalRouteTaskParameters* Local_route_task_parameters_impl::solve_copy() const
{
    auto* copy = new LocalRouteTaskParameters();
    // The cast is unchecked: it holds only while LocalRouteTaskParameters makes its implementation
    // from this very class.
    auto& impl = *static_cast<Local_route_task_parameters_impl*>(copy->get_impl());
    // The fields are written directly or through the base class: this
    // class's setters would rebuild the records the copied settings hold.
    impl.settings_ = settings_ ? std::make_shared<Vexa_runtimecore::Network_analyst::Route_settings>(*settings_)
                               : nullptr;
    impl.network_spatial_reference_ = network_spatial_reference_;
    impl.stops_ = collection_copy(stops_, copy);
    impl.return_routes_ = return_routes_;
    impl.return_stops_ = return_stops_;
    impl.ignore_invalid_locations_ = ignore_invalid_locations_;

    // Qualified calls bypass virtual dispatch; a plain impl.set_point_barriers() would land in
    // this class's override.
    impl.NA_task_parameters_impl::set_point_barriers(collection_copy(point_barriers(), copy));
    impl.NA_task_parameters_impl::set_polyline_barriers(collection_copy(polyline_barriers(), copy));
    impl.NA_task_parameters_impl::set_polygon_barriers(collection_copy(polygon_barriers(), copy));
    QList<AttributeParameterValue*> values;
    for (const AttributeParameterValue* value : attribute_parameter_values()) {
        // Null entries are dropped, so the copied list can be shorter than the source.
        if (!value)
            continue;
        auto* value_copy = new AttributeParameterValue(copy);
        value_copy->setAttributeName(value->attributeName());
        value_copy->setParameterName(value->parameterName());
        value_copy->setValue(value->value());
        values.append(value_copy);
    }
    impl.NA_task_parameters_impl::set_attribute_parameter_values(values);
    impl.NA_task_parameters_impl::set_return_point_barriers(return_point_barriers());
    impl.NA_task_parameters_impl::set_return_polyline_barriers(return_polyline_barriers());
    impl.NA_task_parameters_impl::set_return_polygon_barriers(return_polygon_barriers());
    // The getters are qualified as well: this carries over what the base class stores, not what
    // the overriding getters answer.
    impl.NA_task_parameters_impl::set_out_spatial_reference(NA_task_parameters_impl::out_spatial_reference());
    impl.NA_task_parameters_impl::set_output_lines(NA_task_parameters_impl::output_lines());
    impl.NA_task_parameters_impl::set_accumulate_attribute_names(NA_task_parameters_impl::accumulate_attribute_names());
    impl.NA_task_parameters_impl::set_impedance_attribute_name(NA_task_parameters_impl::impedance_attribute_name());
    impl.NA_task_parameters_impl::set_restriction_attribute_names(
        NA_task_parameters_impl::restriction_attribute_names());
    impl.NA_task_parameters_impl::set_restrict_u_turns(NA_task_parameters_impl::restrict_u_turns());
    // A state of -1 is left unwritten because the bool setter cannot express it; 1 is passed as
    // true and another value, such as 0, as false.
    if (use_hierarchy_state() != -1)
        impl.NA_task_parameters_impl::set_use_hierarchy(use_hierarchy_state() == 1);
    impl.NA_task_parameters_impl::set_output_geometry_precision(output_geometry_precision());
    impl.NA_task_parameters_impl::set_output_geometry_precision_units(output_geometry_precision_units());
    impl.NA_task_parameters_impl::set_return_z(return_z());
    return copy;
}

} // namespace VexaRuntimeQt
