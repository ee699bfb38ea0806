#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The restrictions the route violates, each reported once where it
// begins: on the element, at the junction before it, or at its turn.
class Restriction_recognizer : public Maneuver_recognizer
{
public:
    explicit Restriction_recognizer(std::uint32_t key);

    bool prepare(Recognition_data& data) override;
    bool recognize(std::int32_t i, Recognition_data& data, Recognized_items& items) override;
    void finish() override;

private:
    std::int32_t restrictions_ = -1;
    std::vector<std::string> in_force_;
};

} // namespace Vexa_runtimecore::Network_analyst
