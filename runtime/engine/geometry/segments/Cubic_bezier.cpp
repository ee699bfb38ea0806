/*
 * Evaluates, measures, cuts and intersects a cubic Bezier segment given by two end points and two
 * control points. Length and nearest-point queries on a curve that is not straight start from
 * get_cached_curve_data, which cuts [0, 1] where x or y turns, and then integrate or search piece
 * by piece. That data depends on the exact coordinates, so code that changes the points has to
 * drop it. One mutex serves all curves and is not recursive: a method holding it must not call
 * another that locks it. Parameters outside [0, 1] count distance along the end tangents, a
 * convention shared by query_coord_2D, t_to_length and length_to_t.
 */
#include "geometry/segments/Cubic_bezier.h"

#include "common/threads/process_counters.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/Error_bounded_double.h"
#include "geometry/math/Root_finder_function.h"
#include "geometry/math/math_constants.h"
#include "geometry/math/root_finding.h"
#include "geometry/model/attribute_values.h"
#include "geometry/segments/Curve_data_cache_2d.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace Vexa_runtimecore::Geometry {

namespace {

// Relative tolerances as powers of two: 2^-44 (about 5.7e-14) stops the length integration, 2^-49
// (about 1.8e-15) decides whether a curve is straight, and 2^-50 (about 8.9e-16) goes to the root
// finder.
constexpr double tolerance_2_44 = 0x1p-44;
constexpr double tolerance_2_49 = 0x1p-49;
constexpr double tolerance_2_50 = 0x1p-50;

// Guards every Bezier's reference to its cached data and the cached length.
std::mutex& bezier_mutex()
{
    // The mutex is allocated once and never deleted, so a curve destroyed or queried during static
    // destruction can still lock it.
    static std::mutex& mutex = *new std::mutex;
    return mutex;
}

// Wraps an input coordinate or constant with error 0, so that the error carried by a later result
// comes from the arithmetic alone.
Error_bounded_double exact(double v)
{
    return { v, 0.0 };
}

double dot(const Point_2D& a, const Point_2D& b)
{
    return a.x * b.x + a.y * b.y;
}

double length_of(const Point_2D& v)
{
    return std::hypot(v.x, v.y);
}

Point_2D scaled(const Point_2D& v, double k)
{
    return { v.x * k, v.y * k };
}

// At t = 1 this computes a + (b - a), which can differ from b in the last bit. Code that needs an
// exact end point has to set it afterwards, as cut_bezier_ignore_attributes does.
Point_2D lerp(const Point_2D& a, const Point_2D& b, double t)
{
    return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t };
}

// The derivative of one coordinate as the quadratic A t^2 + B t + C, with
// error-bounded coefficients.
struct Derivative_coefficients
{
    Error_bounded_double a;
    Error_bounded_double b;
    Error_bounded_double c;
};

// With d10 = p1 - p0, d21 = p2 - p1 and d30 = p3 - p0, the coefficients are A = 3 (d30 - 3 d21), B
// = 6 (d21 - d10) and C = 3 d10. For the coordinates 0, 1, 1, 0 they are 0, -6 and 3, so the
// derivative vanishes at t = 0.5, where the coordinate peaks at 0.75.
Derivative_coefficients derivative_coefficients(double p0, double p1, double p2, double p3)
{
    const Error_bounded_double three = exact(3.0);
    const Error_bounded_double d10 = exact(p1) - exact(p0);
    const Error_bounded_double d21 = exact(p2) - exact(p1);
    const Error_bounded_double d30 = exact(p3) - exact(p0);
    return { three * (d30 - three * d21), exact(2.0) * (three * d21 - three * d10), three * d10 };
}

// Roots in [lo, hi] of the derivative of one coordinate.
int derivative_roots(double p0, double p1, double p2, double p3, double lo, double hi, Error_bounded_double roots[2])
{
    const Derivative_coefficients d = derivative_coefficients(p0, p1, p2, p3);
    // A negative count from the solver becomes 0, so callers can add the counts of x and y and use
    // the sum as an offset into one array.
    const int count = solve_quadratic(d.a, d.b, d.c, lo, hi, roots);
    return count < 0 ? 0 : count;
}

// At most four roots: an insertion sort by value.
void sort_by_value(Error_bounded_double* roots, int count)
{
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && roots[j].value < roots[j - 1].value; --j)
            std::swap(roots[j], roots[j - 1]);
}

// |B'(t)|, the integrand of the length.
double speed(const Cubic_bezier& curve, double t)
{
    return length_of(curve.derivative(t, 1));
}

