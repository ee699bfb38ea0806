/*
 * Turns seven or ten parameter values into a 3×3 matrix, its inverse and a constant vector, then
 * runs the points through the geocentric pipeline with them. Each entry point builds its Helmert
 * once per call and hands it to forward or inverse, which apply it to every point. The reverse
 * entry points also swap the spheroids. Position vector calls negate the rotations in a local copy
 * and go through the coordinate frame functions, so all the methods share one matrix.
 */
#include "projection/lists/pe_method_slots.h"
#include "projection/transformations/pe_geocentric_pipeline.h"
#include "projection/transformations/pe_method_parameters.h"

#include <cmath>

// The seven-parameter similarity transformations on Earth-centred
// coordinates: Coordinate_Frame (and Bursa_Wolf, the same method under
// another code), Position_Vector (the rotations taken the other way) and
// Molodensky_Badekas (about a rotation origin). The rotation is the full
// product Rz·Ry·Rx, not the small-angle matrix, and the reverse uses its
// exact inverse, so large rotations round-trip too.

namespace {

constexpr int helmert_codes[] = { 100040, 100041, 100042, 100043, 100044, 100045, 100046 };
// Slots 0-9; the check reports the scale (slot 6) last.
constexpr int badekas_codes[] = { 100040, 100041, 100042, 100043, 100044, 100045, 100046, 100048, 100049, 100050 };
constexpr int badekas_check_order[]
    = { 100040, 100041, 100042, 100043, 100044, 100045, 100048, 100049, 100050, 100046 };

// A = (1 + ds)·R and its inverse, with the translation (and, for
// Molodensky-Badekas, P + T - A·P) as the constant vector.
struct Helmert
{
    double a[3][3];
    double inverse[3][3];
    // Added after the matrix on the way forward, and so subtracted before the inverse matrix on
    // the way back.
    double shift[3];
};

// Reads values[0] to values[2] as the translation, 3 to 5 as rotations in radians and 6 as the
// scale difference; 7 to 9, the origin, are read only when about_origin is set.
Helmert helmert_of(const double* values, bool about_origin)
{
    const double sx = std::sin(values[3]);
    const double cx = std::cos(values[3]);
    const double sy = std::sin(values[4]);
    const double cy = std::cos(values[4]);
    const double sz = std::sin(values[5]);
    const double cz = std::cos(values[5]);
    // The signs turn the axes, not the point: with a rotation of +90° about Z alone, (1, 0, 0)
    // becomes (0, -1, 0).
    const double r[3][3] = {
        { cy * cz, cx * sz + sx * sy * cz, sx * sz - cx * sy * cz },
        { -cy * sz, cx * cz - sx * sy * sz, sx * cz + cx * sy * sz },
        { sy, -sx * cy, cx * cy },
    };
    // The inverse from the cofactors over the determinant, then the scale.
    const double cofactor[3][3] = {
        { r[1][1] * r[2][2] - r[1][2] * r[2][1], r[1][2] * r[2][0] - r[1][0] * r[2][2],
            r[1][0] * r[2][1] - r[1][1] * r[2][0] },
        { r[0][2] * r[2][1] - r[0][1] * r[2][2], r[0][0] * r[2][2] - r[0][2] * r[2][0],
            r[0][1] * r[2][0] - r[0][0] * r[2][1] },
        { r[0][1] * r[1][2] - r[0][2] * r[1][1], r[0][2] * r[1][0] - r[0][0] * r[1][2],
            r[0][0] * r[1][1] - r[0][1] * r[1][0] },
    };
    // Expanded along the first row; for a rotation it is 1 but for rounding.
    const double determinant = r[0][0] * cofactor[0][0] + r[0][1] * cofactor[0][1] + r[0][2] * cofactor[0][2];
    // The scale difference is a plain fraction: 1e-6 lengthens by one part per million.
    const double scale = 1.0 + values[6];
    Helmert h {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            h.a[i][j] = scale * r[i][j];
            // The swapped indices transpose the cofactors, as the inverse requires. Dividing by
            // the scale undoes the factor in a.
            h.inverse[i][j] = cofactor[j][i] / determinant / scale;
        }
    for (int i = 0; i < 3; ++i) {
        h.shift[i] = values[i];
        // Folds A·(X − P) + P + T into A·X plus a constant, so the per-point work is the same for
        // all methods. With no rotation, ds = 1e-6 and P = 1000000 on one axis, the constant is T
        // + 1000000 − 1000001 = T − 1.
        if (about_origin)
            h.shift[i] += values[7 + i] - (h.a[i][0] * values[7] + h.a[i][1] * values[8] + h.a[i][2] * values[9]);
    }
    return h;
}

int forward(const Helmert& h, const double* from, const double* to, int count, double* points, double* heights)
{
    if (points == nullptr || count <= 0)
        return 0;
    return pe_geocentric_pipeline(from, to, count, points, heights, [&h](double* xyz) {
        // All three inputs are copied first because the loop overwrites xyz while later rows still
        // need the old values.
        const double x = xyz[0];
        const double y = xyz[1];
        const double z = xyz[2];
        for (int i = 0; i < 3; ++i)
            xyz[i] = h.a[i][0] * x + h.a[i][1] * y + h.a[i][2] * z + h.shift[i];
    });
}

int inverse(const Helmert& h, const double* from, const double* to, int count, double* points, double* heights)
{
    if (points == nullptr || count <= 0)
        return 0;
    return pe_geocentric_pipeline(from, to, count, points, heights, [&h](double* xyz) {
        // The shift must come off before the matrix is undone. On one axis with scale 2 and shift
        // 10, 3 goes to 16 and returns as (16 − 10) / 2 = 3.
        const double x = xyz[0] - h.shift[0];
        const double y = xyz[1] - h.shift[1];
        const double z = xyz[2] - h.shift[2];
        for (int i = 0; i < 3; ++i)
            xyz[i] = h.inverse[i][0] * x + h.inverse[i][1] * y + h.inverse[i][2] * z;
    });
}

// Position_Vector's values as Coordinate_Frame's: a copy with the rotations
// negated, the caller's array untouched.
struct Negated_rotations
{
    double values[16];

