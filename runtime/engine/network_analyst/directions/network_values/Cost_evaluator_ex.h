#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"
#include "network_analyst/network/Network_definition_records.h"
#include "network_analyst/records/Route_stop.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// LENGTH and TIME: a cost attribute's values per element, its junction and
// the stops, time attributes in seconds (minutes and hours converted; other
// units as they are). Bound to no attribute (index -1) every value is 0.
class Cost_evaluator_ex : public Traversal_result_access_evaluator
{
public:
    Cost_evaluator_ex(std::string name, std::int32_t attribute, Geodatabase::Evaluated_network_attribute description);

    void prime(const Evaluation_context& context) override;
    // The element's edge cost; "Invalid cost attribute name." when the
    // traversal does not carry the attribute.
    void double_value(std::int32_t i, double& out) override;
    // The view's cost of the edge met after element i, not converted.
    void adjacent_double_value(std::int32_t i, std::int32_t j, double& out) override;
    void double_after(std::int32_t i, double& out) override;
    // The value the stop holds under the attribute's name, 0 when none.
    void stop_double_value(std::int32_t k, double& out) override;
    // The runtime error "Not supported.".
    void stop_int64_value(std::int32_t k, std::int64_t& out) override;

    std::int32_t attribute() const noexcept { return attribute_; }

private:
    double converted(double value) const;
    std::size_t cost_index() const;

    std::int32_t attribute_;
    Geodatabase::Evaluated_network_attribute description_;
    std::vector<Route_stop> stops_;
};

} // namespace Vexa_runtimecore::Network_analyst