// Romberg integration of the speed over [a, b] with Neville extrapolation
// to a zero step over the last five estimates.
double romberg_length(const Cubic_bezier& curve, double a, double b, double relative, double absolute)
{
    if (a > b)
        throw_std_invalid_argument("xTo < xFrom");
    if (a == b)
        return 0.0;
    constexpr int window = 5;
    double steps[32];
    double estimates[32];
    double h2 = 1.0;
    double trapezoid = (b - a) * (speed(curve, a) + speed(curve, b)) / 2.0;
    double result = trapezoid;
    for (int n = 1; n <= 32; ++n) {
        if (n > 1) {
            // Pass n adds the midpoints of the 2^(n-2) intervals of the previous pass, so no
            // earlier speed is evaluated again. Pass 2 adds one point, pass 3 two, pass 4 four.
            const double count = std::ldexp(1.0, n - 2);
            const double step = (b - a) / count;
            double sum = 0.0;
            // Compensated summation: the low bits lost when y is added to sum are carried into the
            // next term. Without it, rounding over many midpoints could exceed the very small
            // tolerance.
            double compensation = 0.0;
            for (double k = 0; k < count; k += 1.0) {
                const double y = speed(curve, a + (k + 0.5) * step) - compensation;
                const double t = sum + y;
                compensation = (t - sum) - y;
                sum = t;
            }
            // The mean of the old trapezoid sum and the midpoint sum is the trapezoid sum for half
            // the step.
            trapezoid = 0.5 * (trapezoid + step * sum);
            h2 /= 4.0;
        }
        steps[n - 1] = h2;
        estimates[n - 1] = trapezoid;
        if (n < window)
            continue;
        // Neville's scheme over the last five (h^2, estimate) pairs at 0.
        const double* xa = steps + n - window;
        const double* ya = estimates + n - window;
        double c[window];
        double d[window];
        for (int i = 0; i < window; ++i)
            c[i] = d[i] = ya[i];
        int ns = window - 1; // the smallest step lies nearest 0
        double y = ya[ns--];
        double dy = 0.0;
        for (int m = 1; m < window; ++m) {
            for (int i = 0; i < window - m; ++i) {
                const double ho = xa[i];
                const double hp = xa[i + m];
                const double w = c[i + 1] - d[i];
                // Two steps in the window always differ, as each is a quarter of the one before;
                // the check guards the division below.
                double den = ho - hp;
                if (den == 0.0)
                    throw_internal_error();
                den = w / den;
                d[i] = hp * den;
                c[i] = ho * den;
            }
            // As ns starts at the last index, the test takes the d branch each time, with ns
            // running 3, 2, 1, 0. The last dy serves as the error estimate for the stopping test.
            dy = 2 * (ns + 1) < window - m ? c[ns + 1] : d[ns--];
            y += dy;
        }
        result = y;
        if (std::fabs(dy) <= relative * std::fabs(result) + absolute)
            break;
    }
    return result;
}

// The function solved is the derivative of the squared distance from q to the curve, which is zero
// where the distance has a local extreme. It is a polynomial of degree 5 in t, so its fifth
// derivative is constant and higher orders are 0. Zeros include farthest points too, so
// nearest_on_interval still has to compare distances.
class Get_closest_coordinate_function_bezier : public Root_finder_function
{
public:
    Get_closest_coordinate_function_bezier(const Cubic_bezier& curve, const Point_2D& q)
        : curve_(curve)
        , q_(q)
    { }
    int get_derivative_count() const override { return 6; }
    double evaluate(int order, double t) const override
    {
        const Point_2D b = curve_.get_coord_2D(std::clamp(t, 0.0, 1.0));
        const Point_2D d = b - q_;
        const Point_2D b1 = curve_.derivative(t, 1);
        const Point_2D b2 = curve_.derivative(t, 2);
        const Point_2D b3 = curve_.derivative(t, 3);
        switch (order) {
        case 0:
            return 2.0 * dot(d, b1);
        case 1:
            return 2.0 * (dot(b1, b1) + dot(d, b2));
        case 2:
            return 2.0 * (3.0 * dot(b1, b2) + dot(d, b3));
        case 3:
            return 2.0 * (4.0 * dot(b1, b3) + 3.0 * dot(b2, b2));
        case 4:
            return 2.0 * 10.0 * dot(b2, b3);
        case 5:
            return 2.0 * 10.0 * dot(b3, b3);
        default:
            return 0.0;
        }
    }

private:
    // Held by reference: the curve must outlive the function object and keep its points while
    // roots are sought.
    const Cubic_bezier& curve_;
    Point_2D q_;
};

// Zero where the length from 0 to t equals the target. It falls from target at t = 0 to target
// minus the whole length at t = 1. Each evaluation below t = 1 integrates anew, since only the
// whole length is cached.
class Cubic_bezier_t_finder : public Root_finder_function
{
public:
    Cubic_bezier_t_finder(const Cubic_bezier& curve, double target)
        : curve_(curve)
        , target_(target)
    { }
    int get_derivative_count() const override { return 1; }
    double evaluate(int order, double t) const override
    {
        return order == 0 ? target_ - curve_.calculate_sub_length(0.0, t) : 0.0;
    }

private:
    const Cubic_bezier& curve_;
    double target_;
};

} // namespace

