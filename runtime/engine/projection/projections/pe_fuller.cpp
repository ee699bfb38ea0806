/*
 * Converts arrays of longitude and latitude pairs to places on a flat icosahedral net and back, in
 * place, and supplies the outline, extent, parameters and flags belonging to that net. Forward,
 * control runs from choose_face through flat_point and piece_of_face to a turn and shift; the
 * inverse finds the net triangle, settles its piece, undoes the shift and turn, then solves back
 * through sphere_point and the face rotation. Both directions read the same constant tables, in
 * units of the radius a, and the same face code from slot 15 of the values. Faces, pieces and
 * triangles are numbered from 1, so lookups subtract 1, while vertices are numbered from 0.
 */
#include "projection/projections/pe_fuller.h"
#include "projection/core/pe_errors.h"
#include "projection/curves/geodesic.h"
#include "projection/lists/pe_projection_slots.h"
#include "projection/math/pe_angles.h"
#include "projection/math/pe_closeness.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/math/pe_plane_geometry.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_unit.h"
#include "projection/projecting/pe_horizon_generators.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"
#include "projection/projections/pe_method_support.h"
#include "projection/projections/pe_point_buffer.h"

#include <cmath>
#include <limits>

// Fuller's icosahedral net: each point goes to its nearest face (or the face
// a code forces), onto that flat equilateral triangle by Gray's exact
// equations, and the triangle is turned and shifted into the net. Faces 6
// and 17 are split between two pieces of the net. Spherical, radius a.

