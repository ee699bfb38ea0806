#pragma once

// A leg whose element shapes and EIDs the test sets, answered through the
// fixed slots RECORDS_COUNT, EID and SHAPE as the geometry builder and the
// headings read them.

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"
#include "network_analyst/directions/evaluation/shape_leg.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace item_leg {

namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

using shape_leg::Points;
using shape_leg::polyline;

// RECORDS_COUNT, EID and SHAPE in one.
class Leg_values final : public Na::Recognition_data::Evaluator_base
{
public:
    Leg_values()
        : Evaluator_base("LEG", 0)
    { }

    void records_count(std::int32_t& out) override { out = static_cast<std::int32_t>(shapes.size()); }
    void int64_value(std::int32_t i, std::int64_t& out) override
    {
        check_index(i, eids.size());
        out = eids[static_cast<std::size_t>(i)];
    }
    void geometry_value(std::int32_t i, Geometry_handle& out) override
    {
        check_index(i, shapes.size());
        out = shapes[static_cast<std::size_t>(i)];
    }

    std::vector<std::int64_t> eids;
    std::vector<Geometry_handle> shapes;
};

// Element k runs along shapes[k]; an empty list of points is an element on
// no edge (EID -1, an empty shape).
struct Leg
{
    explicit Leg(const std::vector<Points>& shapes)
    {
        for (std::size_t k = 0; k < shapes.size(); ++k) {
            values.shapes.push_back(polyline(shapes[k]));
            values.eids.push_back(shapes[k].empty() ? -1 : static_cast<std::int64_t>(2 * k + 1));
        }
        list.assign(13, nullptr);
        list[0] = &values;
        list[9] = &values;
        list[12] = &values;
        data = std::make_unique<Na::Recognition_data>(list, std::vector<std::string> {}, std::vector<std::string> {});
    }

    Leg_values values;
    Na::Recognition_data::Evaluator_list list;
    std::unique_ptr<Na::Recognition_data> data;
};

// An item's begin and end, for tables of cases (items do not copy).
struct Span
{
    std::int32_t begin;
    double begin_offset;
    std::int32_t end;
    double end_offset;
};

inline Na::Recognized_item item(const Span& span)
{
    Na::Recognized_item made(1, 2);
    made.begin = { span.begin, span.begin_offset };
    made.end = { span.end, span.end_offset };
    return made;
}

inline Na::Recognized_item item(std::int32_t begin, double begin_offset, std::int32_t end, double end_offset)
{
    return item(Span { begin, begin_offset, end, end_offset });
}

} // namespace item_leg