Cubic_bezier::Cubic_bezier()
{
    Common::live_curve_count.fetch_add(1);
}

Cubic_bezier::Cubic_bezier(const Vertex_description* description)
    : Segment(description)
{
    Common::live_curve_count.fetch_add(1);
}

Cubic_bezier::~Cubic_bezier()
{
    Common::live_curve_count.fetch_sub(1);
}

// Releases this curve's reference; other curves sharing the data keep theirs. Call it without
// holding the mutex, which it locks itself.
void Cubic_bezier::drop_cached_data()
{
    std::lock_guard<std::mutex> lock(bezier_mutex());
    cached_.reset();
}

// Changing the control points makes the split parameters and the length wrong, hence the drop.
// Code that sets end points as well should call this last, as split_bezier_ignore_attributes does.
void Cubic_bezier::set_control_points(const Point_2D& p1, const Point_2D& p2)
{
    touch();
    drop_cached_data();
    p1_ = p1;
    p2_ = p2;
}

void Cubic_bezier::write_stored_form(double* numbers) const
{
    numbers[0] = p1_.x;
    numbers[1] = p1_.y;
    numbers[2] = p2_.x;
    numbers[3] = p2_.y;
}

void Cubic_bezier::read_stored_form(const double* numbers)
{
    set_control_points({ numbers[0], numbers[1] }, { numbers[2], numbers[3] });
}

Point_2D Cubic_bezier::polynomial_point(double t) const
{
    // The ends are returned as stored, so neighbouring segments of a path meet exactly, without
    // rounding from the weights.
    if (t == 0.0)
        return start_;
    if (t == 1.0)
        return end_;
    const double u = 1.0 - t;
    const double b0 = u * u * u;
    const double b1 = 3.0 * u * u * t;
    const double b2 = 3.0 * u * t * t;
    const double b3 = t * t * t;
    return { b0 * start_.x + b1 * p1_.x + b2 * p2_.x + b3 * end_.x,
        b0 * start_.y + b1 * p1_.y + b2 * p2_.y + b3 * end_.y };
}

// The polynomial is differentiated as it stands, without clamping t, so outside [0, 1] this is not
// the derivative of the straight extension. At the ends order 1 gives 3 (P1 - P0) and 3 (P3 - P2),
// which are zero when a control point lies on its end point.
Point_2D Cubic_bezier::derivative(double t, int order) const
{
    const double u = 1.0 - t;
    const Point_2D d10 = p1_ - start_;
    const Point_2D d21 = p2_ - p1_;
    const Point_2D d32 = end_ - p2_;
    switch (order) {
    case 1:
        return scaled(scaled(d10, u * u) + scaled(d21, 2.0 * u * t) + scaled(d32, t * t), 3.0);
    case 2:
        return scaled(scaled(d21 - d10, u) + scaled(d32 - d21, t), 6.0);
    case 3:
        return scaled(end_ - scaled(d21, 3.0) - start_, 6.0);
    default:
        return { 0.0, 0.0 };
    }
}

Point_2D Cubic_bezier::unit_tangent(int end) const
{
    Point_2D d = derivative(end == 0 ? 0.0 : 1.0, 1);
    const double length = length_of(d);
    // A control point lying on its end point gives a zero derivative there; the x direction stands
    // in to avoid dividing by zero.
    if (length == 0.0)
        return { 1.0, 0.0 };
    return { d.x / length, d.y / length };
}

double Cubic_bezier::control_polygon_length() const
{
    return length_of(p1_ - start_) + length_of(p2_ - p1_) + length_of(end_ - p2_);
}

// The control polygon is as long as the chord only when the control points lie in order on it.
// Multiplying instead of dividing covers a curve shrunk to one point: 0 >= 0 holds, so it counts
// as straight. A closed curve of some size has chord 0 and does not.
bool Cubic_bezier::is_straight() const
{
    const double polygon = control_polygon_length();
    return polygon * tolerance_2_49 >= polygon - length_of(end_ - start_);
}

// A Bezier curve stays within the convex hull of its four points, so this box contains it without
// solving for extremes, though it may be larger than needed.
Envelope_2D Cubic_bezier::control_box() const
{
    const Point_2D points[4] = { start_, p1_, p2_, end_ };
    Envelope_2D box;
    box.set_from_points(points, 4);
    return box;
}

