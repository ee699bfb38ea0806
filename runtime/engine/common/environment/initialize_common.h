#pragma once

namespace Vexa_runtimecore::Common {

// Set-up of the common layer, run once by engine_init() before the first
// engine thread.
void initialize_common();

} // namespace Vexa_runtimecore::Common
