/*
 * Writes spatial references and transformations to a JSON_writer as nested objects. A projection
 * transformation writes its two references through the spatial-reference writer and its steps
 * through the list writer, which calls the single-step writer for each element. The export flags
 * are passed down unchanged, so one choice about text holds for the whole tree. Each function
 * writes one complete value, so a caller inside an object must have written the field name first.
 */
#include "geometry/formats/json/json_spatial_reference_export.h"

#include "common/json/JSON_writer.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Geographic_transformation_impl.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int write_wkt = 0x1;

// The id of an object with a positive wkid, and its latest id where that differs.
void add_wkids(Common::JSON_writer& writer, int wkid, int latest)
{
    writer.add_member("wkid", wkid);
    // With wkid 102100 and latest 3857 both members go out; with 4326 and 4326 only "wkid" does.
    if (latest > 0 && latest != wkid)
        writer.add_member("latestWkid", latest);
}

// Text goes out for an object without an id, or beside the id on request.
bool writes_wkt(int export_flags, int wkid)
{
    return wkid <= 0 || (export_flags & write_wkt) != 0;
}

} // namespace

void export_json_spatial_reference(
    int export_flags, const Spatial_reference& spatial_reference, Common::JSON_writer& writer)
{
    writer.start_object();
    const int wkid = spatial_reference.get_wkid();
    if (wkid > 0) {
        add_wkids(writer, wkid, spatial_reference.get_latest_wkid());
        const int vcs_wkid = spatial_reference.get_vcs_wkid();
        if (vcs_wkid > 0) {
            writer.add_member("vcsWkid", vcs_wkid);
            const int latest_vcs = spatial_reference.get_latest_vcs_wkid();
            if (latest_vcs != vcs_wkid)
                writer.add_member("latestVcsWkid", latest_vcs);
        }
    }
    // Tested outside the id branch, so that an object without a positive id still carries its
    // text.
    if (writes_wkt(export_flags, wkid))
        writer.add_member("wkt", spatial_reference.get_text());
    writer.end_object();
}

void export_json_projection_transformation(
    int export_flags, const Projection_transformation& transformation, Common::JSON_writer& writer)
{
    const auto input = transformation.get_input_spatial_reference();
    const auto output = transformation.get_output_spatial_reference();
    // Checked before the object is started, so a throw leaves no half-written object in the
    // writer.
    if (input == nullptr || output == nullptr)
        throw_invalid_argument();
    writer.start_object();
    writer.add_field_name("srIn");
    export_json_spatial_reference(export_flags, *input, writer);
    writer.add_field_name("srOut");
    export_json_spatial_reference(export_flags, *output, writer);
    writer.add_field_name("geoTransformations");
    export_json_geographic_transformations(export_flags, transformation.get_geographic_transformation().get(), writer);
    writer.end_object();
}

void export_json_geographic_transformations(
    int export_flags, const Composite_geographic_transformation* steps, Common::JSON_writer& writer)
{
    // The caller may already have written a field name, so a value must follow even when there are
    // no steps.
    if (steps == nullptr || steps->get_size() == 0) {
        writer.add_null();
        return;
    }
    writer.start_array();
    for (int i = 0, n = steps->get_size(); i < n; ++i)
        export_json_geographic_transformation(export_flags, *steps->get_at(i), writer);
    writer.end_array();
}

void export_json_geographic_transformation(
    int export_flags, const Geographic_transformation& step, Common::JSON_writer& writer)
{
    writer.start_object();
    const int wkid = step.get_wkid();
    if (wkid > 0)
        add_wkids(writer, wkid, step.get_latest_wkid());
    if (writes_wkt(export_flags, wkid))
        writer.add_member("wkt", step.get_text());
    // Only the implementation class tells its direction; a step of another class is written as
    // forward.
    const auto* impl = dynamic_cast<const Geographic_transformation_impl*>(&step);
    writer.add_member("transformForward", impl == nullptr || !impl->is_inverse());
    writer.end_object();
}

} // namespace Vexa_runtimecore::Geometry
