#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"

#include "cim_rasterizer/drawing/Env_draw_helper.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/symbol_envelope_measure.h"
#include "geometry/model/Geometry.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// The model hands over plain references: the symbol's self reference gives
// the shared holder drawing needs (none for a symbol outside a shared
// pointer, which measures as empty), and the geometry is drawn as a copy.
Geometry::Envelope_2D measure_by_dry_run(const Symbol& symbol, const Geometry::Geometry& geometry)
{
    const auto held = std::const_pointer_cast<Symbol>(symbol.weak_from_this().lock());
    if (!held)
        return {};
    return query_symbol_envelope(held, std::shared_ptr<Geometry::Geometry>(geometry.clone()));
}

} // namespace

void initialize_cim_rasterizer()
{
    set_symbol_envelope_measure(&measure_by_dry_run);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
