/*
 * Finds stretches of consecutive elements that share one elevation class and turns each into a
 * single recognized item. prepare() looks up the slots that recognize() and set_angles() read, so
 * it has to succeed first. recognize() is then asked about an element i, and last_run_end_ carries
 * the end of the reported run from one call to the next until finish() or prepare() clears it.
 */
#include "network_analyst/directions/recognition/Elevation_recognizer.h"

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/recognition/item_properties.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t elevation_item = 11;
constexpr std::int32_t course_up = 1;
constexpr std::int32_t course_down = 2;

constexpr auto turning_arc = static_cast<std::int32_t>(Road_class::vexaRCTurningArc);
constexpr auto stairs = static_cast<std::int32_t>(Road_class::vexaRCStairs);
constexpr auto elevator = static_cast<std::int32_t>(Road_class::vexaRCElevator);
constexpr auto pedestrian_ramp = static_cast<std::int32_t>(Road_class::vexaRCPedestrianRamp);

// Stairs 30, escalator 29, elevator 28, pedestrian ramp 27.
std::int32_t elevation_maneuver(std::int32_t run_class)
{
    // Holds only while the four classes are consecutive enumerators in this order: a pedestrian
    // ramp is three past stairs, and 30 - 3 gives 27.
    return 30 - (run_class - stairs);
}

} // namespace

Elevation_recognizer::Elevation_recognizer(std::uint32_t key)
    : Maneuver_recognizer(key, 4)
{ }

bool Elevation_recognizer::prepare(Recognition_data& data)
{
    road_group_ = data.index_of("ROADGROUP");
    delta_z_ = data.index_of("DELTA_Z");
    from_azimuth_ = data.index_of("FROMAZIMUTH");
    to_azimuth_ = data.index_of("TOAZIMUTH");
    last_run_end_ = -1;
    const bool ready = road_group_ >= 0 && delta_z_ >= 0 && from_azimuth_ >= 0 && to_azimuth_ >= 0;
    return ready && Maneuver_recognizer::prepare(data);
}

bool Elevation_recognizer::recognize(std::int32_t i, Recognition_data& data, Recognized_items& items)
{
    // Once a run over elements 4 to 6 is reported, calls for 5 and 6 stop here, so its remainder
    // is not reported again.
    if (last_run_end_ != -1 && last_run_end_ >= i)
        return false;
    std::int32_t run_class = -1;
    std::int32_t last = -1;
    // A leading arc is stepped over, as its class would end the run at once. An arc with no such
    // element after it leaves last at -1 and yields no item.
    for (std::int32_t k = integer_at(road_group_, i, data) == turning_arc ? i + 1 : i; k < element_count(); ++k) {
        const std::int32_t c = integer_at(road_group_, k, data);
        if (c < stairs || c > pedestrian_ramp || (run_class >= 0 && c != run_class))
            break;
        run_class = c;
        last = k;
    }
    if (last < 0) {
        last_run_end_ = -1;
        return false;
    }
    auto item = make_item(10, { i, 0.0 }, { last, 0.0 });
    item->set_int(Item_property::category, category());
    item->set_int(Item_property::road_element, i);
    item->set_int(Item_property::road_class, run_class);
    item->set_int(Item_property::destination_element, last);
    item->set_int(elevation_item, 1);
    double climb = 0.0;
    // Starts at i, so the height change of a leading arc counts too.
    for (std::int32_t k = i; k <= last; ++k)
        climb += double_at(delta_z_, k, data);
    // A net climb of exactly zero leaves the course unset.
    if (climb != 0.0)
        item->set_int(Item_property::elevation_course, climb > 0 ? course_up : course_down);
    item->maneuver_type = elevation_maneuver(run_class);
    set_angles(*item, i, run_class, data);
    last_run_end_ = last;
    items.push_back(std::move(item));
    return true;
}

// The turn into the run's first element; none for a run that starts the
// leg or an elevator entered straight.
void Elevation_recognizer::set_angles(
    Recognized_item& item, std::int32_t i, std::int32_t run_class, Recognition_data& data) const
{
    const bool arc = integer_at(road_group_, i, data) == turning_arc;
    const std::int32_t e = arc ? i + 1 : i;
    if (i <= 0 || e >= element_count() || (!arc && run_class == elevator))
        return;
    // The turn runs from the end of element i - 1 to the start of e, past any arc; the i <= 0 test
    // above keeps i - 1 in range.
    item.turn_angle = normalized_positive(double_at(from_azimuth_, e, data) - double_at(to_azimuth_, i - 1, data));
    item.from_azimuth = double_at(from_azimuth_, i, data);
}

void Elevation_recognizer::finish()
{
    last_run_end_ = -1;
    Maneuver_recognizer::finish();
}

} // namespace Vexa_runtimecore::Network_analyst