    explicit Negated_rotations(const double* source)
    {
        // Copies all 16 slots, so the source must hold at least that many doubles.
        for (int i = 0; i < 16; ++i)
            values[i] = source[i];
        values[3] = -values[3];
        values[4] = -values[4];
        values[5] = -values[5];
    }
};

} // namespace

int pe_helmert_parameters(pe_parameter** parameters)
{
    return pe_method_parameters_store(parameters, helmert_codes, 7);
}

int pe_helmert_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return pe_method_parameters_require(parameters, helmert_codes, 7, name, err);
}

int pe_molodensky_badekas_parameters(pe_parameter** parameters)
{
    return pe_method_parameters_store(parameters, badekas_codes, 10);
}

int pe_molodensky_badekas_valid(pe_parameter* const* parameters, const char* name, pe_err* err)
{
    return pe_method_parameters_require(parameters, badekas_check_order, 10, name, err);
}

int pe_coordinate_frame_forward(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    return forward(helmert_of(values, false), spheroid1, spheroid2, count, points, heights);
}

int pe_coordinate_frame_inverse(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    return inverse(helmert_of(values, false), spheroid2, spheroid1, count, points, heights);
}

int pe_position_vector_forward(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    const Negated_rotations copy(values);
    return pe_coordinate_frame_forward(transformation, spheroid1, spheroid2, copy.values, count, points, heights);
}

int pe_position_vector_inverse(const pe_geogtran* transformation, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    // The rotations are negated here just as in the forward call, and the inverse matrix does the
    // reversing. Negated angles alone do not in general undo the full product, because its factors
    // would also have to be taken in the opposite order.
    const Negated_rotations copy(values);
    return pe_coordinate_frame_inverse(transformation, spheroid1, spheroid2, copy.values, count, points, heights);
}

int pe_molodensky_badekas_forward(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    return forward(helmert_of(values, true), spheroid1, spheroid2, count, points, heights);
}

int pe_molodensky_badekas_inverse(const pe_geogtran*, const double* spheroid1, const double* spheroid2,
    const double* values, int count, double* points, double* heights)
{
    return inverse(helmert_of(values, true), spheroid2, spheroid1, count, points, heights);
}
