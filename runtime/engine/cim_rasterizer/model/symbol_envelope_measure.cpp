/*
 * Lets the model measure a symbol through a function registered from elsewhere, held in one atomic
 * pointer.
 */
#include "cim_rasterizer/model/symbol_envelope_measure.h"

#include <atomic>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

std::atomic<Symbol_envelope_measure>& registered_measure()
{
    static std::atomic<Symbol_envelope_measure> measure { nullptr };
    return measure;
}

} // namespace

void set_symbol_envelope_measure(Symbol_envelope_measure measure)
{
    registered_measure().store(measure);
}

Geometry::Envelope_2D measure_symbol_envelope(const Symbol& symbol, const Geometry::Geometry& geometry)
{
    // Loaded once, so the null test and the call use the same function; with none registered the
    // result is a default envelope.
    const auto measure = registered_measure().load();
    return measure ? measure(symbol, geometry) : Geometry::Envelope_2D {};
}

} // namespace Vexa_runtimecore::Cim_rasterizer