namespace {

// Side of the flat triangle: the arc of an icosahedron edge on the unit sphere, so edges keep
// their length. flat_radius is the distance from centre to corner, garc / √3 = 1.10715 / 1.73205 =
// 0.63921.
constexpr double garc = 1.1071487177940904;
constexpr double flat_radius = 0.6392126102513671;
constexpr double inscribed = 0.36486382811348317;
constexpr double circumscribed = 0.6523581397843682;
// Straight edge of the icosahedron in the unit sphere. The three edge coordinates a1, a2 and a3 in
// flat_point add up to it, which is also the condition sphere_point solves for.
constexpr double gel = 1.0514622242382672;
constexpr double half_gel = 0.5257311121191336;
constexpr double gdve = 0.8506508083520399;
// Equals atan(half_gel / gdve), half of garc. It makes the arc coordinates run from 0 at one end
// of an edge (−0.55357 + 0.55357) to 1.10715 at the other.
constexpr double gt = 0.5535743588970452;
constexpr double gs0 = 0.7946544722917661;
constexpr double gs0_squared = 0.6314757303333053;
// Equals gel / (2√3), the distance from the centre of the plane triangle to a side, so p + ga is
// the height above the bottom side.
constexpr double ga = 0.3035309991033431;
constexpr double sin60 = 0.8660254037844386;
constexpr double inv_sqrt3 = 0.5773502691896257;
constexpr double below_150 = -2.617993877991494;
constexpr double fuller_central_meridian = 1.4835298641951802;

// The centre serves only the distance test in choose_face; the three angles serve both directions,
// added in the forward one and undone in reverse order in the inverse.
struct Face
{
    double lon;
    double lat;
    // r0 brings the centre to longitude −π/2 and r1 = π/2 − lat tips it up to the pole; r2 then
    // spins the face about the pole into the flat triangle's position. For face 1, 0.50650 −
    // 2.07729 = −1.57080 and 1.57080 + 0.23096 = 1.80176.
    double r0;
    double r1;
    double r2;
};

// Faces 1 to 20: centre and the rotation that takes it to the north pole.
constexpr Face faces[20] = {
    { 0.5064955821866585, -0.2309616470581348, -2.077291908981555, 1.801757973853031, -1.185576034523458 },
    { 0.4019881984816286, 0.4917154256877437, -1.972784525276525, 1.079080901107153, -2.247311285091269 },
    { -0.4506039126914772, 0.6001915946468012, -1.120192414103419, 0.9706047321480954, 2.524864469470249 },
    { -0.7334295185659687, -0.07906611869194431, -0.8373668082289278, 1.649862445486841, 1.399909904577838 },
    { -0.187669330297767, -0.6059293230963856, -1.38312699649713, 2.176725649891282, 0.1586296528331375 },
    { 1.794075293757429, -1.054751254964798, 2.91831368662726, 2.625547581759695, -1.827411210233713 },
    { 1.252716448838791, -0.4273705207445582, -2.823512775633688, 1.998166847539455, 1.703075751850868 },
    { 1.678146879941444, 0.1727453257194, 3.034242100443246, 1.398051001075497, -1.495912500396974 },
    { 1.248397413390763, 0.803582647298159, -2.819193740185659, 0.7672136794967376, 1.43116806199316 },
    { 2.536944995020629, 1.307747883944323, 2.175443985364061, 0.2630484428505735, -0.5228462357039394 },
    { -1.347517359832363, 1.054751254964799, -0.2232789669625335, 0.516045071830098, -1.314181443356081 },
    { -1.888876204751, 0.4273705207445587, 0.3180798779561054, 1.143425806050338, 1.438516901738925 },
    { -1.463445773648349, -0.1727453257194, -0.1073505531465477, 1.743541652514296, -1.645680153192819 },
    { -1.89319524019903, -0.8035826472981589, 0.3223989134041336, 2.374378974093055, 1.710424591596633 },
    { -0.6046476585691638, -1.307747883944323, -0.9661486682257328, 2.87854421073922, -2.618746417885854 },
    { 2.690988740898316, -0.6001915946468012, 2.021400239486374, 2.170987921441698, 0.6167281841195429 },
    { 2.408163135023824, 0.07906611869194431, 2.304225845360865, 1.491730208102952, 1.741682749011956 },
    { 2.953923323292026, 0.6059293230963855, 1.758465657092664, 0.9648670036985111, 2.982963000756656 },
    { -2.635097071403135, 0.230961647058135, 1.064300744608238, 1.339834679736762, -1.956016619066336 },
    { -2.739604455108165, -0.4917154256877436, 1.168808128313268, 2.06251175248264, -0.8942813684985254 },
};

// A flat face is turned by rho, a multiple of 60°, about its own centre and then moved so that the
// centre lands on (ox, oy). The order matters, because the inverse subtracts the shift before
// turning back.
struct Piece
{
    double rho;
    double ox;
    double oy;
};

// Pieces 1 to 23 of the net (21 and 23 belong to face 6, 22 to face 17).
constexpr Piece pieces[23] = {
    { -1.0471975511965979, -1.3839358972426132, 1.1186220679398926 },
    { 0, -0.8303615383455679, 0.7990157628142089 },
    { 1.0471975511965979, -0.2767871794485226, 1.1186220679398926 },
    { 0, 1.3839358972426132, 0.7990157628142089 },
    { 0, 2.4910846150367036, 0.7990157628142089 },
    { 0, 3.044658973933749, -0.15980315256284178 },
    { 3.141592653589793, -1.9375102561396584, 0.15980315256284178 },
    { 0, -1.3839358972426132, -0.15980315256284178 },
    { 3.141592653589793, -0.8303615383455679, 0.15980315256284178 },
    { 0, -0.2767871794485226, -0.15980315256284178 },
    { 3.141592653589793, 0.2767871794485226, 0.15980315256284178 },
    { 0, 0.8303615383455679, -0.15980315256284178 },
    { 3.141592653589793, 1.3839358972426132, 0.15980315256284178 },
    { 0, 1.9375102561396584, -0.15980315256284178 },
    { 3.141592653589793, 2.4910846150367036, 0.15980315256284178 },
    { -2.0943951023931957, -1.9375102561396584, -1.1186220679398926 },
    { 3.141592653589793, -1.3839358972426132, -0.7990157628142089 },
    { 3.141592653589793, -0.2767871794485226, -0.7990157628142089 },
    { 3.141592653589793, 0.8303615383455679, -0.7990157628142089 },
    { 2.0943951023931957, 1.3839358972426132, -1.1186220679398926 },
    { 1.0471975511965979, -2.4910846150367036, -0.7990157628142089 },
    { -2.0943951023931957, -0.8303615383455679, -1.1186220679398926 },
    { 0, -2.4910846150367036, -0.15980315256284178 },
};

struct Vertex
{
    double x;
    double y;
};

// Net vertices 0 (the origin) to 26, units of a.
constexpr Vertex vertices[27] = {
    { 0, 0 },
    { -1.9375102561396584, 1.438228373065576 },
    { -0.8303615383455679, 1.438228373065576 },
    { 0.2767871794485226, 1.438228373065576 },
    { 1.3839358972426132, 1.438228373065576 },
    { 2.4910846150367036, 1.438228373065576 },
    { -2.4910846150367036, 0.4794094576885254 },
    { -1.3839358972426132, 0.4794094576885254 },
    { -0.2767871794485226, 0.4794094576885254 },
    { 0.8303615383455679, 0.4794094576885254 },
    { 1.9375102561396584, 0.4794094576885254 },
    { 3.044658973933749, 0.4794094576885254 },
    { -3.044658973933749, -0.4794094576885254 },
    { -1.9375102561396584, -0.4794094576885254 },
    { -0.8303615383455679, -0.4794094576885254 },
    { 0.2767871794485226, -0.4794094576885254 },
    { 1.3839358972426132, -0.4794094576885254 },
    { 2.4910846150367036, -0.4794094576885254 },
    { 3.044658973933749, -0.4794094576885254 },
    { -2.214297435588181, -0.9588189153770508 },
    { -1.3839358972426132, -0.7990157628142089 },
    { -0.8303615383455679, -1.1186220679398926 },
    { -2.4910846150367036, -1.438228373065576 },
    { -1.3839358972426132, -1.438228373065576 },
    { -0.2767871794485226, -1.438228373065576 },
    { 0.8303615383455679, -1.438228373065576 },
    { 1.9375102561396584, -1.438228373065576 },
};

// Net triangles 1 to 25 as vertex triples: triangle t outlines piece t up
// to 22; 17 and 23 together form piece 17; 24 is face 6 whole and 25 face
// 17 whole at the place of piece 17.
constexpr int triangles[25][3] = { { 2, 1, 7 }, { 2, 7, 8 }, { 2, 8, 3 }, { 4, 9, 10 }, { 5, 10, 11 }, { 11, 17, 18 },
    { 13, 7, 6 }, { 7, 13, 14 }, { 14, 8, 7 }, { 8, 14, 15 }, { 15, 9, 8 }, { 9, 15, 16 }, { 16, 10, 9 },
    { 10, 16, 17 }, { 17, 11, 10 }, { 23, 13, 22 }, { 23, 13, 20 }, { 24, 15, 14 }, { 25, 16, 15 }, { 25, 26, 16 },
    { 12, 19, 13 }, { 24, 21, 14 }, { 20, 14, 13 }, { 6, 12, 13 }, { 13, 14, 23 } };

// The triangle number is 1-based and not checked, so callers must keep it within 1 to 25 and i
// within 0 to 2.
const Vertex& corner(int triangle, int i)
{
    return vertices[triangles[triangle - 1][i]];
}

bool in_triangle(int t, double x, double y)
{
    const Vertex& a = corner(t, 0);
    const Vertex& b = corner(t, 1);
    const Vertex& c = corner(t, 2);
    return pe_point_in_triangle(a.x, a.y, b.x, b.y, c.x, c.y, x, y) == 1;
}

// How far inside triangle t the point lies (negative outside): the smallest
// of 0 and the point's signed areas against the three sides.
double inside_measure(int t, double x, double y)
{
    const Vertex& a = corner(t, 0);
    const Vertex& b = corner(t, 1);
    const Vertex& c = corner(t, 2);
    const double lhs = (c.y - a.y) * (b.x - a.x);
    const double rhs = (b.y - a.y) * (c.x - a.x);
    // The orientation sign lets the corners be listed either way round. Triangle 1 gives lhs =
    // (−0.9588)(−1.1071) = 1.0616 and rhs = 0, so s is 1 and inner points have positive areas
    // against all three sides.
    const double s = lhs > rhs ? 1.0 : (lhs < rhs ? -1.0 : 0.0);
    double m = 0.0;
    m = std::fmin(m, s * ((a.x - x) * (b.y - y) - (b.x - x) * (a.y - y)) / 2.0);
    m = std::fmin(m, s * ((c.y - y) * (b.x - x) - (c.x - x) * (b.y - y)) / 2.0);
    m = std::fmin(m, s * ((c.x - x) * (a.y - y) - (c.y - y) * (a.x - x)) / 2.0);
    return m;
}

// The first of the listed triangles that holds the point; else the one it
// lies least outside of, unless even that is beyond the tolerance. 0 when
// none will do.
int find_triangle(const int* list, int n, double x, double y, double tolerance)
{
    // The exact test goes over the whole list first, so a point inside one triangle is not taken
    // by an earlier neighbour that merely lies within the tolerance. Where triangles overlap, the
    // order of the list decides.
    for (int i = 0; i < n; ++i)
        if (in_triangle(list[i], x, y))
            return list[i];
    double best = -1e20;
    int chosen = 0;
    for (int i = 0; i < n; ++i) {
        const double m = inside_measure(list[i], x, y);
        if (m > best) {
            best = m;
            chosen = list[i];
        }
    }
    // The measures are zero or negative, so the tolerance has to be negative to admit anything
    // outside. It limits an area, not a distance: the same gap counts for more along a longer
    // side.
    return chosen != 0 && best > tolerance ? chosen : 0;
}

// The piece a code shows at triangle t, or 0 when the code hides it.
int piece_of_triangle(int t, int code, double x, double y, double tolerance)
{
    // With code 0 the caller tests only triangles 1 to 23, so the whole-face triangles 24 and 25
    // need handling only here. A code does not hide the other faces: triangle 8 gives piece 8
    // under any of them.
    if (code != 0) {
        if (t == 24) {
            if (code == 6)
                return 23;
            if (code == 206) {
                // Triangle 24 lies outside the whole net and shares the side from vertex 12 to
                // vertex 13 with triangle 21. A point found in it may still be close enough to
                // that side to belong to piece 21.
                const int retest[] = { 21 };
                return find_triangle(retest, 1, x, y, tolerance) != 0 ? 21 : 0;
            }
            return 0;
        }
        if (t == 25) {
            if (code == 17)
                return 17;
            if (code == 117) {
                // Triangles 17 and 23 are searched before 25 and cover two of its thirds, so a
                // point arriving here is in the remaining third or beyond. It counts for piece 17
                // only within the tolerance of those two.
                const int retest[] = { 17, 23 };
                return find_triangle(retest, 2, x, y, tolerance) != 0 ? 17 : 0;
            }
            if (code == 217) {
                const int retest[] = { 22 };
                return find_triangle(retest, 1, x, y, tolerance) != 0 ? 22 : 0;
            }
            return 0;
        }
        if (t == 6 && code == 6)
            return 0;
        // Whole face 6 is drawn at piece 23, so its separate right half is hidden, except for
        // points that are within the tolerance of triangle 24.
        if (t == 21 && code == 6) {
            const int retest[] = { 24 };
            return find_triangle(retest, 1, x, y, tolerance) != 0 ? 23 : 0;
        }
        if (t == 22 && code == 17) {
            const int retest[] = { 25 };
            return find_triangle(retest, 1, x, y, tolerance) != 0 ? 17 : 0;
        }
    }
    // Triangle 23 is the second part of piece 17, not piece 23, which can be reached only through
    // the code 6 branches above.
    return t == 23 ? 17 : t;
}

// Undoes the split made by piece_of_face: several pieces share one face rotation, but each has its
// own turn and shift. The remaining pieces carry the number of their face.
int face_of_piece(int piece)
{
    if (piece == 21 || piece == 23)
        return 6;
    if (piece == 22)
        return 17;
    return piece;
}

// The face (1-based) for the point, or 0 when a forced face lies more than
// 90° away.
int choose_face(double a, double lon, double lat, int code)
{
    int nearest = 0;
    double smallest = 0.0;
    for (int f = 0; f < 20; ++f) {
        double d = 0.0;
        Vexa_runtimecore::Geometry::geodesic_inverse(
            a, 0.0, faces[f].lon, faces[f].lat, lon, lat, &d, nullptr, nullptr);
        // Neighbouring centres are two inscribed radii apart, so a point closer than one radius
        // has no nearer face and the search can stop. This return comes before the code is looked
        // at, so forcing applies only outside these inner circles. The 1e-6, in the units of a,
        // leaves points on the circle to the full comparison.
        if (d < a * inscribed - 1e-6)
            return f + 1;
        // The first face is taken unconditionally, so nearest is at least 1 after the loop even if
        // the distances do not compare, and the caller's index face − 1 stays in range.
        if (nearest == 0 || d < smallest) {
            nearest = f + 1;
            smallest = d;
        }
    }
    // The last two digits name the face: 106 and 206 give 6, 117 and 217 give 17. The codes let
    // through by pe_fuller_code keep this within 1 to 20 whenever the code is not 0.
    const int forced = code % 100;
    if (code != 0 && nearest != forced && (a * circumscribed >= smallest || pe_near_equal(a * circumscribed, smallest)))
        return forced;
    return nearest;
}

// The point on the flat face of `face` in units of a; false when it lies on
// the far side of the sphere from that face.
bool flat_point(const Face& face, double lon, double lat, double* x, double* y)
{
    // Turning about the polar axis is just an addition to the longitude. gx, gy and gz are the
    // point after the second turn, by r1 about the x axis, and r2 is again added to a longitude.
    const double la = pe_normalize_angle(lon + face.r0);
    const double sin_lat = pe_sin_exact(lat);
    const double cos_lat = std::cos(lat);
    const double sin_la = std::sin(la);
    const double gx = cos_lat * pe_cos_exact(la);
    const double gy = cos_lat * sin_la * std::cos(face.r1) + sin_lat * std::sin(face.r1);
    const double gz = sin_lat * std::cos(face.r1) - cos_lat * sin_la * std::sin(face.r1);
    double lat1;
    double lon1;
    pe_geocentric_to_geodetic(1.0, 0.0, gx, gy, gz, &lat1, &lon1, nullptr);
    const double lb = pe_normalize_angle(lon1 + face.r2);
    const double z = pe_sin_exact(lat1);
    // The division below is a central projection, which has no image at or behind the horizon of
    // the face. Writing the test as a negation also turns away NaN.
    if (!(z > 0.0))
        return false;
    // Scales the unit vector until its height is gs0, which puts it on the plane of the face with
    // p and q as plane coordinates.
    const double s = gs0 / z;
    const double p = std::cos(lat1) * pe_sin_exact(lb) * s;
    const double q = std::cos(lat1) * pe_cos_exact(lb) * s;
    // The plane position becomes three edge coordinates with sum gel. At the centre p = q = 0, so
    // a1 = 0.30353 / 0.86603 = 0.35049, rest = 0.70097 and a2 = a3 = 0.35049; the arcs are then
    // equal and x = y = 0. At the top corner a1 = gel and the others are 0, which gives y = garc /
    // √3 = flat_radius.
    const double a1 = (p + ga) / sin60;
    const double rest = gel - a1;
    const double a2 = q + rest / 2.0;
    const double a3 = rest - a2;
    const double b1 = std::atan((a1 - half_gel) / gdve) + gt;
    const double b2 = std::atan((a2 - half_gel) / gdve) + gt;
    const double b3 = std::atan((a3 - half_gel) / gdve) + gt;
    *x = (b2 - b3) / 2.0;
    *y = (2.0 * b1 - b2 - b3) * inv_sqrt3 / 2.0;
    return true;
}

int piece_of_face(int face, int code, double x, double y)
{
    int piece = face;
    if (face == 6) {
        const bool right
            = pe_point_in_triangle(0.0, flat_radius, 0.0, -flat_radius / 2, garc / 2, -flat_radius / 2, x, y) == 1;
        // Face 6 is cut along x = 0. The sign test backs up the triangle test for points just
        // beyond the sides, which a forced face can receive.
        piece = right || x > 0.0 ? 21 : 6;
    } else if (face == 17) {
        const bool left = pe_point_in_triangle(0.0, flat_radius, -garc / 2, -flat_radius / 2, 0.0, 0.0, x, y) == 1;
        if (left) {
            piece = 22;
        } else if (!(x == 0.0 && y == 0.0)) {
            const double theta = std::atan2(y, x);
            // Extends the third with its corners at the top and bottom left outwards past the
            // triangle. That sector runs from 90° through 180° to −150° and crosses the jump of
            // atan2, hence the two tests joined by "or". The exact centre has no direction and
            // keeps piece 17 unless the triangle test took it.
            piece = theta > PE_PI2 || theta < below_150 ? 22 : 17;
        }
    }
    // The code can override the natural split: 6 and 17 draw both parts as one piece, 117 does the
    // same at piece 17, and 106, 206 and 217 put both parts at the one piece they name.
    if (code == 6 && (piece == 6 || piece == 21))
        piece = 23;
    else if ((code == 17 || code == 117) && piece == 22)
        piece = 17;
    else if (code == 106 && piece == 21)
        piece = 6;
    else if (code == 206 && piece == 6)
        piece = 21;
    else if (code == 217 && piece == 17)
        piece = 22;
    return piece;
}

void fuller_set_nan(double* p)
{
    p[0] = std::numeric_limits<double>::quiet_NaN();
    p[1] = p[0];
}

// Gray's inverse on the flat face (units of a): longitude and latitude in
// the face's own frame.
void sphere_point(double x, double y, double* lon, double* lat)
{
    const double t = std::sqrt(3.0) * y;
    // g stands for b2 of flat_point; b1 is then g − x + t and b3 is g − 2x, which follows from
    // solving its x and y formulas. The start is only a guess: at the centre it is 0.55357, while
    // the solution is 0.35040.
    double g = x + gt;
    double next = g;
    for (int i = 0; i < 100; ++i) {
        const double ca = std::cos(g + t - gt - x);
        const double cb = std::cos(g - gt);
        const double cc = std::cos(g - gt - 2.0 * x);
        // A Newton step. Since a1 + a2 + a3 = gel, the tangents of the three shifted arcs add up
        // to −tan(gt); the numerator is the error in that sum and the denominator its derivative,
        // the sum of 1 / cos². The loop has a limit of 100 steps, after which the last estimate is
        // used.
        next = g
            - (std::tan(g + t - gt - x) + std::tan(g - gt) + std::tan(g - gt - 2.0 * x) + std::tan(gt))
                / (1.0 / (ca * ca) + 1.0 / (cb * cb) + 1.0 / (cc * cc));
        if (pe_near_equal(next, g))
            break;
        g = next;
    }
    // cos(gt) equals gdve and sin(gt) equals half_gel, so w1 and w2 are a1 and a2 again, and hx
    // and hy are the p and q of flat_point.
    const double w1 = (std::tan(next - x + t - gt) + std::tan(gt)) * std::cos(gt);
    const double w2 = (std::tan(next - gt) + std::tan(gt)) * std::cos(gt);
    const double hx = w1 * sin60 - std::sin(gt) * inv_sqrt3;
    const double hy = w2 - std::sin(gt) + w1 / 2.0;
    const double n = std::sqrt(hx * hx + hy * hy + gs0_squared);
    // hy goes in as the x component and hx as y, because flat_point takes p from the sine and q
    // from the cosine of the longitude.
    pe_geocentric_to_geodetic(1.0, 0.0, hy / n, hx / n, gs0 / n, lat, lon, nullptr);
}

// The net corners that bound what a code shows (with room to close them).
struct Corners
{
    int n;
    // At most four corners are used, so index n is free for repeating the first one when the
    // outline is closed.
    int v[5];
};

Corners corners_of(int code)
{
    // These four are enough for the extent but are not an outline: they reach the net's largest
    // and smallest x (±3.04466) and y (±1.43823). The horizon of the whole net uses the boundary
    // table instead.
    if (code == 0)
        return { 4, { 4, 12, 18, 22 } };
    if (code == 117)
        return { 4, { 13, 14, 20, 23 } };
    int t = code;
    if (code == 6)
        t = 24;
    else if (code == 17)
        t = 25;
    else if (code == 206)
        t = 21;
    else if (code == 217)
        t = 22;
    else if (code == 106)
        t = 6;
    return { 3, { triangles[t - 1][0], triangles[t - 1][1], triangles[t - 1][2] } };
}

struct Corner_turn
{
    int vertex;
    double beta_deg;
    double w_deg;
};

// The net's boundary in ring order with the inward bisector β and inner
// angle w at each vertex.
constexpr Corner_turn boundary[27] = { { 1, -30, 60 }, { 2, -90, 180 }, { 3, -150, 60 }, { 8, -150, 300 },
    { 9, -60, 240 }, { 4, -90, 60 }, { 10, -90, 300 }, { 5, -90, 60 }, { 11, -165, 150 }, { 18, 135, 90 },
    { 17, 90, 180 }, { 16, 150, 300 }, { 26, 150, 60 }, { 25, 60, 120 }, { 15, 90, 300 }, { 24, 105, 90 },
    { 21, 30, 120 }, { 14, 60, 300 }, { 20, 150, 240 }, { 23, 135, 90 }, { 22, 30, 60 }, { 19, 15, 270 },
    { 12, -15, 30 }, { 13, -30, 300 }, { 6, -30, 60 }, { 7, -30, 300 }, { 1, -30, 60 } };

} // namespace

