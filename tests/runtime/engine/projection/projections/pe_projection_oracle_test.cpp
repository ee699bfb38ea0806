// The projection methods beside PROJ (test oracle only, never linked into the
// engine): random points per method and parameter set, forward to 1 mm and
// inverse to 1e-9 degrees, within the series limits of the transverse
// Mercator; Ney's modified conic beside its closed form.

#include "projection_fixture.h"

#include "projection/lists/pe_lists.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace pe_projection_oracle_test {

using namespace projection_fixture;

// Sets the engine beside PROJ on 1000 random points for each row of a table, and checks Ney's
// conic against formulas written out here. A row pairs a method, its parameters and a geographic
// system with a PROJ definition and a box to draw points from; the test builds both projections
// from it. Both forwards take the same point, then both inverses take PROJ's projected point, so
// an error of the engine's forward cannot hide or add to one of its inverse. The worst differences
// are kept per row, and the inverse bound depends on the row's label, method and definition.
constexpr double pi = 3.141592653589793;

// The semi-major axis and the inverse flattening must describe the ellipsoid that the row's PROJ
// string names with +ellps. If the two disagreed, the comparison would measure the difference
// between ellipsoids instead of that between projections.
const std::string grs80 = "GEOGCS[\"GCS_North_American_1983\",DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\","
                          "6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string airy = "GEOGCS[\"GCS_OSGB_1936\",DATUM[\"D_OSGB_1936\",SPHEROID[\"Airy_1830\",6377563.396,"
                         "299.3249646]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string bessel = "GEOGCS[\"GCS_Amersfoort\",DATUM[\"D_Amersfoort\",SPHEROID[\"Bessel_1841\",6377397.155,"
                           "299.1528128]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string intl = "GEOGCS[\"GCS_New_Zealand_1949\",DATUM[\"D_New_Zealand_1949\",SPHEROID[\"International_1924\","
                         "6378388.0,297.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
// An inverse flattening of 0 stands for a sphere and goes with +R=6378137 on the PROJ side. The
// test also compares a row's system with this very string to tell spherical rows from ellipsoidal
// ones, so a second spelling of the same sphere would be given the looser ellipsoidal bounds.
const std::string web_sphere = "GEOGCS[\"S\",DATUM[\"D\",SPHEROID[\"S\",6378137.0,0.0]],PRIMEM[\"Greenwich\",0.0],"
                               "UNIT[\"Degree\",0.0174532925199433]]";

// One comparison: the engine's side in method, parameters and geogcs, PROJ's side in proj, and the
// box in degrees that the points are drawn from.
struct Case
{
    // Printed when a check fails, but also compared by the test: "bonne south", "col_urban" and
    // "igh" select special treatment, so renaming one of these rows changes how it is judged.
    const char* label;
    const char* method;
    // Parameters by name, with angles in degrees and lengths in metres. A row may leave some out:
    // "lcc 1sp" gives one standard parallel and its PROJ string has no +lat_2, and "col_urban"
    // gives no scale factor.
    std::vector<std::pair<std::string, double>> parameters;
    std::string geogcs;
    // A plain pointer that owns nothing, so the text must outlive the row. Literals do; the
    // definitions put together at run time are kept in a static vector for this reason. The test
    // also searches this text for names such as tmerc and +proj=cea to choose a bound.
    const char* proj;
    // The box may run past ±180°, since it is laid around the central meridian: −200 to 160 is the
    // full turn around −20. Both sides have to bring such longitudes into range themselves.
    double lon_min;
    double lon_max;
    double lat_min;
    double lat_max;
};

using P = std::vector<std::pair<std::string, double>>;

// Builds the table in two parts: rows written out in full, then the world maps, which share one
// set of parameters and one box and differ only in their names.
std::vector<Case> cases()
{
    // The boxes keep to where a projection is finite and both sides are accurate. Mercator stops
    // at 85° because y grows without limit towards the poles, the zone "utm 32" spans 6° either
    // side of 9° east, and conics leave out the pole where their parallels run off to infinity.
    // "webmerc" and "eqc" give the engine the WGS84 ellipsoid but PROJ a sphere of radius 6378137,
    // so they also show that these two methods use the semi-major axis and ignore the flattening.
    std::vector<Case> all {
        { "merc", "Mercator",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -20 },
                { "Standard_Parallel_1", 0 } },
            wgs84, "+proj=merc +lon_0=-20 +ellps=WGS84", -200, 160, -85, 85 },
        { "merc lat_ts", "Mercator",
            P { { "False_Easting", 1000 }, { "False_Northing", 2000 }, { "Central_Meridian", 110 },
                { "Standard_Parallel_1", -41 } },
            grs80, "+proj=merc +lon_0=110 +lat_ts=-41 +x_0=1000 +y_0=2000 +ellps=GRS80", -70, 290, -80, 80 },
        { "webmerc", "Mercator_Auxiliary_Sphere",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                { "Standard_Parallel_1", 0 }, { "Auxiliary_Sphere_Type", 0 } },
            wgs84, "+proj=merc +a=6378137 +b=6378137", -180, 180, -85, 85 },
        { "utm 32", "Transverse_Mercator",
            P { { "False_Easting", 500000 }, { "False_Northing", 0 }, { "Central_Meridian", 9 },
                { "Scale_Factor", 0.9996 }, { "Latitude_Of_Origin", 0 } },
            wgs84, "+proj=tmerc +lon_0=9 +k_0=0.9996 +x_0=500000 +ellps=WGS84 +algo=poder_engsager", 3, 15, -84, 84 },
        { "british grid", "Gauss_Kruger",
            P { { "False_Easting", 400000 }, { "False_Northing", -100000 }, { "Central_Meridian", -2 },
                { "Scale_Factor", 0.9996012717 }, { "Latitude_Of_Origin", 49 } },
            airy,
            "+proj=tmerc +lat_0=49 +lon_0=-2 +k_0=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy "
            "+algo=poder_engsager",
            -8, 4, 40, 62 },
        { "tmerc sphere", "Transverse_Mercator",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 30 }, { "Scale_Factor", 1 },
                { "Latitude_Of_Origin", 10 } },
            web_sphere, "+proj=tmerc +lat_0=10 +lon_0=30 +R=6378137", -30, 90, -80, 80 },
        { "stere oblique", "Stereographic",
            P { { "False_Easting", 155000 }, { "False_Northing", 463000 }, { "Central_Meridian", 5.38763888888889 },
                { "Scale_Factor", 0.9999079 }, { "Latitude_Of_Origin", 52.15616055555555 } },
            bessel,
            "+proj=stere +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k_0=0.9999079 +x_0=155000 +y_0=463000 "
            "+ellps=bessel",
            -30, 40, 10, 89 },
        { "stere equatorial", "Stereographic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 }, { "Scale_Factor", 1 },
                { "Latitude_Of_Origin", 0 } },
            wgs84, "+proj=stere +lat_0=0 +lon_0=0 +ellps=WGS84", -80, 80, -80, 80 },
        { "ups north", "Stereographic",
            P { { "False_Easting", 2000000 }, { "False_Northing", 2000000 }, { "Central_Meridian", 0 },
                { "Scale_Factor", 0.994 }, { "Latitude_Of_Origin", 90 } },
            wgs84, "+proj=stere +lat_0=90 +lon_0=0 +k_0=0.994 +x_0=2000000 +y_0=2000000 +ellps=WGS84", -180, 180, 60,
            90 },
        { "polar lat_ts", "Stereographic_South_Pole",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                { "Standard_Parallel_1", -71 } },
            wgs84, "+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=0 +ellps=WGS84", -180, 180, -90, -50 },
        { "stere sphere", "Stereographic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -40 }, { "Scale_Factor", 1 },
                { "Latitude_Of_Origin", -35 } },
            web_sphere, "+proj=stere +lat_0=-35 +lon_0=-40 +R=6378137", -120, 40, -89, 40 },
        { "lcc 2sp", "Lambert_Conformal_Conic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -96 },
                { "Standard_Parallel_1", 33 }, { "Standard_Parallel_2", 45 }, { "Latitude_Of_Origin", 23 } },
            grs80, "+proj=lcc +lat_1=33 +lat_2=45 +lat_0=23 +lon_0=-96 +ellps=GRS80", -180, 0, -20, 89 },
        { "lcc 1sp", "Lambert_Conformal_Conic",
            P { { "False_Easting", 600000 }, { "False_Northing", 200000 }, { "Central_Meridian", 3 },
                { "Standard_Parallel_1", 46.8 }, { "Scale_Factor", 0.99987742 }, { "Latitude_Of_Origin", 46.8 } },
            grs80, "+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=3 +k_0=0.99987742 +x_0=600000 +y_0=200000 +ellps=GRS80",
            -30, 40, 20, 80 },
        { "lcc south", "Lambert_Conformal_Conic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 135 },
                { "Standard_Parallel_1", -18 }, { "Standard_Parallel_2", -36 }, { "Latitude_Of_Origin", 0 } },
            grs80, "+proj=lcc +lat_1=-18 +lat_2=-36 +lat_0=0 +lon_0=135 +ellps=GRS80", 60, 210, -89, 20 },
        { "cass", "Cassini",
            P { { "False_Easting", 40000 }, { "False_Northing", -30000 }, { "Central_Meridian", 10 },
                { "Scale_Factor", 1 }, { "Latitude_Of_Origin", 45 } },
            wgs84, "+proj=cass +lat_0=45 +lon_0=10 +x_0=40000 +y_0=-30000 +ellps=WGS84", 7, 13, 20, 75 },
        { "cass sphere", "Cassini",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -60 }, { "Scale_Factor", 1 },
                { "Latitude_Of_Origin", -10 } },
            web_sphere, "+proj=cass +lat_0=-10 +lon_0=-60 +R=6378137", -140, 20, -80, 80 },
        { "sterea", "Double_Stereographic",
            P { { "False_Easting", 155000 }, { "False_Northing", 463000 }, { "Central_Meridian", 5.38763888888889 },
                { "Scale_Factor", 0.9999079 }, { "Latitude_Of_Origin", 52.15616055555555 } },
            bessel,
            "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000 "
            "+ellps=bessel",
            -30, 40, 10, 89 },
        { "sterea south", "Double_Stereographic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 25 }, { "Scale_Factor", 1 },
                { "Latitude_Of_Origin", -40 } },
            grs80, "+proj=sterea +lat_0=-40 +lon_0=25 +ellps=GRS80", -20, 70, -85, 0 },
        { "bonne", "Bonne",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 15 },
                { "Standard_Parallel_1", 45 } },
            wgs84, "+proj=bonne +lat_1=45 +lon_0=15 +ellps=WGS84", -160, 190, -85, 85 },
        // Goode's sinusoidal band: the peer's uninterrupted goode starts its
        // caps from a rounded switch latitude and offset, 22 m from the
        // engine's, where its igh agrees.
        { "goode band", "Goode_Homolosine",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 20 }, { "Option", 0 } },
            web_sphere, "+proj=goode +lon_0=20 +R=6378137", -160, 200, -40.7, 40.7 },
        { "igh", "Goode_Homolosine",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 }, { "Option", 1 } },
            web_sphere, "+proj=igh +R=6378137", -180, 180, -89, 89 },
        { "poly", "Polyconic",
            P { { "False_Easting", 500000 }, { "False_Northing", 0 }, { "Central_Meridian", -96 },
                { "Latitude_Of_Origin", 30 } },
            grs80, "+proj=poly +lat_0=30 +lon_0=-96 +x_0=500000 +ellps=GRS80", -146, -46, -80, 80 },
        { "poly sphere", "Polyconic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 10 },
                { "Latitude_Of_Origin", -20 } },
            web_sphere, "+proj=poly +lat_0=-20 +lon_0=10 +R=6378137", -40, 60, -80, 80 },
        { "omerc centre", "Hotine_Oblique_Mercator_Azimuth_Center",
            P { { "False_Easting", 2546731.496 }, { "False_Northing", -4354009.816 }, { "Scale_Factor", 0.9996 },
                { "Azimuth", 337.25556 }, { "Longitude_Of_Center", -86 }, { "Latitude_Of_Center", 45.30916666666666 } },
            grs80,
            "+proj=omerc +lat_0=45.30916666666666 +lonc=-86 +alpha=337.25556 +k=0.9996 +x_0=2546731.496 "
            "+y_0=-4354009.816 +ellps=GRS80",
            -100, -72, 30, 60 },
        { "omerc no_uoff gamma", "Rectified_Skew_Orthomorphic_Natural_Origin",
            P { { "False_Easting", 804670.24 }, { "False_Northing", 0 }, { "Scale_Factor", 0.99984 },
                { "Azimuth", 323.0257905 }, { "Longitude_Of_Center", 102.25 }, { "Latitude_Of_Center", 4 },
                { "XY_Plane_Rotation", 323.1301023611111 } },
            wgs84,
            "+proj=omerc +lat_0=4 +lonc=102.25 +alpha=323.0257905 +k=0.99984 +x_0=804670.24 +no_uoff "
            "+gamma=323.1301023611111 +ellps=WGS84",
            95, 110, -5, 12 },
        { "omerc gamma centre", "Rectified_Skew_Orthomorphic_Center",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Scale_Factor", 1 }, { "Azimuth", 30 },
                { "Longitude_Of_Center", 147 }, { "Latitude_Of_Center", -36 }, { "XY_Plane_Rotation", 10 } },
            wgs84, "+proj=omerc +lat_0=-36 +lonc=147 +alpha=30 +gamma=10 +ellps=WGS84", 135, 160, -50, -20 },
        { "omerc two point centre", "Hotine_Oblique_Mercator_Two_Point_Center",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Scale_Factor", 1 }, { "Latitude_Of_1st_Point", 35 },
                { "Longitude_Of_1st_Point", -100 }, { "Latitude_Of_2nd_Point", 45 }, { "Longitude_Of_2nd_Point", -80 },
                { "Latitude_Of_Center", 40 } },
            grs80, "+proj=omerc +lat_0=40 +lat_1=35 +lon_1=-100 +lat_2=45 +lon_2=-80 +ellps=GRS80", -110, -70, 25, 55 },
        // The peer's cone axis is fixed at the published co-latitude
        // 30°17'17.30311" whatever +alpha says: the engine's Azimuth must be
        // that value in full (rounded to 30°17'17.303" it moves the oblique
        // pole by 5.3e-10 rad, 3.4 mm along the cone's radius).
        { "krovak", "Krovak",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Scale_Factor", 0.9999 },
                { "Azimuth", 30.28813975277778 }, { "Longitude_Of_Center", 24.83333333333333 },
                { "Latitude_Of_Center", 49.5 }, { "Pseudo_Standard_Parallel_1", 78.5 }, { "X_Scale", -1 },
                { "Y_Scale", 1 }, { "XY_Plane_Rotation", 90 } },
            bessel,
            "+proj=krovak +lat_0=49.5 +lon_0=24.83333333333333 +alpha=30.28813975277778 +k=0.9999 +ellps=bessel", 5, 30,
            42, 56 },
        { "bonne south", "Bonne",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                { "Standard_Parallel_1", -30 } },
            grs80, "+proj=bonne +lat_1=-30 +ellps=GRS80", -175, 175, -85, 85 },
        { "bonne sphere", "Bonne",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                { "Standard_Parallel_1", 30 } },
            web_sphere, "+proj=bonne +lat_1=30 +R=6378137", -175, 175, -85, 85 },
        { "eqc", "Equidistant_Cylindrical",
            P { { "False_Easting", 500 }, { "False_Northing", -300 }, { "Central_Meridian", 12 },
                { "Standard_Parallel_1", 35 } },
            wgs84, "+proj=eqc +lat_ts=35 +lon_0=12 +x_0=500 +y_0=-300 +a=6378137 +b=6378137", -160, 190, -90, 90 },
        { "mill", "Miller_Cylindrical",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -30 } }, web_sphere,
            "+proj=mill +lon_0=-30 +R=6378137", -200, 150, -90, 90 },
        { "gall", "Gall_Stereographic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 60 } }, web_sphere,
            "+proj=gall +lon_0=60 +R=6378137", -110, 240, -90, 90 },
        { "cea", "Cylindrical_Equal_Area",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                { "Standard_Parallel_1", 30 } },
            wgs84, "+proj=cea +lat_ts=30 +ellps=WGS84", -180, 180, -89.9, 89.9 },
        { "cea sphere", "Cylindrical_Equal_Area",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 100 },
                { "Standard_Parallel_1", -45 } },
            web_sphere, "+proj=cea +lat_ts=-45 +lon_0=100 +R=6378137", -80, 280, -90, 90 },
        // Winkel_II and Times have no case: PROJ's wink2 is another formula
        // and its times takes other constants (their own tests hold them to
        // the formulas).
        { "wink1", "Winkel_I",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 20 },
                { "Standard_Parallel_1", 30 } },
            web_sphere, "+proj=wink1 +lat_ts=30 +lon_0=20 +R=6378137", -159, 199, -90, 90 },
        { "wintri", "Winkel_Tripel",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 20 },
                { "Standard_Parallel_1", 50.467 } },
            web_sphere, "+proj=wintri +lat_1=50.467 +lon_0=20 +R=6378137", -159, 199, -89.9, 89.9 },
        { "wintri equator", "Winkel_Tripel",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -100 },
                { "Standard_Parallel_1", 0 } },
            web_sphere, "+proj=wintri +lat_1=0 +lon_0=-100 +R=6378137", -279, 79, -89.9, 89.9 },
        { "loxim", "Loximuthal",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -10 },
                { "Central_Parallel", 40 } },
            web_sphere, "+proj=loxim +lat_1=40 +lon_0=-10 +R=6378137", -189, 169, -89.9, 89.9 },
        { "nzmg", "New_Zealand_Map_Grid",
            P { { "False_Easting", 2510000 }, { "False_Northing", 6023150 }, { "Longitude_Of_Origin", 173 },
                { "Latitude_Of_Origin", -41 } },
            intl, "+proj=nzmg +ellps=intl", 166, 179, -48, -34 },
        { "col_urban", "IGAC_Plano_Cartesiano",
            P { { "False_Easting", 92334.879 }, { "False_Northing", 109320.965 },
                { "Longitude_Of_Center", -74.1465916666667 }, { "Latitude_Of_Center", 4.68048611111111 },
                { "Height", 2550 } },
            grs80,
            "+proj=col_urban +lat_0=4.68048611111111 +lon_0=-74.1465916666667 +x_0=92334.879 +y_0=109320.965 "
            "+h_0=2550 +ellps=GRS80",
            -78, -70, 1, 8 },
        { "col_urban sphere", "IGAC_Plano_Cartesiano",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Longitude_Of_Center", 30 },
                { "Latitude_Of_Center", -50 }, { "Height", -1000 } },
            web_sphere, "+proj=col_urban +lat_0=-50 +lon_0=30 +h_0=-1000 +R=6378137", 25, 35, -54, -46 },
        { "aea", "Albers",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -96 },
                { "Standard_Parallel_1", 29.5 }, { "Standard_Parallel_2", 45.5 }, { "Latitude_Of_Origin", 23 } },
            grs80, "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +ellps=GRS80", -250, 50, -89, 89 },
        { "aea sphere south", "Albers",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 132 },
                { "Standard_Parallel_1", -18 }, { "Standard_Parallel_2", -36 }, { "Latitude_Of_Origin", 0 } },
            web_sphere, "+proj=aea +lat_1=-18 +lat_2=-36 +lon_0=132 +R=6378137", -40, 300, -90, 90 },
        { "eqdc", "Equidistant_Conic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 10 },
                { "Standard_Parallel_1", 35 }, { "Standard_Parallel_2", 65 }, { "Latitude_Of_Origin", 50 } },
            wgs84, "+proj=eqdc +lat_1=35 +lat_2=65 +lat_0=50 +lon_0=10 +ellps=WGS84", -160, 180, -89, 89 },
        { "eqdc sphere", "Equidistant_Conic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                { "Standard_Parallel_1", -10 }, { "Standard_Parallel_2", -50 }, { "Latitude_Of_Origin", -30 } },
            web_sphere, "+proj=eqdc +lat_1=-10 +lat_2=-50 +lat_0=-30 +R=6378137", -179, 179, -89, 89 },
        { "laea etrs", "Lambert_Azimuthal_Equal_Area",
            P { { "False_Easting", 4321000 }, { "False_Northing", 3210000 }, { "Central_Meridian", 10 },
                { "Latitude_Of_Origin", 52 } },
            grs80, "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80", -60, 80, -10, 89 },
        { "laea north", "Lambert_Azimuthal_Equal_Area",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -150 },
                { "Latitude_Of_Origin", 90 } },
            wgs84, "+proj=laea +lat_0=90 +lon_0=-150 +ellps=WGS84", -180, 180, -60, 89.9 },
        { "laea equatorial", "Lambert_Azimuthal_Equal_Area",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 20 },
                { "Latitude_Of_Origin", 0 } },
            wgs84, "+proj=laea +lat_0=0 +lon_0=20 +ellps=WGS84", -60, 100, -80, 80 },
        { "laea sphere", "Lambert_Azimuthal_Equal_Area",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -100 },
                { "Latitude_Of_Origin", -40 } },
            web_sphere, "+proj=laea +lat_0=-40 +lon_0=-100 +R=6378137", -200, 0, -89, 30 },
        { "aeqd", "Azimuthal_Equidistant",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 144 },
                { "Latitude_Of_Origin", 13.5 } },
            wgs84, "+proj=aeqd +lat_0=13.5 +lon_0=144 +ellps=WGS84", 60, 230, -60, 85 },
        { "aeqd south", "Azimuthal_Equidistant",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 0 },
                { "Latitude_Of_Origin", -90 } },
            grs80, "+proj=aeqd +lat_0=-90 +ellps=GRS80", -180, 180, -90, 80 },
        { "aeqd sphere", "Azimuthal_Equidistant",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -30 },
                { "Latitude_Of_Origin", 50 } },
            web_sphere, "+proj=aeqd +lat_0=50 +lon_0=-30 +R=6378137", -170, 110, -30, 89 },
        { "ortho", "Orthographic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Longitude_Of_Center", 10 },
                { "Latitude_Of_Center", 45 } },
            web_sphere, "+proj=ortho +lat_0=45 +lon_0=10 +R=6378137", -30, 50, 10, 89 },
        { "gnom", "Gnomonic",
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Longitude_Of_Center", -120 },
                { "Latitude_Of_Center", -20 } },
            web_sphere, "+proj=gnom +lat_0=-20 +lon_0=-120 +R=6378137", -160, -80, -55, 15 },
    };
    // The world maps on the sphere of the semi-major axis, and Sinusoidal on
    // the ellipsoid too, each with a central meridian off Greenwich.
    struct World
    {
        const char* proj;
        const char* method;
    };
    // PROJ's short name beside the engine's method name. The short name becomes the row's label as
    // well as part of its definition, so one entry here is enough to add a world map.
    const World worlds[] = { { "sinu", "Sinusoidal" }, { "eck1", "Eckert_I" }, { "eck2", "Eckert_II" },
        { "eck3", "Eckert_III" }, { "eck4", "Eckert_IV" }, { "eck5", "Eckert_V" }, { "eck6", "Eckert_VI" },
        { "qua_aut", "Quartic_Authalic" }, { "mbtfpq", "Flat_Polar_Quartic" }, { "crast", "Craster_Parabolic" },
        { "moll", "Mollweide" }, { "aitoff", "Aitoff" }, { "hammer", "Hammer_Aitoff" },
        { "vandg", "Van_der_Grinten_I" } };
    // Static because the rows returned keep pointers into these strings; a local vector would be
    // destroyed on return and leave them dangling.
    static std::vector<std::string> definitions;
    // A repeated call starts afresh and does not append. It also ends the life of the strings an
    // earlier result points to, so only the latest table may be used.
    definitions.clear();
    // Room for 28 strings, while 15 are added: one for each of the 14 maps and one for the
    // ellipsoid. The pointers are taken after the last addition; a later one that made the vector
    // grow would move the strings and could invalidate them.
    definitions.reserve(2 * std::size(worlds));
    for (const World& w : worlds)
        definitions.push_back(std::string("+proj=") + w.proj + " +lon_0=-60 +R=6378137");
    // Added after the loop, so that definitions[i] still belongs to worlds[i] and this one can be
    // fetched with back().
    definitions.push_back("+proj=sinu +lon_0=25 +ellps=WGS84");
    // The box from −239 to 119 is −60 ± 179, one degree short of the bounding meridians, and the
    // latitudes stop 0.1° short of the poles, where many of these maps shrink to a point and lose
    // the longitude.
    for (std::size_t i = 0; i < std::size(worlds); ++i)
        all.push_back({ worlds[i].proj, worlds[i].method,
            P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", -60 } }, web_sphere,
            definitions[i].c_str(), -239, 119, -89.9, 89.9 });
    // The peer stops its meridian-arc inverse at 1e-11 radians, which the
    // longitude magnifies by tan φ near the poles: kept within ±80°.
    all.push_back({ "sinu ellipsoid", "Sinusoidal",
        P { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Central_Meridian", 25 } }, wgs84,
        definitions.back().c_str(), -154, 204, -80, 80 });
    return all;
}

