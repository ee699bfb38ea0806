// The local tangent plane, the two-point equidistant, the near-side
// perspective and Laborde's oblique Mercator beside PROJ (test oracle only):
// random points, forward to 1 mm and inverse to 1e-9 degrees. The local
// plane is PROJ's geocentric and topocentric steps turned by the azimuth;
// its inverse, which PROJ cannot take without the dropped height, is held to
// the point projected. PROJ's tpeqd and nsper are spherical: they run on the
// sphere of the semi-major axis. The ellipsoidal near-side perspective is
// its own definition and is held to round trips in its own test.

#include "projection_fixture.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace pe_view_projections_oracle_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;

const std::string intl = "GEOGCS[\"GCS_Tananarive\",DATUM[\"D_Tananarive\",SPHEROID[\"International_1924\","
                         "6378388.0,297.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string web_sphere = "GEOGCS[\"S\",DATUM[\"D\",SPHEROID[\"S\",6378137.0,0.0]],PRIMEM[\"Greenwich\",0.0],"
                               "UNIT[\"Degree\",0.0174532925199433]]";

using P = std::vector<std::pair<std::string, double>>;

struct Case
{
    const char* label;
    const char* method;
    P parameters;
    std::string geogcs;
    std::string proj;
    double lon_c; // points are drawn within `reach` degrees of (lon_c, lat_c)
    double lat_c;
    double reach;
    // The azimuth and scale that turn PROJ's east and north into the plane
    // (the local tangent plane only).
    double azimuth = 0;
    double k0 = 1;
    bool inverse_to_input = false;
};

std::vector<Case> cases()
{
    return {
        { "local", "Local",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Scale_Factor", 0.9999 }, { "Azimuth", 30 },
                { "Longitude_Of_Center", -71 }, { "Latitude_Of_Center", 42 } },
            wgs84,
            "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=topocentric +ellps=WGS84 +lon_0=-71 +lat_0=42 "
            "+h_0=0",
            -71, 42, 60, 30, 0.9999, true },
        { "local south", "Local",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Scale_Factor", 1 }, { "Azimuth", -120 },
                { "Longitude_Of_Center", 150 }, { "Latitude_Of_Center", -33 } },
            wgs84,
            "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=topocentric +ellps=WGS84 +lon_0=150 "
            "+lat_0=-33 +h_0=0",
            150, -33, 70, -120, 1, true },
        { "tpeqd", "Two_Point_Equidistant",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Latitude_Of_1st_Point", 40 },
                { "Longitude_Of_1st_Point", -75 }, { "Latitude_Of_2nd_Point", 49 }, { "Longitude_Of_2nd_Point", 2 } },
            wgs84, "+proj=tpeqd +lat_1=40 +lon_1=-75 +lat_2=49 +lon_2=2 +R=6378137", -36, 45, 100 },
        { "tpeqd south", "Two_Point_Equidistant",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Latitude_Of_1st_Point", -34 },
                { "Longitude_Of_1st_Point", 151 }, { "Latitude_Of_2nd_Point", -33 }, { "Longitude_Of_2nd_Point", 18 } },
            web_sphere, "+proj=tpeqd +lat_1=-34 +lon_1=151 +lat_2=-33 +lon_2=18 +R=6378137", 85, -50, 100 },
        { "nsper", "Vertical_Near_Side_Perspective",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Longitude_Of_Center", 10 },
                { "Latitude_Of_Center", 45 }, { "Height", 35786000 } },
            web_sphere, "+proj=nsper +lat_0=45 +lon_0=10 +h=35786000 +R=6378137", 10, 45, 75 },
        { "nsper low", "Vertical_Near_Side_Perspective",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Longitude_Of_Center", -120 },
                { "Latitude_Of_Center", -60 }, { "Height", 500000 } },
            web_sphere, "+proj=nsper +lat_0=-60 +lon_0=-120 +h=500000 +R=6378137", -120, -60, 20 },
    };
}

struct Proj
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* pj = nullptr;
    explicit Proj(const std::string& definition) { pj = proj_create(context, definition.c_str()); }
    ~Proj()
    {
        proj_destroy(pj);
        proj_context_destroy(context);
    }
};

// A random point within `reach` degrees of the centre.
void draw(std::mt19937& random, const Case& c, double* lon, double* lat)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double d = std::acos(1 - unit(random) * (1 - std::cos(c.reach * degree)));
    const double az = 2 * pi * unit(random);
    const double lat_c = c.lat_c * degree;
    const double phi = std::asin(std::sin(lat_c) * std::cos(d) + std::cos(lat_c) * std::sin(d) * std::cos(az));
    const double dlon
        = std::atan2(std::sin(az) * std::sin(d) * std::cos(lat_c), std::cos(d) - std::sin(lat_c) * std::sin(phi));
    *lon = std::remainder(c.lon_c + dlon / degree, 360.0);
    *lat = phi / degree;
}

