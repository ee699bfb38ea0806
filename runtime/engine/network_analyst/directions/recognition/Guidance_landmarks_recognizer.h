#pragma once

#include "network_analyst/directions/recognition/Landmarks_item_recognizer.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The corner a landmark stands at, from the heading of the route minus the
// bearing from the landmark to the maneuver: near left, far left, far right,
// near right by quarter; 0 for an angle that is no number.
std::int32_t landmark_corner(double angle);

// The landmark nearest the point where a turn, a run of one road class, a
// U-turn or a turning arc begins.
class Guidance_landmarks_recognizer : public Landmarks_item_recognizer
{
public:
    Guidance_landmarks_recognizer(Landmark_source source, std::string string_id);

    void prepare(Recognition_data& data) override;
    bool recognize(const Recognized_items& items, Recognized_items& output) override;
    void finish() override;

private:
    std::int32_t from_azimuth_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
