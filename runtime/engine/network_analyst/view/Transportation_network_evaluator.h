#pragma once

#include "network_analyst/network/Attribute_value.h"
#include "network_analyst/view/Network_view_records.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// Computes an attribute's values for the elements its assignment covers, in
// place of the values stored in the index. Times are milliseconds; time
// direction 0 when the time is the moment of entering the element, 1 when it
// is the moment of leaving it.
class Transportation_network_evaluator
{
public:
    virtual ~Transportation_network_evaluator() = default;
    virtual bool is_time_aware() const = 0;
    virtual Attribute_value get_value(const Edge_range& range) = 0;
    virtual Attribute_value get_value(std::int64_t eid) = 0;
    virtual Attribute_value get_value_at_time(const Edge_range& range, std::int64_t time, std::int32_t direction) = 0;
    virtual Attribute_value get_value_at_time(std::int64_t eid, std::int64_t time, std::int32_t direction) = 0;
    virtual void set_parameter_value(const std::string& name, const Attribute_value& value) = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