// The added 0.001 absorbs small rounding errors in the text: 5.9995 becomes 6, while 5.998 stays
// 5. Unknown codes such as 21 or 105 fall back to the whole net, so later table lookups only meet
// listed codes.
int pe_fuller_code(double option)
{
    // A parameter of coordinate-system text: in range before it becomes an
    // int (NaN counts as negative).
    const double b = std::trunc(option + 0.001);
    if (!(b >= 0))
        return 0;
    if (b > 20 && b != 106 && b != 117 && b != 206 && b != 217)
        return 0;
    return static_cast<int>(b);
}

// Overwrites the points with net coordinates in the units of a; the offsets in values[0] and
// values[1] are not applied here. With code 0 the centre of face 2 goes to about (−0.83036a,
// 0.79902a), the shift of piece 2. A point that fails does not stop the others.
int pe_fuller_forward(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const int code = pe_fuller_code(values[15]);
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double lon = pe_normalize_angle(p[0]);
        const double lat = p[1];
        const int face = choose_face(a, lon, lat, code);
        double x;
        double y;
        // A face forced by the code cannot show the far side of the sphere.
        if (!flat_point(faces[face - 1], lon, lat, &x, &y)) {
            fuller_set_nan(p);
            continue;
        }
        const Piece& piece = pieces[piece_of_face(face, code, x, y) - 1];
        const double c = std::cos(piece.rho);
        const double s = std::sin(piece.rho);
        p[0] = a * (c * x - s * y + piece.ox);
        p[1] = a * (s * x + c * y + piece.oy);
    }
    return pe_count_finite(count, points);
}