// Looks first at this curve's own reference, then in the shared cache, and computes only if both
// miss. The mutex is released in between, so it is not held during root finding; two threads may
// therefore compute the same data at once. The returned pointer keeps the data alive even if the
// curve drops it.
std::shared_ptr<Cubic_bezier_cache> Cubic_bezier::get_cached_curve_data() const
{
    {
        std::lock_guard<std::mutex> lock(bezier_mutex());
        if (cached_)
            return cached_;
    }
    auto& cache = Curve_data_cache_2d::instance();
    std::shared_ptr<void> data;
    if (!cache.find(*this, data)) {
        auto value = std::make_shared<Cubic_bezier_cache>();
        value->length = nan;
        // Two quadratics give at most two roots each, so four slots are enough.
        Error_bounded_double roots[4];
        int count = derivative_roots(start_.x, p1_.x, p2_.x, end_.x, 0.0, 1.0, roots);
        count += derivative_roots(start_.y, p1_.y, p2_.y, end_.y, 0.0, 1.0, roots + count);
        sort_by_value(roots, count);
        value->split_parameters.push_back(0.0);
        for (int i = 0; i < count; ++i) {
            // Roots closer than their combined errors cannot be told apart and are merged into the
            // later one, to avoid a tiny piece between them. Roots 0.5 and 0.515 with error 0.01
            // each differ by 0.015 <= 0.02, so one split at 0.5075 remains, which may merge again
            // with the next root.
            if (i + 1 < count && roots[i + 1].value - roots[i].value <= roots[i].error + roots[i + 1].error) {
                roots[i + 1].value = (roots[i].value + roots[i + 1].value) * 0.5;
                roots[i + 1].error = std::max(roots[i].error, roots[i + 1].error);
                continue;
            }
            value->split_parameters.push_back(roots[i].value);
        }
        value->split_parameters.push_back(1.0);
        data = value;
        cache.add(*this, data);
    }
    auto shared = std::static_pointer_cast<Cubic_bezier_cache>(data);
    std::lock_guard<std::mutex> lock(bezier_mutex());
    cached_ = shared;
    return shared;
}

// Repeated interpolation yields the control points of both halves. For the coordinates 0, 1, 1, 0
// and t = 0.5 the left half gets 0, 0.5, 0.75, 0.75 and the right half 0.75, 0.75, 0.5, 0. Neither
// output may be this curve because the right half still reads end_ after the left has been
// written.
void Cubic_bezier::split_bezier_ignore_attributes(double t, Cubic_bezier* left, Cubic_bezier* right) const
{
    if (left == this || right == this)
        throw_invalid_argument("Cubic_bezier::split_bezier_ignore_attributes");
    const Point_2D p01 = lerp(start_, p1_, t);
    const Point_2D p12 = lerp(p1_, p2_, t);
    const Point_2D p23 = lerp(p2_, end_, t);
    const Point_2D p012 = lerp(p01, p12, t);
    const Point_2D p123 = lerp(p12, p23, t);
    const Point_2D p0123 = lerp(p012, p123, t);
    if (left) {
        left->set_start_xy(start_.x, start_.y);
        left->set_end_xy(p0123.x, p0123.y);
        left->set_control_points(p01, p012);
    }
    if (right) {
        right->set_start_xy(p0123.x, p0123.y);
        right->set_end_xy(end_.x, end_.y);
        right->set_control_points(p123, p23);
    }
}

void Cubic_bezier::cut_bezier_ignore_attributes(double t0, double t1, Cubic_bezier& out) const
{
    // Splits at t1 first and then splits the left part, where t0 has become t0 / t1. Cutting
    // [0.25, 0.5] splits at 0.5 and then at 0.25 / 0.5 = 0.5. It expects 0 <= t0 <= t1 <= 1.
    Cubic_bezier left;
    split_bezier_ignore_attributes(t1, &left, nullptr);
    // Up to t1 = 0 the left part is the start point, whatever t0: t0 / t1
    // would be NaN.
    left.split_bezier_ignore_attributes(t1 == 0.0 ? 0.0 : t0 / t1, nullptr, &out);
    // The splits round: a piece that reaches the curve's end must end on its
    // end point exactly, as the next segment of a path starts there.
    if (t1 == 1.0)
        out.set_end_xy(end_.x, end_.y);
}

double Cubic_bezier::calculate_sub_length(double t0, double t1) const
{
    if (t0 < 0.0 || t1 > 1.0)
        return nan;
    if (t0 > t1)
        throw_invalid_argument("calculate_sub_length");
    if (t0 == t1 || is_degenerate(0.0))
        return 0.0;
    // The pieces between splits are integrated one by one. With splits 0, 0.5, 1 and the range
    // [0.25, 0.75] these are [0.25, 0.5] and [0.5, 0.75]. As the last split is 1, the loop always
    // reaches t1.
    const auto data = get_cached_curve_data();
    const bool whole = t0 == 0.0 && t1 == 1.0;
    if (whole) {
        // The length lies in data that several curves may share, so it is read and written under
        // the mutex, which is free during the integration itself.
        std::lock_guard<std::mutex> lock(bezier_mutex());
        if (!std::isnan(data->length))
            return data->length;
    }
    // Scaled by the control polygon, so that a piece of nearly zero length can still meet the
    // tolerance.
    const double absolute = control_polygon_length() * tolerance_2_44;
    double sum = 0.0;
    double from = t0;
    for (double split : data->split_parameters) {
        if (split <= from)
            continue;
        const double to = std::min(split, t1);
        sum += romberg_length(*this, from, to, tolerance_2_44, absolute);
        from = to;
        if (from >= t1)
            break;
    }
    if (whole) {
        std::lock_guard<std::mutex> lock(bezier_mutex());
        data->length = sum;
    }
    return sum;
}

