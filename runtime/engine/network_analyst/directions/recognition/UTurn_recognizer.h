#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The route comes back on the road it came from: directly (form A),
// through a ramp, a roundabout or a short connection (form B), or onto the
// opposite carriageway (form C). No U-turn begins within the previous one.
class UTurn_recognizer : public Maneuver_recognizer
{
public:
    // The thresholds are in network length units.
    UTurn_recognizer(
        std::uint32_t key, double connection_threshold, std::string fact_name, double roundabout_threshold);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;

private:
    enum class Kind { ramp, roundabout, connection };

    bool direct(std::int32_t i, Recognition_data& data) const;
    bool through(std::int32_t i, Recognition_data& data, std::int32_t& target) const;
    bool opposite_carriageway(std::int32_t i, Recognition_data& data) const;
    bool enters(Kind kind, std::int32_t i, std::int32_t end, Recognition_data& data) const;
    bool branch_continues(std::int32_t i, Recognition_data& data) const;
    std::int32_t run_end(Kind kind, std::int32_t i, Recognition_data& data) const;

    std::string base_name(std::int32_t x, Recognition_data& data) const;
    bool same_name(std::int32_t x, std::int32_t y, Recognition_data& data) const;
    bool unnamed(std::int32_t x, Recognition_data& data) const;
    // The heading change over element k: its turn, then its curve.
    double accumulate(double angle, std::int32_t k, Recognition_data& data) const;
    double reversal(std::int32_t first_azimuth, std::int32_t second_azimuth, std::int32_t x, std::int32_t y,
        Recognition_data& data) const;

    double connection_threshold_;
    std::string fact_name_;
    double roundabout_threshold_;
    std::int32_t fact_ = -1;
    std::int32_t road_group_ = -1;
    std::int32_t adjacencies_ = -1;
    std::int32_t base_name_ = -1;
    std::int32_t from_valency_ = -1;
    std::int32_t curve_angle_ = -1;
    std::int32_t from_azimuth_ = -1;
    std::int32_t to_azimuth_ = -1;
    std::int32_t oneway_ = -1;
    std::int32_t turn_angle_ = -1;
    bool span_active_ = false;
    Route_position span_begin_ { -1, 0.0 };
    Route_position span_end_ { -1, 0.0 };
};

} // namespace Vexa_runtimecore::Network_analyst