int pe_fuller_inverse(const double* spheroid, const double* values, int count, double* points, int*, double*)
{
    if (count <= 0)
        return 0;
    const double a = spheroid[0];
    const int code = pe_fuller_code(values[15]);
    // Applies to the areas from inside_measure, which are in units of a². With a = 6378137 it is
    // −5e-5; against a full side of 1.10715 that is a gap of 2 · 5e-5 / 1.10715 = 9.03e-5 of a,
    // about 576 m.
    const double tolerance = -5e-5 * a / 6378137.0;
    int all[25];
    for (int t = 0; t < 25; ++t)
        all[t] = t + 1;
    // Triangles 24 and 25 overlap or extend the normal net, so they take part only when a code may
    // draw a split face whole.
    const int tested = code != 0 ? 25 : 23;
    for (int i = 0; i < count; ++i) {
        double* p = points + 2 * i;
        const double x = p[0] / a;
        const double y = p[1] / a;
        const int t = find_triangle(all, tested, x, y, tolerance);
        const int number = t != 0 ? piece_of_triangle(t, code, x, y, tolerance) : 0;
        if (number == 0) {
            fuller_set_nan(p);
            continue;
        }
        const Piece& piece = pieces[number - 1];
        const Face& face = faces[face_of_piece(number) - 1];
        const double dx = x - piece.ox;
        const double dy = y - piece.oy;
        const double c = std::cos(piece.rho);
        const double s = std::sin(piece.rho);
        double lon1;
        double lat1;
        // Turns by −rho, the transpose of the forward rotation.
        sphere_point(c * dx + s * dy, c * dy - s * dx, &lon1, &lat1);
        // The face rotation is undone from the last turn to the first: r2 here, r1 in gy and gz
        // with its sine signs reversed, and r0 on the final longitude.
        const double lt = pe_normalize_angle(lon1 - face.r2);
        const double sin_lat = pe_sin_exact(lat1);
        const double cos_lat = std::cos(lat1);
        const double sin_lt = pe_sin_exact(lt);
        const double gx = cos_lat * pe_cos_exact(lt);
        const double gy = cos_lat * sin_lt * std::cos(face.r1) - sin_lat * std::sin(face.r1);
        const double gz = sin_lat * std::cos(face.r1) + cos_lat * sin_lt * std::sin(face.r1);
        double lon2;
        double lat;
        pe_geocentric_to_geodetic(1.0, 0.0, gx, gy, gz, &lat, &lon2, nullptr);
        // Longitude has no meaning at a pole, so a fixed value replaces whatever the rotation left
        // there.
        p[0] = pe_at_pole(lat) ? PE_PI : pe_normalize_angle(lon2 - face.r0);
        p[1] = lat;
    }
    return pe_count_finite(count, points);
}