// Owns a PROJ context and the transformation made in it, and releases both at the end of each row,
// even when an ASSERT leaves the test early.
struct Proj
{
    // Member initialisers run before the constructor's body, so the context exists when
    // proj_create is called with it.
    PJ_CONTEXT* context = proj_context_create();
    PJ* pj = nullptr;
    // A definition PROJ cannot read gives a null pj, which the test checks before using it.
    explicit Proj(const char* definition) { pj = proj_create(context, definition); }
    ~Proj()
    {
        // The transformation goes before the context it was created in.
        proj_destroy(pj);
        proj_context_destroy(context);
    }
};

// For each row, the engine must match PROJ's forward to a millimetre in the plane and its inverse
// to a bound in degrees. The conversions are asserted one by one, so a point that fails to convert
// ends the test at once, while the EXPECT checks on the worst values let the remaining rows run.
TEST(Pe_projection_oracle, methods_agree_with_proj_forward_and_inverse)
{
    for (const Case& c : cases()) {
        Projcs projcs = make(c.method, c.parameters, c.geogcs);
        ASSERT_NE(projcs, nullptr) << c.label;
        const Proj peer(c.proj);
        ASSERT_NE(peer.pj, nullptr) << c.label << ": " << c.proj;
        // Seeded anew for each row, so its points do not depend on the rows before it: adding,
        // removing or moving a row leaves the others' points as they were, and a failure can be
        // repeated.
        std::mt19937 random(1987);
        std::uniform_real_distribution<double> lon(c.lon_min, c.lon_max);
        std::uniform_real_distribution<double> lat(c.lat_min, c.lat_max);
        double worst_forward = 0.0;
        double worst_inverse = 0.0;
        for (int i = 0; i < 1000; ++i) {
            // Longitude and latitude are drawn in separate statements, which fixes the order in
            // which they use up random numbers.
            const double lon_deg = lon(random);
            const double lat_deg = lat(random);
            std::vector<double> p { lon_deg, lat_deg };
            ASSERT_EQ(forward(projcs.get(), p), 1) << c.label;
            // PROJ takes radians for a bare projection, whereas the fixture's forward takes
            // degrees. The third and fourth coordinates, height and time, play no part here.
            PJ_COORD in = proj_coord(proj_torad(lon_deg), proj_torad(lat_deg), 0, 0);
            const PJ_COORD out = proj_trans(peer.pj, PJ_FWD, in);
            // The distance in the plane, in metres, between the two projected points. If PROJ
            // cannot convert a point it returns infinite coordinates, which show up here as an
            // infinite distance.
            worst_forward = std::fmax(worst_forward, std::hypot(p[0] - out.xy.x, p[1] - out.xy.y));
            // The engine's inverse starts from PROJ's point and not from its own, so both inverses
            // answer the same question.
            std::vector<double> back { out.xy.x, out.xy.y };
            ASSERT_EQ(inverse(projcs.get(), back), 1) << c.label;
            PJ_COORD peer_back = proj_trans(peer.pj, PJ_INV, out);
            // The peer's Bonne inverse refuses a southern standard parallel
            // (it takes the cone's radius without its sign): there the
            // engine's inverse is held to the point projected.
            // The peer's col_urban inverse is the published closed form, which
            // takes the meridian radius of the centre for that of the mean
            // latitude (1.6e-7 degrees off 3 degrees out); the engine solves
            // its forward by Newton's method, held to the point projected.
            if (std::string(c.label) == "bonne south" || std::string(c.label) == "col_urban")
                peer_back = in;
            double dlon = std::fabs(back[0] - proj_todeg(peer_back.lp.lam));
            // Takes the short way round: 180 against −180 differs by 360, and 360 − 360 leaves 0.
            dlon = std::fmin(dlon, 360.0 - dlon);
            // Within 0.0001° of a pole, about 11 m, the meridians have all but met and a longitude
            // says nothing, so only the latitude is compared there.
            const bool at_pole = std::fabs(lat_deg) > 89.9999;
            // The longitude difference is not reduced by cos φ, so a small shift on the ground
            // counts for more and more towards the poles. Several of the wider bounds below come
            // from this.
            worst_inverse = std::fmax(
                worst_inverse, std::fmax(at_pole ? 0.0 : dlon, std::fabs(back[1] - proj_todeg(peer_back.lp.phi))));
        }
        // Forward differences have one bound, 1 mm, for all rows; only the inverse needs
        // exceptions.
        EXPECT_LT(worst_forward, 1e-3) << c.label;
        // The ellipsoidal transverse Mercator inverts its own series, which
        // lies within 1 mm of the exact projection: 1 mm is 9e-9 degrees.
        const bool series = std::string(c.proj).find("tmerc") != std::string::npos && c.geogcs != web_sphere;
        // Cassini's inverse on the ellipsoid is Snyder's series, while the
        // peer's is exact: within 3° of the meridian they part by 2e-7°.
        const bool cassini_series = std::string(c.method) == "Cassini" && c.geogcs != web_sphere;
        // PROJ turns authalic latitudes back by a three-term series, 1.42e-8
        // degrees off at worst on WGS84; the engine's inverse is closer.
        const bool peer_series = (std::string(c.proj).find("+proj=cea") != std::string::npos
                                     || std::string(c.proj).find("+proj=laea") != std::string::npos)
            && c.geogcs != web_sphere;
        // The engine's ellipsoidal geodesics are Vincenty's, the peer's
        // Karney's.
        const bool vincenty = std::string(c.proj).find("+proj=aeqd") != std::string::npos && c.geogcs != web_sphere;
        // Near the poles of the interrupted homolosine's caps, where 1/cos φ
        // magnifies any residual of x into longitude, the peer's inverse
        // parts from the engine's by up to 2e-9 degrees at 89°; the engine's
        // own round trip is held to 1e-9 degrees there.
        const bool polar_caps = std::string(c.label) == "igh";
        // Hammer_Aitoff's inverse takes the longitude by an arcsine whose
        // argument nears 1 at the bounding meridians, magnified by tan φ:
        // 9e-8 degrees within 0.2 degrees of a pole.
        const bool hammer = std::string(c.method) == "Hammer_Aitoff";
        // The first condition that holds decides. "igh" gets 2e-9; Cassini on an ellipsoid and
        // Hammer_Aitoff 5e-7; the ellipsoidal transverse Mercator and azimuthal equidistant rows
        // 1e-8; the ellipsoidal equal-area cylinder and azimuthal 1.5e-8; the rest 1e-9, about 0.1
        // mm on the ground. "cass sphere" falls through to the last, because the system is part of
        // the condition.
        EXPECT_LT(worst_inverse,
            polar_caps                   ? 2e-9
                : cassini_series || hammer ? 5e-7
                : series || vincenty ? 1e-8
                : peer_series        ? 1.5e-8
                                     : 1e-9)
            << c.label;
    }
}