TEST(Pe_view_projections_oracle, methods_agree_with_proj_forward_and_inverse)
{
    for (const Case& c : cases()) {
        Projcs projcs = make(c.method, c.parameters, c.geogcs);
        ASSERT_NE(projcs, nullptr) << c.label;
        const Proj peer(c.proj);
        ASSERT_NE(peer.pj, nullptr) << c.label << ": " << c.proj;
        std::mt19937 random(1991);
        double worst_forward = 0.0;
        double worst_inverse = 0.0;
        const double ca = std::cos(c.azimuth * degree);
        const double sa = std::sin(c.azimuth * degree);
        for (int i = 0; i < 1000; ++i) {
            double lon_deg = 0;
            double lat_deg = 0;
            draw(random, c, &lon_deg, &lat_deg);
            std::vector<double> p { lon_deg, lat_deg };
            ASSERT_EQ(forward(projcs.get(), p), 1) << c.label << " " << lon_deg << " " << lat_deg;
            const PJ_COORD in = proj_coord(proj_torad(lon_deg), proj_torad(lat_deg), 0, 0);
            PJ_COORD out = proj_trans(peer.pj, PJ_FWD, in);
            if (c.inverse_to_input) {
                const double e = out.xyz.x;
                const double n = out.xyz.y;
                out.xy.x = c.k0 * (e * ca - n * sa);
                out.xy.y = c.k0 * (e * sa + n * ca);
            }
            worst_forward = std::fmax(worst_forward, std::hypot(p[0] - out.xy.x, p[1] - out.xy.y));
            std::vector<double> back { out.xy.x, out.xy.y };
            ASSERT_EQ(inverse(projcs.get(), back), 1) << c.label;
            PJ_COORD peer_back = in;
            if (!c.inverse_to_input)
                peer_back = proj_trans(peer.pj, PJ_INV, proj_coord(out.xy.x, out.xy.y, 0, 0));
            double dlon = std::fabs(back[0] - proj_todeg(peer_back.lp.lam));
            dlon = std::fmin(dlon, 360.0 - dlon);
            const bool at_pole = std::fabs(lat_deg) > 89.9999;
            worst_inverse = std::fmax(
                worst_inverse, std::fmax(at_pole ? 0.0 : dlon, std::fabs(back[1] - proj_todeg(peer_back.lp.phi))));
        }
        EXPECT_LT(worst_forward, 1e-3) << c.label;
        EXPECT_LT(worst_inverse, 1e-9) << c.label;
    }
}

// PROJ's labrd takes the same conformal sphere and cubic correction but
// truncates them in series, which part from the closed form with the sixth
// power of the distance (5 µm at 1°, 0.3 mm at 2°, 7 cm at 5°, 5 m at
// 10°): within 2° of the centre the two agree to 1 mm.
TEST(Pe_view_projections_oracle, laborde_stays_beside_the_peers_labrd)
{
    Projcs projcs = make("Laborde_Oblique_Mercator",
        P { { "False_Easting", 400000 }, { "False_Northing", 800000 }, { "Scale_Factor", 0.9995 }, { "Azimuth", 18.9 },
            { "Longitude_Of_Center", 46.43722916666667 }, { "Latitude_Of_Center", -18.9 } },
        intl);
    ASSERT_NE(projcs, nullptr);
    const Proj peer("+proj=labrd +ellps=intl +lon_0=46.43722916666667 +lat_0=-18.9 +azi=18.9 +k_0=0.9995 +x_0=400000 "
                    "+y_0=800000");
    ASSERT_NE(peer.pj, nullptr);
    const Case c { "labrd", "", {}, "", "", 46.43722916666667, -18.9, 2 };
    std::mt19937 random(7);
    double worst = 0.0;
    for (int i = 0; i < 1000; ++i) {
        double lon = 0;
        double lat = 0;
        draw(random, c, &lon, &lat);
        std::vector<double> p { lon, lat };
        ASSERT_EQ(forward(projcs.get(), p), 1);
        const PJ_COORD out = proj_trans(peer.pj, PJ_FWD, proj_coord(proj_torad(lon), proj_torad(lat), 0, 0));
        worst = std::fmax(worst, std::hypot(p[0] - out.xy.x, p[1] - out.xy.y));
    }
    EXPECT_LT(worst, 1e-3);
}

} // namespace pe_view_projections_oracle_test
