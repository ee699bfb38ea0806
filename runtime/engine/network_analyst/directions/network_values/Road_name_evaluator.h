#pragma once

#include "network_analyst/directions/evaluation/Evaluator_observer.h"
#include "network_analyst/directions/network_values/Directions_name_generator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// NAME, ALT_NAME ... (full names), BASE_NAME and DIRECTION: one part of one
// name field of the generator's names for elements, the edges met after
// them and the junctions; the empty text where the name lacks the part.
class Road_name_evaluator : public Evaluator_observer
{
public:
    // The generator and the SID and EID evaluators outlive this one.
    Road_name_evaluator(std::string name, Directions_name_generator& generator, Recognition_data::Evaluator_base& sid,
        Recognition_data::Evaluator_base& eid, std::int32_t field, std::int32_t part);

    void string_value(std::int32_t i, std::string& out) override;
    void adjacent_string_value(std::int32_t i, std::int32_t j, std::string& out) override;
    void string_after(std::int32_t i, std::string& out) override;

private:
    const std::string& part_of(const Street_name& name) const;

    Directions_name_generator* generator_;
    Recognition_data::Evaluator_base* sid_;
    Recognition_data::Evaluator_base* eid_;
    std::int32_t field_;
    std::int32_t part_;
};

} // namespace Vexa_runtimecore::Network_analyst
