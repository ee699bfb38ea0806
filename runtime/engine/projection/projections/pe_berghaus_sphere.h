#pragma once

#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_elliptic_integrals.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"

// The sphere the Berghaus star works on: the spheroid itself, or on an
// ellipsoid the rectifying sphere, so that distances from a polar aspect's
// pole along meridians are true meridian arcs.
class Pe_berghaus_sphere
{
public:
    explicit Pe_berghaus_sphere(const double* spheroid)
        : e2_(spheroid[1])
        , sphere_(pe_is_sphere(spheroid[1]))
    {
        radius_ = sphere_ ? spheroid[0] : spheroid[0] * pe_ellint_e_complete(e2_) / PE_PI2;
        if (!sphere_)
            pe_rectifying_series(series_, 0, e2_);
    }
    double radius() const { return radius_; }
    double to_sphere(double lat) const { return sphere_ ? lat : pe_rectifying_latitude(e2_, lat, series_); }
    double from_sphere(double psi) const { return sphere_ ? psi : pe_rectifying_latitude_inverse(e2_, psi, series_); }

private:
    double e2_;
    bool sphere_;
    double radius_ = 0.0;
    double series_[PE_RECTIFYING_BLOCK_SIZE] = {};
};
