// The model's effects and placements turned into cursors through the carto
// operator factory: declared with the model classes, defined here beside the
// factory and the cursor classes, which stand above the model.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/operators/Carto_operator_factory.h"
#include "cim_rasterizer/operators/Empty_text_transfo_cursor.h"
#include "cim_rasterizer/operators/Empty_transfo_cursor.h"
#include "cim_rasterizer/operators/Geometric_effect_operator.h"
#include "cim_rasterizer/operators/Marker_placement_operator.h"
#include "cim_rasterizer/operators/Operator_text_on_area.h"
#include "cim_rasterizer/operators/Operator_text_on_line.h"
#include "cim_rasterizer/operators/Operator_text_on_point.h"

#include "geometry/model/Simple_geometry_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// One row of the lookup in Geometric_effect::apply: `kind` is compared with the effect's type and
// `code` goes to the operator factory.
struct Effect_operator_row
{
    int kind;
    int code;
};

// The effect kinds that have an operator, and its code.
constexpr Effect_operator_row effect_operator_rows[] = {
    { Geometric_effect::add_control_points, 1 },
    { Geometric_effect::arrow, 2 },
    { Geometric_effect::cut_curve, 4 },
    { Geometric_effect::dashes, 5 },
    { Geometric_effect::jog, 9 },
    { Geometric_effect::offset, 11 },
    { Geometric_effect::reverse, 15 },
    { Geometric_effect::rotate, 16 },
    { Geometric_effect::tapered_polygon, 21 },
    { Geometric_effect::wave, 22 },
};

} // namespace

// Wraps `input` in the cursor of the operator listed for this effect's kind. The new cursor takes
// over `input`, so chained calls nest.
std::shared_ptr<Geometry::Geometry_cursor> Geometric_effect::apply(
    std::shared_ptr<Geometry::Geometry_cursor> input, double length_factor) const
{
    for (const auto& row : effect_operator_rows)
        if (row.kind == type) {
            const auto op = Carto_operator_factory::instance()->get_operator(row.code);
            // The cast is unchecked, so each code in the table has to belong to a
            // Geometric_effect_operator.
            return static_cast<const Geometric_effect_operator&>(*op).create_cursor(
                std::move(input), *this, length_factor);
        }
    // A kind without a row drops out of the chain: its input passes on unchanged.
    return input;
}

std::shared_ptr<Transformation_cursor> Marker_placement::create_cursor(
    std::shared_ptr<Geometry::Geometry> geometry, double length_factor) const
{
    // Kinds outside the range get an empty cursor object rather than null. The test relies on the
    // enumerators' order, so a new placement kind has to lie between these two and have an
    // operator under the same code.
    if (type < along_line_same_size || type > polygon_center)
        return std::make_shared<Empty_transfo_cursor>();
    // Placement kinds and their operators share their codes.
    const auto op = Carto_operator_factory::instance()->get_operator(type);
    return static_cast<const Marker_placement_operator&>(*op).create_cursor(
        std::make_shared<Geometry::Simple_geometry_cursor>(std::move(geometry)), *this, length_factor);
}

std::shared_ptr<Text_transformation_cursor> Text_placement::create_cursor(
    std::shared_ptr<Geometry::Geometry> geometry, const Geometry::Envelope_2D& reference_box) const
{
    if (type < point || type > area)
        return std::make_shared<Empty_text_transfo_cursor>();
    // The kind doubles as the operator code here too, so renumbering the enumerators would select
    // other operators.
    const auto op = Carto_operator_factory::instance()->get_operator(type);
    switch (type) {
    case point:
        return static_cast<const Operator_text_on_point&>(*op).create_cursor(geometry, *this, reference_box);
    case line:
        return static_cast<const Operator_text_on_line&>(*op).create_cursor(geometry, *this, reference_box);
    // Takes whatever passed the range check and is neither point nor line. The area operator is
    // the one that gets no reference box.
    default:
        return static_cast<const Operator_text_on_area&>(*op).create_cursor(geometry, *this);
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
