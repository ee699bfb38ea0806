/*
 * Builds the process-wide table from type codes to operators and looks operators up in it. The
 * constructor makes one object of each operator class and files it through add, which takes the
 * code from the object itself. After that the table is only read, so the operators handed out by
 * get_operator are shared between callers.
 */
#include "cim_rasterizer/operators/Carto_operator_factory.h"

#include "cim_rasterizer/operators/Carto_operator.h"
#include "cim_rasterizer/operators/Operator_add_ctrl_pts.h"
#include "cim_rasterizer/operators/Operator_along_line.h"
#include "cim_rasterizer/operators/Operator_arrow.h"
#include "cim_rasterizer/operators/Operator_at_extremities.h"
#include "cim_rasterizer/operators/Operator_cut_curve.h"
#include "cim_rasterizer/operators/Operator_dash.h"
#include "cim_rasterizer/operators/Operator_decorations.h"
#include "cim_rasterizer/operators/Operator_inside_polygon.h"
#include "cim_rasterizer/operators/Operator_jog.h"
#include "cim_rasterizer/operators/Operator_offset_curve.h"
#include "cim_rasterizer/operators/Operator_on_line.h"
#include "cim_rasterizer/operators/Operator_on_point.h"
#include "cim_rasterizer/operators/Operator_on_vertices.h"
#include "cim_rasterizer/operators/Operator_polygon_center.h"
#include "cim_rasterizer/operators/Operator_reverse.h"
#include "cim_rasterizer/operators/Operator_rotate.h"
#include "cim_rasterizer/operators/Operator_tapered_polygon.h"
#include "cim_rasterizer/operators/Operator_text_on_area.h"
#include "cim_rasterizer/operators/Operator_text_on_line.h"
#include "cim_rasterizer/operators/Operator_text_on_point.h"
#include "cim_rasterizer/operators/Operator_wave.h"

#include <stdexcept>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

// The order of these lines has no effect, because the key comes from the operator: Operator_arrow
// lands under 2 and Operator_along_line under 100 wherever they stand. A new operator class needs
// a line here, or asking for its code throws.
Carto_operator_factory::Carto_operator_factory()
{
    add(std::make_shared<Operator_add_ctrl_pts>());
    add(std::make_shared<Operator_arrow>());
    add(std::make_shared<Operator_cut_curve>());
    add(std::make_shared<Operator_dash>());
    add(std::make_shared<Operator_jog>());
    add(std::make_shared<Operator_offset_curve>());
    add(std::make_shared<Operator_reverse>());
    add(std::make_shared<Operator_rotate>());
    add(std::make_shared<Operator_tapered_polygon>());
    add(std::make_shared<Operator_wave>());
    add(std::make_shared<Operator_along_line>());
    add(std::make_shared<Operator_at_extremities>());
    add(std::make_shared<Operator_decorations>());
    add(std::make_shared<Operator_inside_polygon>());
    add(std::make_shared<Operator_on_line>());
    add(std::make_shared<Operator_on_point>());
    add(std::make_shared<Operator_on_vertices>());
    add(std::make_shared<Operator_polygon_center>());
    add(std::make_shared<Operator_text_on_point>());
    add(std::make_shared<Operator_text_on_line>());
    add(std::make_shared<Operator_text_on_area>());
}

void Carto_operator_factory::add(std::shared_ptr<Carto_operator> op)
{
    // The code is read while op is sure to own the operator; emplace may take the pointer even
    // when it inserts nothing.
    const std::int32_t code = op->get_type();
    // On a duplicate code emplace keeps the first entry and drops the new one, so without this
    // check the second operator would vanish silently. The exception leaves the constructor and
    // instance(), and the next call to instance() tries again.
    if (!operators_.emplace(code, std::move(op)).second)
        throw std::logic_error("carto operator registered twice");
}

std::shared_ptr<Carto_operator> Carto_operator_factory::get_operator(std::int32_t type) const
{
    // A lookup with find never inserts, which keeps the table unchanged for threads reading at the
    // same time.
    const auto found = operators_.find(type);
    if (found == operators_.end())
        throw std::invalid_argument("unsupported carto operator");
    return found->second;
}

// Made by the first request from any thread, which the language makes the
// others wait for. Never destroyed: a drawing thread that still asks while
// the process exits finds it.
std::shared_ptr<Carto_operator_factory> Carto_operator_factory::instance()
{
    // The private constructor rules out std::make_shared. The static is a reference and so has no
    // destructor to run at exit; the shared_ptr on the heap holds its own count, so callers
    // dropping their copies cannot free the factory.
    static const std::shared_ptr<Carto_operator_factory>& factory
        = *new std::shared_ptr<Carto_operator_factory>(new Carto_operator_factory);
    return factory;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