// Speed is extreme where B' and B'' are perpendicular, so the cubic solved is their dot product,
// summed over x and y. The result can be true while t stays -2: critical points exist, but each is
// faster than the slower end.
bool Cubic_bezier::get_min_speed_parameter(double& t) const
{
    t = -2.0;
    // B'(t) = A t^2 + B t + C; its product with B''(t) = 2 A t + B.
    const Error_bounded_double three = exact(3.0);
    Error_bounded_double coefficients[4] = {}; // t^3, t^2, t, 1
    for (int axis = 0; axis < 2; ++axis) {
        const double p0 = axis == 0 ? start_.x : start_.y;
        const double p1 = axis == 0 ? p1_.x : p1_.y;
        const double p2 = axis == 0 ? p2_.x : p2_.y;
        const double p3 = axis == 0 ? end_.x : end_.y;
        const auto [a, b, c] = derivative_coefficients(p0, p1, p2, p3);
        coefficients[0] = coefficients[0] + exact(2.0) * a * a;
        coefficients[1] = coefficients[1] + three * a * b;
        coefficients[2] = coefficients[2] + b * b + exact(2.0) * a * c;
        coefficients[3] = coefficients[3] + b * c;
    }
    Error_bounded_double roots[4];
    int count;
    // The leading coefficient is a sum of squares, so it is 0 when neither axis has a cubic term,
    // and the equation drops to a quadratic.
    if (coefficients[0].value == 0.0)
        count = solve_quadratic(coefficients[1], coefficients[2], coefficients[3], 0.0, 1.0, roots);
    else
        count = cubic_polynomial_solver(
            coefficients[0], coefficients[1], coefficients[2], coefficients[3], 0.0, 1.0, roots);
    if (count > 3)
        throw_internal_error("release assert");
    if (count <= 0)
        return false;
    // Starting from the slower end leaves just those critical points that are at least as slow as
    // both ends; on a tie the later root wins.
    double bar = std::min(length_of(derivative(1.0, 1)), length_of(derivative(0.0, 1)));
    for (int i = 0; i < count; ++i) {
        const double v = length_of(derivative(roots[i].value, 1));
        if (v <= bar) {
            bar = v;
            t = roots[i].value;
        }
    }
    return true;
}

int Cubic_bezier::get_type() const
{
    return Geometry_type::Cubic_bezier;
}

void Cubic_bezier::query_envelope_2D(Envelope_2D& rectangle) const
{
    rectangle.set_coords(start_.x, start_.y, end_.x, end_.y);
    // If the box of the end points holds both control points, it holds the convex hull and so the
    // whole curve, and no roots are needed.
    if (rectangle.contains(p1_) && rectangle.contains(p2_))
        return;
    Error_bounded_double roots[2];
    const int x_count = derivative_roots(start_.x, p1_.x, p2_.x, end_.x, 0.0, 1.0, roots);
    for (int i = 0; i < x_count; ++i) {
        // The ends are already in the box, so only turning points strictly inside matter. For x
        // coordinates 0, 1, 1, 0 the root 0.5 raises xmax to 0.75, where the loose box would give
        // 1.
        if (roots[i].value > 0.0 && roots[i].value < 1.0) {
            const double x = polynomial_point(roots[i].value).x;
            rectangle.xmin = std::min(rectangle.xmin, x);
            rectangle.xmax = std::max(rectangle.xmax, x);
        }
    }
    const int y_count = derivative_roots(start_.y, p1_.y, p2_.y, end_.y, 0.0, 1.0, roots);
    for (int i = 0; i < y_count; ++i) {
        if (roots[i].value > 0.0 && roots[i].value < 1.0) {
            const double y = polynomial_point(roots[i].value).y;
            rectangle.ymin = std::min(rectangle.ymin, y);
            rectangle.ymax = std::max(rectangle.ymax, y);
        }
    }
}

void Cubic_bezier::query_envelope_3D(Envelope_3D& box) const
{
    Envelope_2D rectangle;
    query_envelope_2D(rectangle);
    const Envelope_1D z(get_end_attribute(0, Semantics::z, 0), get_end_attribute(1, Semantics::z, 0));
    box = { rectangle.xmin, rectangle.ymin, z.vmin, rectangle.xmax, rectangle.ymax, z.vmax };
}