// Computes the cone's constants here and compares five points on the parallel of 15°. The cone is
// Lambert's in its radii, but the angle at the apex is the whole longitude difference and not n
// times it.
TEST(Pe_projection_oracle, ney_is_the_cone_with_whole_longitude_differences)
{
    // On the unit sphere with parallels 30° and 60°: n from the tangent
    // ratios, ρ = F·t^n, θ = Δλ (a full circle per parallel).
    const Method ney("Ney_Modified_Conic");
    // With a radius of 1 the results are of the order of 1, so a tolerance of 1e-14 is a few units
    // in the last place.
    const double sphere[2] = { 1.0, 0.0 };
    // Central meridian 10°, standard parallels 30° and 60°, scale 1 and latitude of origin 40°, at
    // indices 2 to 6.
    std::vector<double> v = values_from_degrees({ 0, 0, 10, 30, 60, 1, 40 });
    // Falls from 1 at the equator to 0 at the north pole, so the radius F·t^n is 0 at that pole
    // and grows southwards.
    auto t = [](double lat) { return std::tan(pi / 4 - lat / 2); };
    const double lat1 = 30 * degree;
    const double lat2 = 60 * degree;
    // The logarithms of the cosines are −0.143841 and −0.693147, those of t are −0.549306 and
    // −1.316958, so n = 0.549306 / 0.767652 = 0.71557.
    const double n = (std::log(std::cos(lat1)) - std::log(std::cos(lat2))) / (std::log(t(lat1)) - std::log(t(lat2)));
    // Fixes the radius so that the parallel of 30° has its true length; the choice of n makes 60°
    // true as well. F is about 1.7930, and rho0 for 40° about 1.0387.
    const double big_f = std::cos(lat1) / (n * std::pow(t(lat1), n));
    const double rho0 = big_f * std::pow(t(40 * degree), n);
    // The range reaches the opposite meridian. There sin θ is practically 0, so x passes whether
    // the engine takes the difference as 180° or −180°.
    for (double dlon : { -170.0, -30.0, 0.0, 90.0, 180.0 }) {
        const double lat = 15 * degree;
        double p[] = { (10 + dlon) * degree, lat };
        ASSERT_EQ(ney.def->forward(sphere, v.data(), 1, p, nullptr, nullptr), 1);
        const double rho = big_f * std::pow(t(lat), n);
        // At dlon = 90 the angle is a right angle, so x is the whole radius of 15°, about 1.4835,
        // and y is rho0. With Lambert's n · 90° = 64.4° both would differ clearly.
        EXPECT_NEAR(p[0], rho * std::sin(dlon * degree), 1e-14) << dlon;
        EXPECT_NEAR(p[1], rho0 - rho * std::cos(dlon * degree), 1e-14) << dlon;
    }
}

} // namespace pe_projection_oracle_test
