#pragma once

namespace Vexa_runtimecore::Cim_rasterizer {

// Registers the envelope measure that vector markers ask for their extent.
// Idempotent; called by engine_init.
void initialize_cim_rasterizer();

} // namespace Vexa_runtimecore::Cim_rasterizer