// The results of the three checks are not used and the return value is 1 in each case. The slots
// and numbers match those stored by pe_fuller_parameters, so the two have to change together.
int pe_fuller_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    pe_require_parameter(parameters, 0, 100001, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 1, 100002, PE_ERR_SEVERITY_WARNING, name, err);
    pe_require_parameter(parameters, 15, 100036, PE_ERR_SEVERITY_WARNING, name, err);
    return 1;
}

int pe_fuller_parameters(pe_parameter** parameters)
{
    pe_store_parameter(parameters, 0, 100001);
    pe_store_parameter(parameters, 1, 100002);
    pe_store_parameter(parameters, 15, 100036);
    // The number of parameters stored, not the highest slot; slot 15 leaves a gap after slot 1.
    return 3;
}

int pe_fuller_properties(pe_proj_properties* record, const pe_projcs*, const double*, double unit, double* values)
{
    const int code = pe_fuller_code(values[15]);
    // Clearing 0x99 and setting 0x66 fixes the whole low byte at 0x66, whatever the record held.
    // The next two lines depend on the code: 0 sets 0x100, 0x400 and 0x8000, a single code sets
    // 0x200 instead, and 117 sets none of the four.
    unsigned flags = (record->flags & ~0x99u & ~0x1000u) | 0x66u | 0x800u;
    flags = code == 0 ? flags | 0x100u | 0x400u | 0x8000u : flags & ~0x100u & ~0x400u & ~0x8000u;
    flags = code != 0 && code != 117 ? flags | 0x200u : flags & ~0x200u;
    // The constant is in radians, so dividing by the unit expresses it in that unit: with π / 180
    // it becomes 85.
    record->value = fuller_central_meridian / unit;
    record->flags = flags;
    return 0;
}

