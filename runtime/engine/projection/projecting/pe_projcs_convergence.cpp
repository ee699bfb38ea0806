#include "projection/projecting/pe_projcs_convergence.h"

#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitudes.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// π/2·10^-5 of rectifying latitude: a fixed distance along the meridian, some
// 100 m, long enough that the rounding of coordinates of 10^7 m stays near
// 1e-11 radians in the angle.
constexpr double meridian_step = 1.5707963267948966e-5;
constexpr double near_pole = 1.570796169715264;

} // namespace

double pe_projcs_convergence_angle(pe_projcs* projcs, double longitude, double latitude)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double spheroid[2] = { 1.0, 0.0 };
    double u = 1.0;
    if (pe_object_is(projcs, PE_TYPE_PROJCS)) {
        pe_geogcs_ellipsoid(projcs->geogcs, spheroid);
        const double factor = pe_angunit_factor(pe_geogcs_angunit(projcs->geogcs));
        u = factor > 0.0 ? factor : 1.0;
    }
    const double e2 = spheroid[1];
    const double phi = std::fabs(latitude) * u;
    const bool at_pole = phi == PE_PI2 || std::fabs(phi - PE_PI2) <= ((phi + PE_PI2) * 0.5 + 1.0) * PE_EPS;
    double points[4] = { longitude, latitude, longitude, 0.0 };
    if (!at_pole) {
        // The step is centred on the point: a segment that starts there
        // leans by half its own turn, some 1e-8 radians at the edge of a
        // transverse Mercator zone. Close to a pole the step ends there.
        const double r = pe_rectifying_latitude_e2(e2, latitude * u);
        const double north = std::min(r + meridian_step / 2, PE_PI2);
        const double south = std::max(north - meridian_step, -PE_PI2);
        points[1] = pe_rectifying_latitude_inverse_e2(e2, south) / u;
        points[3] = pe_rectifying_latitude_inverse_e2(e2, south + meridian_step) / u;
    } else {
        pe_proj_properties* record = pe_projcs_properties(projcs, 0);
        if (record == nullptr)
            return nan;
        const bool north = latitude > 0.0;
        const unsigned pole = north ? record->flags & 0xfu : (record->flags >> 4) & 0xfu;
        const unsigned kind = pole & 3u;
        const unsigned shape = (pole >> 2) & 3u;
        const double value = record->value;
        pe_projcs_properties_free(record);
        if (kind == 0)
            return nan;
        if (kind == 2 && shape == 1)
            return 0.0;
        if (kind == 1 && shape >= 1) {
            if (shape == 1)
                longitude = value;
            const double close = pe_rectifying_latitude_inverse_e2(e2, north ? near_pole : -near_pole) / u;
            points[0] = points[2] = longitude;
            points[1] = north ? close : latitude;
            points[3] = north ? latitude : close;
        }
    }
    pe_projcs_forward_points(projcs, 2, points);
    return std::atan2(points[2] - points[0], points[3] - points[1]);
}
