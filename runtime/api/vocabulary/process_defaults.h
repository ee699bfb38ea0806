#pragma once

// Process-wide starting values shared by the public classes: the identity
// manager's settings, the symbols' colour and the layer id counter.

#include <QColor>

namespace VexaRuntimeQt {

inline constexpr bool default_auto_cache_credentials = true;
inline constexpr int default_challenge_timeout_seconds = 60;

// Opaque black: the colour text, line and fill symbols start with, and the
// text symbol's colour while its engine symbol holds none.
QColor default_symbol_color();

// The id of a new layer: 0 for the first of the process, one more for each
// after it, never handed out twice. Safe from any thread.
int next_layer_id();

} // namespace VexaRuntimeQt