void Cubic_bezier::query_loose_envelope_3D(Envelope_3D& box) const
{
    const Envelope_2D rectangle = control_box();
    const Envelope_1D z(get_end_attribute(0, Semantics::z, 0), get_end_attribute(1, Semantics::z, 0));
    box = { rectangle.xmin, rectangle.ymin, z.vmin, rectangle.xmax, rectangle.ymax, z.vmax };
}

void Cubic_bezier::query_loose_envelope_2D(Envelope_2D& rectangle) const
{
    rectangle = control_box();
}

void Cubic_bezier::apply_transformation(const Transformation_3D&)
{
    throw_not_implemented();
}

void Cubic_bezier::apply_transformation(const Transformation_2D& transformation)
{
    Point_2D points[4] = { start_, p1_, p2_, end_ };
    transformation.transform(points, 4, points);
    touch();
    drop_cached_data();
    start_ = points[0];
    p1_ = points[1];
    p2_ = points[2];
    end_ = points[3];
}

std::unique_ptr<Geometry> Cubic_bezier::create_instance() const
{
    return std::make_unique<Cubic_bezier>(get_description());
}

// Outside [0, 1] the excess of t is a distance along the unit tangent: t = -3 lies 3 units behind
// the start and t = 1.5 half a unit past the end.
void Cubic_bezier::query_coord_2D(double t, Point_2D& point) const
{
    if (t < 0.0) {
        const Point_2D tangent = unit_tangent(0);
        point = { start_.x + tangent.x * t, start_.y + tangent.y * t };
    } else if (t > 1.0) {
        const Point_2D tangent = unit_tangent(1);
        point = { end_.x + tangent.x * (t - 1.0), end_.y + tangent.y * (t - 1.0) };
    } else {
        point = polynomial_point(t);
    }
}

void Cubic_bezier::cut(double t0, double t1, Segment_buffer& buffer) const
{
    auto& piece = static_cast<Cubic_bezier&>(buffer.create(Geometry_type::Cubic_bezier));
    // The piece takes this curve's vertex description before its attributes are set.
    piece.assign_vertex_description(get_description());
    cut_bezier_ignore_attributes(t0, t1, piece);
    set_piece_attributes(piece, t0, t1);
}

double Cubic_bezier::get_attribute_at(double t, int semantics, int ordinate) const
{
    check_semantics(semantics);
    if (semantics == Semantics::position)
        return ordinate == 0 ? get_coord_x(t) : get_coord_y(t);
    // Attributes follow the share of length, not t. If t = 0.5 has covered 30 of 40 units, f is
    // 0.75. A curve without length uses f = 0 instead of dividing by zero.
    const double length = calculate_sub_length(0.0, 1.0);
    const double f = length > 0.0 ? t_to_length(t) / length : 0.0;
    return interpolate_attribute(f, semantics, ordinate);
}

// Compares both interval ends with the roots found between them, since the nearest point may be an
// end where the derivative is not zero. The strict comparison keeps ta on a tie with a later
// candidate.
double Cubic_bezier::nearest_on_interval(double ta, double tb, const Point_2D& q, double& distance) const
{
    if (std::isnan(ta) || std::isnan(tb)) {
        distance = nan;
        return nan;
    }
    if (ta > tb)
        std::swap(ta, tb);
    const Get_closest_coordinate_function_bezier f(*this, q);
    double roots[18];
    const int found = find_roots_in_interval(
        f, ta, tb, 18, roots, tolerance_2_50, (std::fabs(ta) + std::fabs(tb)) * tolerance_2_50);
    double best_t = ta;
    distance = length_of(get_coord_2D(ta) - q);
    auto consider = [&](double t) {
        const double d = length_of(get_coord_2D(t) - q);
        if (d < distance) {
            distance = d;
            best_t = t;
        }
    };
    consider(tb);
    for (int i = 0; i < std::min(found, 18); ++i)
        consider(roots[i]);
    return best_t;
}

double Cubic_bezier::get_closest_coordinate(const Point_2D& point, bool extrapolate) const
{
    if (is_straight()) {
        const Point_2D chord = end_ - start_;
        const double dd = dot(chord, chord);
        // A straight curve with a zero chord has its four points together, so every parameter
        // gives the same point and the middle is returned.
        if (dd == 0.0)
            return 0.5;
        const double u = dot(point - start_, chord) / dd;
        return extrapolate ? u : std::clamp(u, 0.0, 1.0);
    }
    const auto data = get_cached_curve_data();
    double best_t = 0.0;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < data->split_parameters.size(); ++i) {
        double d = 0.0;
        const double t = nearest_on_interval(data->split_parameters[i], data->split_parameters[i + 1], point, d);
        if (d < best) {
            best = d;
            best_t = t;
        }
    }
    if (extrapolate) {
        const Point_2D t0 = unit_tangent(0);
        const double u0 = dot(point - start_, t0);
        // Only a point behind the start can be nearer to the start extension. The signed
        // projection u0 is itself the parameter there: 3 units behind gives -3. Past the end the
        // parameter is 1 plus the projection.
        if (u0 < 0.0) {
            const double d = length_of(start_ + scaled(t0, u0) - point);
            if (d < best) {
                best = d;
                best_t = u0;
            }
        }
        const Point_2D t1 = unit_tangent(1);
        const double u1 = dot(point - end_, t1);
        if (u1 > 0.0) {
            const double d = length_of(end_ + scaled(t1, u1) - point);
            if (d < best) {
                best = d;
                best_t = 1.0 + u1;
            }
        }
    }
    return best_t;
}

