#pragma once

#include "geometry/base/Envelope_2D.h"

#include <atomic>

namespace Vexa_runtimecore::Geometry {

// A copy of an implementation's cached xy envelope kept on the public
// handle that owns it, so that a relation that two envelopes decide reads
// the handles alone and not the implementations behind them (for small
// geometries scattered in memory, one cache miss less each). The
// implementation fills it when it caches a finite envelope of a non-empty
// geometry and clears it on every change; `current` is stored last with
// release, so a reader that loads it true with acquire reads a whole
// envelope. Edits exclude readers, as for the implementation itself.
struct Envelope_mirror
{
    std::atomic<bool> current { false };
    Envelope_2D xy;
};

} // namespace Vexa_runtimecore::Geometry
