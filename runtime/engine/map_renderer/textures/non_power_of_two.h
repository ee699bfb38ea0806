#pragma once

namespace Vexa_runtimecore::Map_renderer {

// Whether textures of any size may be sampled with repeat: set once by the
// drawing resources' owner from the graphics API; clear until then. While it
// is clear, atlases made for one repeating image are resampled to powers of
// two.
void set_non_power_of_two_supported(bool supported);
bool non_power_of_two_supported();

} // namespace Vexa_runtimecore::Map_renderer
