#pragma once

namespace Vexa_runtimecore::Geometry {

// Vincenty's direct problem from one start along one azimuth, with what
// does not depend on the distance worked out once: every position is the
// one geodesic_direct gives for the same arguments, bit for bit, at the
// cost of the σ iteration alone. A sphere (e2 below 2^-48) and a meridian
// or polar start go to their own routines. Angles in radians, distances in
// the unit of a; non-finite arguments give NaN positions.
class Geodesic_direct_line
{
public:
    Geodesic_direct_line(double a, double e2, double lon1, double lat1, double azimuth);

    // Either output may be null; with both null nothing is computed.
    void position(double distance, double* lon2, double* lat2) const;

private:
    enum class Kind { not_finite, sphere, meridian, general };

    Kind kind_;
    double a_;
    double e2_;
    double lon1_;
    double lat1_;
    double azimuth_; // as given: the sphere normalises it itself
    double alpha_ = 0.0; // normalised
    double f_ = 0.0;
    double cos_a1_ = 0.0;
    double sin_a1_ = 0.0;
    double sin_u1_ = 0.0;
    double cos_u1_ = 0.0;
    double sin_2sigma1_ = 0.0; // of twice σ1, σ1 the arc from the equator
    double cos_2sigma1_ = 0.0;
    double sin_alpha_ = 0.0;
    double sin2_alpha_ = 0.0;
    double big_b_ = 0.0;
    double b_a_ = 0.0; // b times Vincenty's A: distance over it is σ's start
    double c_ = 0.0;
    double l_factor_ = 0.0; // (1 - C) f sin α
};

} // namespace Vexa_runtimecore::Geometry