int pe_fuller_extent(const pe_projcs* projcs, double* min, double* max)
{
    double spheroid[2] = { 1.0, 0.0 };
    pe_geogcs_ellipsoid(projcs->geogcs, spheroid);
    double values[16];
    pe_projcs_parameter_values(projcs, values);
    double unit = pe_linunit_factor(pe_projcs_linunit(projcs));
    // Zero, negative and NaN factors are all replaced, since the factor divides every coordinate
    // below.
    if (!(unit > 0.0))
        unit = 1.0;
    const double a = spheroid[0];
    const Corners corners = corners_of(pe_fuller_code(values[15]));
    double points[8];
    for (int i = 0; i < corners.n; ++i) {
        // Unlike the forward projection, the offsets and the linear unit are applied here. With a
        // = 6378137, zero offsets and unit 1, the whole net reaches about ±19419252 in x and
        // ±9173218 in y.
        points[2 * i] = (vertices[corners.v[i]].x * a + values[0]) / unit;
        points[2 * i + 1] = (vertices[corners.v[i]].y * a + values[1]) / unit;
    }
    pe_points_extent(points, corners.n, min, max);
    return 1;
}

// Gives the outline in the coordinates pe_fuller_forward produces, without offsets or unit. The
// whole net is drawn slightly inside its edges, a single code exactly on its corners. Returns null
// if a point could not be added to the ring.
pe_horizon* pe_fuller_horizon_pcs(const double* spheroid, double* values)
{
    const double a = spheroid[0];
    const int code = pe_fuller_code(values[15]);
    Pe_point_buffer ring;
    bool ok = true;
    if (code == 0) {
        // The whole net drawn inward by a margin that suits the size of a.
        const double magnitude = std::floor(std::log10(a));
        // For a = 6378137 the logarithm is 6.80, its floor 6 and the margin 0.1; from 1e7 upwards
        // the margin is 1.
        const double margin = magnitude < 3.0 ? 0.01 : (magnitude <= 6.0 ? 0.1 : 1.0);
        const double degree = PE_PI / 180.0;
        const double step = 0.1308996938995747;
        for (const Corner_turn& turn : boundary) {
            const double vx = vertices[turn.vertex].x * a;
            const double vy = vertices[turn.vertex].y * a;
            const double beta = turn.beta_deg * degree;
            const double w = turn.w_deg * degree;
            if (w <= PE_PI || pe_near_equal(w, PE_PI)) {
                // Along the bisector this distance leaves exactly the margin to both sides. A 60°
                // corner needs 0.1 / sin 30° = 0.2, and a straight vertex just the margin itself.
                const double d = margin / std::sin(w / 2.0);
                ok = ok && ring.push(vx + d * std::cos(beta), vy + d * std::sin(beta));
            } else {
                // At a reflex corner the outline follows an arc of radius margin in steps of 7.5°.
                // For 300° that is 120 / 7.5 + 1 = 17 points, starting 60° before the bisector;
                // the extra 0.05 keeps rounding from losing the last one.
                const int n = static_cast<int>((w - PE_PI) / step + 1.0 + 0.05);
                const double start = beta - (w - PE_PI) / 2.0;
                for (int k = 0; k < n; ++k)
                    ok = ok
                        && ring.push(
                            vx + margin * std::cos(start + k * step), vy + margin * std::sin(start + k * step));
            }
        }
    } else {
        Corners corners = corners_of(code);
        corners.v[corners.n] = corners.v[0];
        for (int i = 0; i <= corners.n; ++i)
            ok = ok && ring.push(vertices[corners.v[i]].x * a, vertices[corners.v[i]].y * a);
    }
    if (!ok)
        return nullptr;
    return pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, ring.data(), ring.size());
}
