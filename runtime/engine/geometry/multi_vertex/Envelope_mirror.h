#pragma once

#include "geometry/base/Envelope_2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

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
    // The largest magnitude of the envelope's coordinates, rounded up to a
    // float (in the padding beside the flag, so the copy costs no room): a
    // bound on the tolerance of any pair this envelope takes part in, which
    // most pairs a relation sees are decided by without computing the
    // tolerance itself.
    float reach = 0.0f;
    Envelope_2D xy;

    void set(const Envelope_2D& envelope)
    {
        xy = envelope;
        const double most = std::max(std::max(std::fabs(envelope.xmin), std::fabs(envelope.xmax)),
            std::max(std::fabs(envelope.ymin), std::fabs(envelope.ymax)));
        float rounded = float(most);
        if (double(rounded) < most)
            rounded = std::nextafter(rounded, std::numeric_limits<float>::infinity());
        reach = rounded;
    }
};

} // namespace Vexa_runtimecore::Geometry
