/*
 * Reads spatial references and transformations from a pull iterator, first gathering an object's
 * members and then trying to create the result from them. The projection reader hands nested
 * values to the other readers and goes on from the last token they leave. Because creation waits
 * for the end token, the order of members in the JSON does not matter, and a failed creation still
 * leaves the iterator in the right place. Failed creations become null through one shared helper,
 * while a wrong token for the transformation list throws.
 */
#include "geometry/formats/json/json_spatial_reference_import.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_iterator.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/json/json_geometry_import.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Geographic_transformation.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <limits>
#include <string>

namespace Vexa_runtimecore::Geometry {

using Common::JSON_iterator;
using Common::JSON_token;

namespace {

// Spelled as published; callers match on it.
constexpr const char* geographic_transformations_expected
    = "failed to import geographic transformations: start of array is expected";

// A creation that fails counts as no result: the next way is tried.
template <typename Create>
auto created_or_null(Create create) -> decltype(create())
{
    // Only Common::Exception is turned into null; exceptions of unrelated types pass through to
    // the caller.
    try {
        return create();
    } catch (const Common::Exception&) {
        return nullptr;
    }
}

} // namespace

std::shared_ptr<Spatial_reference> import_json_spatial_reference(JSON_iterator& iterator)
{
    const Json_spatial_reference_members members = read_json_spatial_reference_members(iterator);
    std::shared_ptr<Spatial_reference> result;
    if (!members.wkt.empty())
        result = created_or_null([&] { return Spatial_reference::create_from_wkt(members.wkt); });
    // Reached when there is no text or the text failed. With wkid 102100 and latestWkid 3857, 3857
    // is tried first and 102100 only if that creation gives nothing.
    if (result == nullptr && members.latest_wkid >= 1)
        result = created_or_null(
            [&] { return Spatial_reference::create_from_wkid(members.latest_wkid, members.vertical_id()); });
    if (result == nullptr && members.wkid >= 1)
        result = created_or_null([&] { return Spatial_reference::create_from_wkid(members.wkid, members.vcs_wkid); });
    return result;
}

std::shared_ptr<Projection_transformation> import_json_projection_transformation(JSON_iterator& iterator)
{
    std::shared_ptr<Spatial_reference> input;
    std::shared_ptr<Spatial_reference> output;
    std::shared_ptr<Composite_geographic_transformation> steps;
    bool input_seen = false;
    bool output_seen = false;
    bool steps_seen = false;
    // Each pass starts on a member name and must end on the last token of its value; otherwise the
    // next token would be misread as a name.
    while (iterator.next_token() != JSON_token::end_object) {
        const std::string name = iterator.current_string();
        const JSON_token value = iterator.next_token();
        if (name == "srIn" && !input_seen) {
            // Set before the value is looked at, so the first "srIn" counts even when it is null,
            // and a later one is skipped.
            input_seen = true;
            if (value == JSON_token::start_object) {
                input = import_json_spatial_reference(iterator);
                continue;
            }
        } else if (name == "srOut" && !output_seen) {
            output_seen = true;
            if (value == JSON_token::start_object) {
                output = import_json_spatial_reference(iterator);
                continue;
            }
        } else if (name == "geoTransformations" && !steps_seen) {
            steps_seen = true;
            steps = import_json_geographic_transformations(iterator);
            continue;
        }
        // Reached for unknown names, repeated members and references that are not objects.
        iterator.skip_children();
    }
    if (input == nullptr || output == nullptr)
        return nullptr;
    return created_or_null([&] {
        // A "geoTransformations" member that is present but null still takes this branch, with
        // null steps. Only when the member is absent is the transformation created from the two
        // references and an extent of NaNs.
        if (steps_seen)
            return Projection_transformation::create_with_geographic_transformation(input, output, steps, nullptr);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return Projection_transformation::create_with_extent(input, output, nan, nan, nan, nan);
    });
}

std::shared_ptr<Composite_geographic_transformation> import_json_geographic_transformations(JSON_iterator& iterator)
{
    const JSON_token token = iterator.current_token();
    if (token == JSON_token::value_null)
        return nullptr;
    // Thrown outside created_or_null, so it also leaves import_json_projection_transformation as
    // an exception instead of a null result.
    if (token != JSON_token::start_array)
        throw_invalid_argument(geographic_transformations_expected);
    auto list = Composite_geographic_transformation::create();
    while (iterator.next_token() != JSON_token::end_array) {
        if (iterator.current_token() != JSON_token::start_object) {
            iterator.skip_children();
            continue;
        }
        // A step that cannot be created is left out and the others keep their order; if all fail,
        // the list is empty but not null.
        if (auto step = import_json_geographic_transformation(iterator))
            list->add(std::move(step));
    }
    return list;
}

std::shared_ptr<Geographic_transformation> import_json_geographic_transformation(JSON_iterator& iterator)
{
    int wkid = -1;
    int latest_wkid = -1;
    std::string wkt;
    bool forward = true;
    unsigned seen = 0;
    while (iterator.next_token() != JSON_token::end_object) {
        const std::string name = iterator.current_string();
        const JSON_token value = iterator.next_token();
        // One bit per known member, gathered in seen. After "wkid" and "latestWkid" seen is 3, so
        // a second "wkid" gives 3 & 1, which is not zero, and is skipped.
        const unsigned bit = name == "wkid" ? 1u
            : name == "latestWkid"          ? 2u
            : name == "wkt"                 ? 4u
            : name == "transformForward"    ? 8u
                                            : 0u;
        if (bit == 0 || (seen & bit)) {
            iterator.skip_children();
            continue;
        }
        // Marked before the type check: a "wkid" given as a string uses up the name, and the id
        // stays -1.
        seen |= bit;
        if (bit == 1 && value == JSON_token::value_int32)
            wkid = iterator.current_int32();
        else if (bit == 2 && value == JSON_token::value_int32)
            latest_wkid = iterator.current_int32();
        else if (bit == 4 && value == JSON_token::value_string)
            wkt = iterator.current_string();
        else if (bit == 8 && (value == JSON_token::value_true || value == JSON_token::value_false))
            forward = value == JSON_token::value_true;
        else
            iterator.skip_children();
    }
    const bool inverse = !forward;
    std::shared_ptr<Geographic_transformation> result;
    // The direction goes into every attempt, so falling back from text to an id keeps the inverse.
    if (!wkt.empty())
        result = created_or_null([&] { return Geographic_transformation::create_from_text(wkt, inverse); });
    if (result == nullptr && latest_wkid >= 1)
        result = created_or_null([&] { return Geographic_transformation::create(latest_wkid, inverse); });
    if (result == nullptr && wkid >= 1)
        result = created_or_null([&] { return Geographic_transformation::create(wkid, inverse); });
    return result;
}

} // namespace Vexa_runtimecore::Geometry
