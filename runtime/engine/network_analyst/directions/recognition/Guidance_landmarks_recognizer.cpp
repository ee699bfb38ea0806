/*
 * Attaches a nearby landmark to items that call for guidance. recognize() goes through the items
 * already found, searches around the first vertex of each guided item's first element and appends
 * a landmark item to the output for the nearest hit. landmark_corner() turns the difference
 * between heading and bearing into a side code. prepare() must run before recognize(), and
 * finish() drops the slot it looked up.
 */
#include "network_analyst/directions/recognition/Guidance_landmarks_recognizer.h"

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/recognition/item_properties.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <cmath>
#include <memory>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t guidance_kind = 11;

// Turns, runs of one road class, U-turns and turning arcs.
bool is_guided(const Recognized_item& item)
{
    // Event items are left out whatever their category.
    if (item.instruction_type == static_cast<std::int32_t>(Instruction_type::eITEvent))
        return false;
    const auto category = item.get_int(Item_property::category);
    return category && (*category == 6 || *category == 7 || *category == 9 || *category == 14);
}

} // namespace

std::int32_t landmark_corner(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    // fmod keeps the sign, so -30 stays negative and becomes 330, the near right corner, while 450
    // becomes 90, which already counts as far left.
    angle = std::fmod(angle, 360.0);
    if (angle < 0.0)
        angle += 360.0;
    // A tiny negative such as -1e-20 rounds to exactly 360 when 360 is added; it belongs in the
    // first quarter.
    if (angle >= 360.0)
        angle = 0.0;
    if (angle < 90.0)
        return static_cast<std::int32_t>(Landmark_side_case::eCVTLandmarkNearCornerLeft);
    if (angle < 180.0)
        return static_cast<std::int32_t>(Landmark_side_case::eCVTLandmarkFarCornerLeft);
    if (angle < 270.0)
        return static_cast<std::int32_t>(Landmark_side_case::eCVTLandmarkFarCornerRight);
    return static_cast<std::int32_t>(Landmark_side_case::eCVTLandmarkNearCornerRight);
}

Guidance_landmarks_recognizer::Guidance_landmarks_recognizer(Landmark_source source, std::string string_id)
    : Landmarks_item_recognizer(
        recognizer_key("Guidance_landmarks_recognizer"), std::move(source), std::move(string_id))
{ }

void Guidance_landmarks_recognizer::prepare(Recognition_data& data)
{
    Landmarks_item_recognizer::prepare(data);
    from_azimuth_ = data.index_of("FROMAZIMUTH");
}

void Guidance_landmarks_recognizer::finish()
{
    from_azimuth_ = -1;
    Landmarks_item_recognizer::finish();
}

bool Guidance_landmarks_recognizer::recognize(const Recognized_items& items, Recognized_items& output)
{
    bool made = false;
    for (const auto& item : items) {
        if (!item || !is_guided(*item))
            continue;
        const std::int32_t b = item->begin.element;
        std::int64_t eid = -1;
        data().at(Maneuver_recognizer::eid_slot).int64_value(b, eid);
        // An element with a negative id is passed over before its shape is asked for, so it cannot
        // raise the empty geometry error below.
        if (eid < 0)
            continue;
        Recognition_data::Evaluator_base::Geometry_handle shape;
        data().at(Maneuver_recognizer::shape_slot).geometry_value(b, shape);
        // A null shape and one of another type both give a null line. The error then ends the
        // whole call, with the items appended so far left in the output.
        const auto* line = dynamic_cast<const Geometry::Multi_vertex_geometry*>(shape.get());
        if (!line || line->get_point_count() == 0)
            Geometry::throw_empty_geometry();
        const Geometry::Point_2D start = line->get_xy(0);
        Landmark_candidate candidate { b, std::make_shared<Geometry::Point>(start.x, start.y), level_at(b), 0.0, 0.0 };

        const std::vector<Landmark_match> found = search({ std::move(candidate) });
        const Landmark_match* nearest = nullptr;
        // The comparison is strict, so the first of several equally near landmarks stays.
        for (const Landmark_match& match : found)
            if (!nearest || match.distance < nearest->distance)
                nearest = &match;
        if (!nearest)
            continue;
        // Stays 0 when prepare() found no FROMAZIMUTH slot; the corner then depends on the bearing
        // alone.
        double heading = 0.0;
        if (from_azimuth_ != -1)
            data().at(from_azimuth_).double_value(b, heading);
        output.push_back(
            landmark_item(item->begin, *nearest, landmark_corner(heading - nearest->azimuth), guidance_kind));
        made = true;
    }
    return made;
}

} // namespace Vexa_runtimecore::Network_analyst