// Equal end heights are treated as a horizontal segment. The end points are tested before solving,
// so their exact x is returned. If a curve that is not straight crosses y several times, the
// crossing with the smallest t is used.
double Cubic_bezier::x_at_y(double y, double x_if_horizontal) const
{
    if (start_.y == end_.y)
        return y == start_.y ? x_if_horizontal : nan;
    if (y == start_.y)
        return start_.x;
    if (y == end_.y)
        return end_.x;
    double xs[3];
    const int count = intersection_with_axis(true, y, xs, nullptr);
    return count > 0 ? xs[0] : nan;
}

// Solves coordinate minus value = 0 on [0, 1] and reports the crossings in order of t. For y
// coordinates 0, 1, 1, 0 and value 0.5625 the cubic term vanishes and the roots are 0.25 and 0.75.
// Each output may be null, otherwise it needs room for three. A negative solver count is passed on
// with nothing written.
int Cubic_bezier::intersection_with_axis(bool horizontal, double value, double* other, double* t) const
{
    if (is_straight())
        return Line(start_.x, start_.y, end_.x, end_.y).intersection_with_axis(horizontal, value, other, t);
    const double p0 = horizontal ? start_.y : start_.x;
    const double p1 = horizontal ? p1_.y : p1_.x;
    const double p2 = horizontal ? p2_.y : p2_.x;
    const double p3 = horizontal ? end_.y : end_.x;
    const Error_bounded_double three = exact(3.0);
    const Error_bounded_double d10 = exact(p1) - exact(p0);
    const Error_bounded_double d21 = exact(p2) - exact(p1);
    const Error_bounded_double a3 = exact(p3) - exact(p0) - three * d21;
    const Error_bounded_double a2 = three * (d21 - d10);
    const Error_bounded_double a1 = three * d10;
    const Error_bounded_double a0 = exact(p0) - exact(value);
    Error_bounded_double roots[4];
    int count;
    if (a3.value == 0.0)
        count = solve_quadratic(a2, a1, a0, 0.0, 1.0, roots);
    else
        count = cubic_polynomial_solver(a3, a2, a1, a0, 0.0, 1.0, roots);
    if (count < 0)
        return count;
    count = std::min(count, 3);
    sort_by_value(roots, count);
    for (int i = 0; i < count; ++i) {
        const Point_2D p = get_coord_2D(roots[i].value);
        if (other)
            other[i] = horizontal ? p.x : p.y;
        if (t)
            t[i] = roots[i].value;
    }
    return count;
}

int Cubic_bezier::get_y_monotonic_parts(Segment_buffer*, int capacity) const
{
    if (capacity < 2)
        throw_invalid_argument();
    get_cached_curve_data();
    return 0;
}

// Past either end one unit of t is one unit of length. With a whole length of 40, t = 4 gives 43,
// and length_to_t(43) gives 4 again.
double Cubic_bezier::t_to_length(double t) const
{
    if (t < 0.0)
        return t;
    if (t > 1.0)
        return calculate_sub_length(0.0, 1.0) + (t - 1.0);
    return calculate_sub_length(0.0, t);
}

double Cubic_bezier::length_to_t(double length) const
{
    const double total = calculate_sub_length(0.0, 1.0);
    if (length <= 0.0)
        return length;
    if (length >= total)
        return length - total + 1.0;
    const Cubic_bezier_t_finder f(*this, length);
    double roots[2];
    // Length does not decrease with t, so a target strictly between 0 and the total is expected to
    // give one root; another count is an error.
    if (find_roots_in_interval(f, 0.0, 1.0, 2, roots, tolerance_2_50, tolerance_2_50) != 1)
        throw_internal_error();
    return roots[0];
}

int Cubic_bezier::estimate_extra_memory_size() const
{
    // get_cached_curve_data is const and may set cached_ from another thread, so even this read
    // needs the lock.
    std::lock_guard<std::mutex> lock(bezier_mutex());
    if (!cached_)
        return 40;
    const int bytes = int(cached_->split_parameters.capacity() * sizeof(double));
    return 40 + bytes / 8 * 8 + 24;
}

