#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Envelope_pair_intersector;
class Multi_path_impl;

// Intersectors over two multipaths (a red, b blue) offering only elements
// whose envelopes meet both geometries' envelopes grown by the tolerance;
// none when either side offers nothing.

// Segments, closing ones included; elements are start vertices.
std::unique_ptr<Envelope_pair_intersector> create_segment_pair_intersector(
    const Multi_path_impl& a, double tolerance, const Multi_path_impl& b);
// Paths; elements are path indices. A polygon side asked for exterior rings
// offers only its rings of positive (clockwise) area.
std::unique_ptr<Envelope_pair_intersector> create_path_pair_intersector(const Multi_path_impl& a,
    const Multi_path_impl& b, bool exterior_rings_of_a, bool exterior_rings_of_b, double tolerance);

} // namespace Vexa_runtimecore::Geometry
