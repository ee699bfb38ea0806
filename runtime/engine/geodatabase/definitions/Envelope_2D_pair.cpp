/*
 * Compares two map extents from the cheapest test on, reaching the second envelopes just when the
 * counts match and differ from 1.
 */
#include "geodatabase/definitions/Envelope_2D_pair.h"

namespace Vexa_runtimecore::Geodatabase {

bool envelope_pair_equals(const Envelope_2D_pair& a, const Envelope_2D_pair& b)
{
    if (a.count != b.count)
        return false;
    if (!a.first.equals(b.first))
        return false;
    return a.count == 1 || a.second.equals(b.second);
}

} // namespace Vexa_runtimecore::Geodatabase
