#pragma once

namespace Vexa_runtimecore {

// Process-wide set-up of the engine: each area's initialize_<area>() in layer
// order. Idempotent and thread-safe; the runtime plugin calls it once at load,
// tests where they need it.
void engine_init();

} // namespace Vexa_runtimecore