// The inflated control box cheaply rejects points that cannot lie within tolerance. exclude_ends
// excludes just points exactly equal to an end; one slightly beside it is still tested.
bool Cubic_bezier::is_intersecting_point(const Point_2D& point, double tolerance, bool exclude_ends) const
{
    if (exclude_ends && (point == start_ || point == end_))
        return false;
    if (!control_box().get_inflated(tolerance, tolerance).contains(point))
        return false;
    const double t = get_closest_coordinate(point, false);
    return length_of(get_coord_2D(t) - point) <= tolerance;
}

// Reports the nearest parameter of each monotone piece that lies within tolerance. Writing stops
// at t_capacity while counting goes on, so the result may exceed the number stored; with a null t
// it only counts.
int Cubic_bezier::intersection_with_point(const Point_2D& point, double* t, int t_capacity, double tolerance) const
{
    if (t && t_capacity < 1)
        throw_out_of_range();
    if (!control_box().get_inflated(tolerance, tolerance).contains(point))
        return 0;
    const auto data = get_cached_curve_data();
    int count = 0;
    double last = nan;
    for (std::size_t i = 0; i + 1 < data->split_parameters.size(); ++i) {
        double d = 0.0;
        const double u = nearest_on_interval(data->split_parameters[i], data->split_parameters[i + 1], point, d);
        // A point at a split is nearest for both neighbouring pieces with the same parameter, so
        // it is counted once. The negated test also rejects a NaN distance.
        if (!(d <= tolerance) || u == last)
            continue;
        if (t && count < t_capacity)
            t[count] = u;
        ++count;
        last = u;
    }
    return count;
}

// The length of the result is the speed, not 1, and it is zero at an end whose control point
// coincides with it.
Point_2D Cubic_bezier::get_tangent(double t) const
{
    return derivative(std::clamp(t, 0.0, 1.0), 1);
}

// The exact integral of (y - start y) dx along the curve, from the power form of both coordinates.
// For x = 0, 1, 2, 3 and y = 0, 1, 1, 0 we get a = 0, b = 0 and c = d = e = 3; only the last term
// remains, (-1 + 1.5) * 3 = 1.5.
double Cubic_bezier::calculate_area_term() const
{
    const double a = 3.0 * (p2_.y - p1_.y);
    const double b = end_.y - start_.y - a;
    const double c = 3.0 * (p1_.y - start_.y);
    const double d = 3.0 * (p2_.x - p1_.x);
    const double e = 3.0 * (p1_.x - start_.x);
    return (0.4 * b + 0.5 * (a - c) + (2.0 / 3.0) * c) * (d - e)
        + (0.6 * (a - c) + 0.5 * b + 0.75 * c) * (end_.x - start_.x - d) + ((a - c) / 3.0 + 0.25 * b + 0.5 * c) * e;
}

// The destination must be a Cubic_bezier. It shares the cached data instead of copying it, which
// is valid only if its end points equal those of this curve, as they are not copied here.
void Cubic_bezier::copy_curve_to(Segment& destination) const
{
    auto& d = static_cast<Cubic_bezier&>(destination);
    d.p1_ = p1_;
    d.p2_ = p2_;
    std::lock_guard<std::mutex> lock(bezier_mutex());
    d.cached_ = cached_;
}

// Compares the control points alone, coordinate by coordinate, not by distance. The other segment
// must already be known to be a Cubic_bezier.
bool Cubic_bezier::equals_curve(const Segment& other, double tolerance) const
{
    const auto& o = static_cast<const Cubic_bezier&>(other);
    return std::fabs(p1_.x - o.p1_.x) <= tolerance && std::fabs(p1_.y - o.p1_.y) <= tolerance
        && std::fabs(p2_.x - o.p2_.x) <= tolerance && std::fabs(p2_.y - o.p2_.y) <= tolerance;
}

bool Cubic_bezier::equals_curve(const Segment& other) const
{
    const auto& o = static_cast<const Cubic_bezier&>(other);
    return p1_ == o.p1_ && p2_ == o.p2_;
}

// Reversal turns each split parameter s into 1 - s, so the cached data no longer fits: a split at
// 0.25 moves to 0.75. The end points are not swapped here.
void Cubic_bezier::reverse_curve()
{
    std::swap(p1_, p2_);
    drop_cached_data();
}

int Cubic_bezier::hash_curve() const
{
    int h = 0;
    for (double v : { p1_.x, p1_.y, p2_.x, p2_.y })
        h = hash_step(h, v);
    // Clearing the top bit keeps the hash non-negative.
    return int((std::uint32_t(h) ^ 11u) & 0x7FFFFFFFu);
}

void Cubic_bezier::swap_curve(Segment& other)
{
    auto& o = static_cast<Cubic_bezier&>(other);
    std::swap(p1_, o.p1_);
    std::swap(p2_, o.p2_);
    // One mutex guards both curves, so a single lock covers the exchange and no locking order is
    // needed. Each curve's cached data moves along with its control points.
    std::lock_guard<std::mutex> lock(bezier_mutex());
    cached_.swap(o.cached_);
}

} // namespace Vexa_runtimecore::Geometry
