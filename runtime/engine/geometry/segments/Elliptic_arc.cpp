/*
 * Stores an arc of an ellipse as centre, semi-major axis, axis ratio, rotation, start angle and
 * signed sweep beside its two end points, and answers geometric queries from them. The parameter t
 * is linear in the ellipse's own angle, theta0_ + sweep_ * t, so on a true ellipse it is not
 * proportional to length. The other construct methods work out their input and end in
 * construct_from_endpoints, which settles the state. Many queries treat the line form, a straight
 * chord, apart. Lengths on true ellipses use elliptic integrals whose constants
 * get_cached_ellipse_data shares through Curve_data_cache_2d; a change of shape has to drop them.
 */
#include "geometry/segments/Elliptic_arc.h"

#include "common/threads/process_counters.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/Bounded_matrix_2d.h"
#include "geometry/math/Error_bounded_double.h"
#include "geometry/math/Root_finder_function.h"
#include "geometry/math/elliptic_integrals.h"
#include "geometry/math/math_constants.h"
#include "geometry/math/root_finding.h"
#include "geometry/model/attribute_values.h"
#include "geometry/segments/Curve_data_cache_2d.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double arc_tolerance_2_50 = 0x1p-50;

// Guards every arc's reference to its cached ellipse data.
std::mutex& arc_mutex()
{
    // Allocated once and never destroyed, so arcs that outlive other statics at exit can still
    // lock it.
    static std::mutex& mutex = *new std::mutex;
    return mutex;
}

Error_bounded_double arc_exact(double v)
{
    return { v, 0.0 };
}

bool vanishes(const Error_bounded_double& x)
{
    // Zero here means that the error bound covers the value, not that the value is exactly 0. A
    // NaN value fails the comparison and counts as not vanishing.
    return std::fabs(x.value) <= x.error;
}

// Whether p, relative to the center in the axes' frame and divided by the
// semi-axes, lies on the unit circle within its rounding.
bool on_ellipse(const Point_2D& p, const Point_2D& c, double a, double b, double cos_phi, double sin_phi, double& x_out,
    double& y_out)
{
    const Error_bounded_double dx = arc_exact(p.x) - arc_exact(c.x);
    const Error_bounded_double dy = arc_exact(p.y) - arc_exact(c.y);
    const Error_bounded_double u = dx * arc_exact(cos_phi) + dy * arc_exact(sin_phi);
    const Error_bounded_double v = dy * arc_exact(cos_phi) - dx * arc_exact(sin_phi);
    const Error_bounded_double x = u / arc_exact(a);
    const Error_bounded_double y = v / arc_exact(b);
    // The direction is written whatever the outcome, since construct_from_endpoints derives its
    // angles from it even for an end that fails the test.
    x_out = x.value;
    y_out = y.value;
    return vanishes(x * x + y * y - arc_exact(1.0));
}

double point_distance(const Point_2D& p, const Point_2D& q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

// The derivative of half the squared distance from (a sqrt(1 - u^2), b u) to
// (x, y) in u = sin psi; its second order is the derivative times
// sqrt(1 - u^2), which has the same roots inside (0, 1) and stays finite at 1.
class Get_closest_coordinate_function : public Root_finder_function
{
public:
    Get_closest_coordinate_function(double a, double b, double x, double y)
        : a_(a)
        , b_(b)
        , x_(x)
        , y_(y)
    { }
    int get_derivative_count() const override { return 2; }
    double evaluate(int derivative, double u) const override
    {
        // The clamp keeps the square root real when rounding puts u just above 1.
        const double w = std::sqrt(std::max(0.0, 1.0 - u * u));
        if (derivative == 0)
            return (b_ * u - y_) * b_ * w - (a_ * w - x_) * a_ * u;
        // With w = sqrt(1 - u^2), the value above has the derivative (b^2 - a^2)(w - u^2 / w) + y
        // b u / w + x a; multiplying by w removes the division that would blow up at u = 1.
        return (b_ * b_ - a_ * a_) * (1.0 - 2.0 * u * u) + y_ * b_ * u + x_ * a_ * w;
    }

private:
    double a_, b_, x_, y_;
};

} // namespace

Elliptic_arc::Elliptic_arc()
    : center_(0.0, 0.0)
    , mid_(0.0, 0.0)
{
    // Each constructor here adds one and the destructor takes it off again. The cache sizes itself
    // by this count, so another constructor would have to keep the balance.
    Common::live_curve_count.fetch_add(1);
}

Elliptic_arc::Elliptic_arc(const Vertex_description* description)
    : Segment(description)
    , center_(0.0, 0.0)
    , mid_(0.0, 0.0)
{
    Common::live_curve_count.fetch_add(1);
}

Elliptic_arc::~Elliptic_arc()
{
    Common::live_curve_count.fetch_sub(1);
}

void Elliptic_arc::set_rotation(double rotation)
{
    // The cosine and sine are kept beside the angle because nearly every query needs them.
    // Changing phi_ without this method would leave them stale.
    phi_ = rotation;
    cos_phi_ = std::cos(rotation);
    sin_phi_ = std::sin(rotation);
}

void Elliptic_arc::drop_cached_data()
{
    // Needed whenever r_ may change, as the cached constants derive from it. The lock is for other
    // threads that may be reading or filling cached_ through a const method.
    std::lock_guard<std::mutex> lock(arc_mutex());
    cached_.reset();
}

Point_2D Elliptic_arc::point_at_angle(double theta) const
{
    // The angle is the ellipse's parameter, not the direction seen from the centre: with a_ = 2,
    // r_ = 0.5 and no rotation, pi/4 gives an offset of (1.414, 0.707). The centre, axes and
    // rotation must be set before the call.
    const double b = a_ * r_;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    return { center_.x + a_ * c * cos_phi_ - b * s * sin_phi_, center_.y + a_ * c * sin_phi_ + b * s * cos_phi_ };
}

bool Elliptic_arc::construct_from_endpoints(const Point_2D& start, const Point_2D& end, bool is_major, bool is_ccw,
    const Point_2D& center, double semi_major, double ratio, double rotation)
{
    // Returns true when the arguments could not be honoured as given, so that the stored shape
    // differs from them: the axes were scaled to reach the ends, or the result has no ellipse.
    touch();
    drop_cached_data();
    set_rotation(rotation);
    start_ = start;
    end_ = end;
    // Rebuilt from the two arguments alone, so an elliptic_form bit set earlier does not survive
    // this call.
    flags_ = (is_major ? major : 0) | (is_ccw ? counterclockwise : 0);
    a_ = std::fabs(semi_major);
    r_ = std::fabs(ratio);
    if (r_ > 1.0) {
        a_ *= r_;
        r_ = 1.0 / r_;
    }
    const bool same_ends = start == end;
    // A flat ellipse, or equal ends without a centre, determines no curve. The NaN centre marks
    // that state, and mid_ becomes the middle of the chord.
    if (r_ == 0.0 || (center.is_NaN() && same_ends)) {
        center_ = { nan, nan };
        sweep_ = 0.0;
        theta0_ = 0.0;
        mid_ = { (start.x + end.x) * 0.5, (start.y + end.y) * 0.5 };
        return true;
    }
    bool adjusted = false;
    double b = a_ * r_;
    if (same_ends) {
        center_ = center;
        const double dx = start.x - center.x;
        const double dy = start.y - center.y;
        const double x = dx * cos_phi_ + dy * sin_phi_;
        const double y = dy * cos_phi_ - dx * sin_phi_;
        // g scales both axes so that the ellipse passes through the point. With a_ = 2, b = 1 and
        // the point at (4, 0) from the centre, g is 2 and the axes become 4 and 2; the ratio
        // stays.
        const double g = std::sqrt((y / b) * (y / b) + (x / a_) * (x / a_));
        theta0_ = std::atan2(y / b, x / a_);
        adjusted = g != 1.0;
        a_ *= g;
        // Equal ends leave two readings, a single point or a full turn, and only the major flag
        // tells them apart.
        if (!is_major) {
            sweep_ = 0.0;
            mid_ = start;
            return adjusted;
        }
        sweep_ = is_ccw ? two_pi : -two_pi;
        mid_ = point_at_angle(theta0_ + sweep_ * 0.5);
        return adjusted;
    }
    double start_x = 0.0, start_y = 0.0, end_x = 0.0, end_y = 0.0;
    // Both ends are tested (no short circuit): each test also gives that
    // end's direction in the axes' frame.
    bool keep_center = false;
    if (!center.is_NaN()) {
        const bool start_on = on_ellipse(start, center, a_, b, cos_phi_, sin_phi_, start_x, start_y);
        const bool end_on = on_ellipse(end, center, a_, b, cos_phi_, sin_phi_, end_x, end_y);
        // One end on the ellipse is enough to trust the given centre. The sweep then follows from
        // that centre and the direction flag, and is_major no longer influences it.
        keep_center = start_on || end_on;
    }
    if (keep_center) {
        center_ = center;
    } else {
        const double hx = (start.x - end.x) * 0.5;
        const double hy = (start.y - end.y) * 0.5;
        const double dx = hx * cos_phi_ + hy * sin_phi_;
        const double dy = hy * cos_phi_ - hx * sin_phi_;
        // lambda above 1 means that the half chord does not fit in the ellipse. For a unit circle
        // with ends 4 apart it is 4, so the axes double and the centre falls on the middle of the
        // chord.
        const double lambda = (dy / b) * (dy / b) + (dx / a_) * (dx / a_);
        double ox = 0.0;
        double oy = 0.0;
        if (lambda > 1.0) {
            const double grow = std::sqrt(lambda);
            a_ *= grow;
            b = a_ * r_;
            adjusted = true;
        } else {
            const double denominator = b * b * dx * dx + a_ * a_ * dy * dy;
            const double numerator = a_ * a_ * b * b - denominator;
            // For lambda close to 1 rounding can make the numerator negative; the centre then
            // stays on the chord's middle instead of turning NaN.
            double k = numerator > 0.0 ? std::sqrt(numerator / denominator) : 0.0;
            // Two ellipses of this size pass through both ends, and the sign picks one. On a unit
            // circle from (1, 0) to (0, 1), counterclockwise and minor gives k = 1 and the centre
            // (0, 0); with major set, k = -1 and the centre is (1, 1).
            if (is_major == is_ccw)
                k = -k;
            ox = k * dy * a_ / b;
            oy = -k * dx * b / a_;
        }
        center_ = { (start.x + end.x) * 0.5 + ox * cos_phi_ - oy * sin_phi_,
            (start.y + end.y) * 0.5 + ox * sin_phi_ + oy * cos_phi_ };
        start_x = (dx - ox) / a_;
        start_y = (dy - oy) / b;
        end_x = (-dx - ox) / a_;
        end_y = (-dy - oy) / b;
    }
    theta0_ = std::atan2(start_y, start_x);
    // atan2 of the cross and dot products gives the shorter turn, which is then moved by a full
    // turn if its sign contradicts the direction. A quarter turn of pi/2 asked for clockwise
    // becomes -3 pi/2.
    double s = std::atan2(start_x * end_y - start_y * end_x, start_x * end_x + start_y * end_y);
    if (is_ccw && s < 0.0)
        s += two_pi;
    else if (!is_ccw && s > 0.0)
        s -= two_pi;
    sweep_ = s;
    mid_ = point_at_angle(theta0_ + sweep_ * 0.5);
    return adjusted;
}

void Elliptic_arc::construct_from_center_angles(
    double semi_major, double ratio, const Point_2D& center, double start_angle, double sweep, double rotation)
{
    double a = std::fabs(semi_major);
    double r = std::fabs(ratio);
    if (r > 1.0) {
        a *= r;
        r = 1.0 / r;
    }
    // point_at_angle reads these members, so they are filled before the end points can be
    // computed. construct_from_endpoints then sets them again.
    a_ = a;
    r_ = r;
    center_ = center;
    set_rotation(rotation);
    const Point_2D start = point_at_angle(start_angle);
    const Point_2D end = point_at_angle(start_angle + sweep);
    // Only the end points, the direction and the major flag are passed on, so whole turns drop
    // out: a sweep of 5 pi/2 is stored as about pi/2.
    construct_from_endpoints(start, end, std::fabs(sweep) > pi, sweep > 0.0, center, a, r, rotation);
}

void Elliptic_arc::construct_three_point(const Point_2D& start, const Point_2D& end, const Point_2D& interior)
{
    const Error_bounded_double dx = arc_exact(end.x) - arc_exact(start.x);
    const Error_bounded_double dy = arc_exact(end.y) - arc_exact(start.y);
    const Error_bounded_double lx = arc_exact(interior.x) - arc_exact(start.x);
    const Error_bounded_double ly = arc_exact(interior.y) - arc_exact(start.y);
    // Twice the signed area of the triangle of the three points; when it vanishes within its
    // rounding, no circumcentre can be computed.
    const Error_bounded_double d = dx * ly - dy * lx;
    Point_2D center;
    double radius;
    bool is_major;
    bool is_ccw;
    if (vanishes(d)) {
        // With equal ends this makes a full circle whose diameter runs from the end to the
        // interior point: ends at (0, 0) and interior (2, 0) give centre (1, 0), radius 1 and a
        // clockwise turn.
        center = { (interior.x + (start.x + end.x) * 0.5) * 0.5, (interior.y + (start.y + end.y) * 0.5) * 0.5 };
        radius = point_distance(center, interior);
        is_major = true;
        is_ccw = false;
    } else {
        const Error_bounded_double half { 0.5, 0.0 };
        // The centre's offset from start solves two linear equations by Cramer's rule. For start
        // (0, 0), end (2, 0) and interior (1, 1), d = 2, e = 2 and f = 1, which gives the offset
        // (1, 0) and radius 1.
        const Error_bounded_double e = (dx * dx + dy * dy) * half;
        const Error_bounded_double f = (lx * lx + ly * ly) * half;
        const Error_bounded_double ox = (e * ly - f * dy) / d;
        const Error_bounded_double oy = (dx * f - lx * e) / d;
        center = { start.x + ox.value, start.y + oy.value };
        Error_bounded_double r2 = ox * ox + oy * oy;
        r2.sqrt();
        radius = r2.value;
        const double alpha = std::atan2(start.y - center.y, start.x - center.x);
        const double beta = std::atan2(interior.y - center.y, interior.x - center.x);
        const double gamma = std::atan2(end.y - center.y, end.x - center.x);
        auto at_or_above = [](double angle, double floor) {
            while (angle < floor)
                angle += two_pi;
            while (angle - two_pi >= floor)
                angle -= two_pi;
            return angle;
        };
        auto at_or_below = [](double angle, double ceiling) {
            while (angle > ceiling)
                angle -= two_pi;
            while (angle + two_pi <= ceiling)
                angle += two_pi;
            return angle;
        };
        // Each direction has to meet the interior point before the end, and the wrong one needs an
        // extra turn to do so. For the upper half circle from (0, 0) to (2, 0) the angles are pi,
        // pi/2 and 0: counterclockwise gives 3 pi, clockwise -pi, and the shorter wins.
        const double ccw_sweep = at_or_above(gamma, at_or_above(beta, alpha)) - alpha;
        const double cw_sweep = at_or_below(gamma, at_or_below(beta, alpha)) - alpha;
        const double sweep = std::fabs(ccw_sweep) < std::fabs(cw_sweep) ? ccw_sweep : cw_sweep;
        is_major = std::fabs(sweep) > pi;
        is_ccw = sweep > 0.0;
    }
    construct_from_endpoints(start, end, is_major, is_ccw, center, radius, 1.0, 0.0);
    // Keeps the caller's point exactly, in place of the angular middle set by the call above. For
    // such arcs mid_ therefore need not be the point at t = 0.5.
    mid_ = interior;
    flags_ &= ~elliptic_form;
}

std::shared_ptr<const Ellipse_cached_value> Elliptic_arc::get_cached_ellipse_data() const
{
    {
        // The lock is released before the cache is used: add clones the arc, copying takes this
        // mutex in copy_curve_to, and it is not recursive. Two threads may both compute the value
        // on a first call.
        std::lock_guard<std::mutex> lock(arc_mutex());
        if (cached_)
            return cached_;
    }
    auto& cache = Curve_data_cache_2d::instance();
    std::shared_ptr<void> data;
    if (!cache.find(*this, data)) {
        auto value = std::make_shared<Ellipse_cached_value>();
        value->m = 1.0 - r_ * r_;
        value->complete_e = complete_elliptic_e(value->m);
        data = value;
        // When another thread added an equal arc first, data is replaced by that entry, so both
        // arcs end up sharing one value.
        cache.add(*this, data);
    }
    auto shared = std::static_pointer_cast<const Ellipse_cached_value>(data);
    std::lock_guard<std::mutex> lock(arc_mutex());
    cached_ = shared;
    return shared;
}

void Elliptic_arc::write_stored_form(double* numbers) const
{
    // The order must match read_stored_form index for index. The end points are not among the ten
    // numbers, and the cosine and sine are recomputed from phi_ on reading.
    numbers[0] = double(flags_);
    numbers[1] = a_;
    numbers[2] = r_;
    numbers[3] = phi_;
    numbers[4] = center_.x;
    numbers[5] = center_.y;
    numbers[6] = sweep_;
    numbers[7] = theta0_;
    numbers[8] = mid_.x;
    numbers[9] = mid_.y;
}

void Elliptic_arc::read_stored_form(const double* numbers)
{
    // start_ and end_ are left alone, so the caller has to supply them separately for the arc to
    // be consistent.
    touch();
    drop_cached_data();
    flags_ = std::int32_t(numbers[0]);
    a_ = numbers[1];
    r_ = numbers[2];
    set_rotation(numbers[3]);
    center_ = { numbers[4], numbers[5] };
    sweep_ = numbers[6];
    theta0_ = numbers[7];
    mid_ = { numbers[8], numbers[9] };
}

double Elliptic_arc::map_angle_to_arc(double angle) const
{
    const double lo = std::min(theta0_, theta0_ + sweep_);
    const double hi = std::max(theta0_, theta0_ + sweep_);
    // Finds the first equivalent angle at or above the lower limit; the two loops correct a ceil
    // that rounding pushed one turn off.
    double above = angle + two_pi * std::ceil((lo - angle) / two_pi);
    while (above < lo)
        above += two_pi;
    while (above - two_pi >= lo)
        above -= two_pi;
    if (above <= hi)
        return above;
    const double below = above - two_pi;
    // Outside the arc the nearer side is taken, so the parameter extends past the closer end. On
    // an arc from 0 to pi/2, the angle 3 pi/2 is pi past the end but pi/2 before the start, so it
    // becomes -pi/2 and t = -1.
    return above - hi < lo - below ? above : below;
}

double Elliptic_arc::parameter_of_angle(double angle) const
{
    // A zero sweep divides by zero and gives an infinity or NaN, which fails the callers' range
    // tests on t.
    return (map_angle_to_arc(angle) - theta0_) / sweep_;
}

double Elliptic_arc::elliptic_length_at(double t) const
{
    if (t == 0.0)
        return 0.0;
    const auto data = get_cached_ellipse_data();
    // The arc length element is a_ sqrt(1 - m cos^2 theta). Shifting the angle by half_pi turns
    // the cosine into the sine that the elliptic integral of the second kind expects; fabs makes
    // clockwise arcs positive too.
    return a_
        * std::fabs(elliptic_e(theta0_ + sweep_ * t + half_pi, data->m, data->complete_e)
            - elliptic_e(theta0_ + half_pi, data->m, data->complete_e));
}

double Elliptic_arc::sub_length(double t1, double t2) const
{
    if (is_line_form())
        return calculate_chord_length_2D() * (t2 - t1);
    if (r_ == 1.0)
        return std::fabs((t1 - t2) * sweep_) * a_;
    return elliptic_length_at(t2) - elliptic_length_at(t1);
}

int Elliptic_arc::get_type() const
{
    return Geometry_type::Elliptic_arc;
}

void Elliptic_arc::query_envelope_2D(Envelope_2D& rectangle) const
{
    rectangle.set_coords(start_.x, start_.y, end_.x, end_.y);
    if (is_line_form())
        return;
    const double b = a_ * r_;
    // These are the angles where the derivative of x, then of y, is zero; the opposite extreme
    // lies pi further.
    const double x_angle = std::atan2(-b * sin_phi_, a_ * cos_phi_);
    const double y_angle = std::atan2(b * cos_phi_, a_ * sin_phi_);
    for (double angle : { x_angle, x_angle + pi, y_angle, y_angle + pi }) {
        // Only extremes strictly inside the arc widen the box. The upper unit half circle from (1,
        // 0) has its top at t = 0.5 and gains y = 1, while a quarter circle up to (0, 1) gains
        // nothing.
        const double t = parameter_of_angle(angle);
        if (t > 0.0 && t < 1.0)
            rectangle.merge(point_at_angle(map_angle_to_arc(angle)));
    }
}

void Elliptic_arc::query_envelope_3D(Envelope_3D& box) const
{
    Envelope_2D rectangle;
    query_envelope_2D(rectangle);
    // Only the z values at the two ends count, on the basis that attributes are interpolated
    // between them.
    const Envelope_1D z(get_end_attribute(0, Semantics::z, 0), get_end_attribute(1, Semantics::z, 0));
    box = { rectangle.xmin, rectangle.ymin, z.vmin, rectangle.xmax, rectangle.ymax, z.vmax };
}

void Elliptic_arc::query_loose_envelope_2D(Envelope_2D& rectangle) const
{
    if (is_line_form()) {
        rectangle.set_coords(start_.x, start_.y, end_.x, end_.y);
        return;
    }
    // No point of the ellipse is farther than a_ from the centre, so this square holds the arc at
    // any rotation and needs no trigonometry.
    rectangle.set_coords(center_.x - a_, center_.y - a_, center_.x + a_, center_.y + a_);
}

void Elliptic_arc::apply_transformation(const Transformation_3D&)
{
    throw_not_implemented();
}

void Elliptic_arc::apply_transformation(const Transformation_2D& t)
{
    touch();
    drop_cached_data();
    const Point_2D start = t.transform_xy(start_.x, start_.y);
    const Point_2D end = t.transform_xy(end_.x, end_.y);
    const Point_2D mid = t.transform_xy(mid_.x, mid_.y);
    const Point_2D center = is_line_form() ? center_ : t.transform_xy(center_.x, center_.y);
    if (is_line_form()) {
        start_ = start;
        end_ = end;
        mid_ = mid;
        return;
    }
    // A uniform scale, possibly mirrored, keeps the ratio, so the members can be updated directly
    // without the rounding of the conic route below. It also keeps mid_ and the flags other than
    // the direction.
    if (t.xx != 0.0 && std::fabs(t.xx) == std::fabs(t.yy) && t.xy == 0.0 && t.yx == 0.0) {
        start_ = start;
        end_ = end;
        mid_ = mid;
        center_ = center;
        a_ *= std::fabs(t.xx);
        const bool mirror_x = t.xx < 0.0;
        const bool mirror_y = t.yy < 0.0;
        // The shape lives in phi for an arc in elliptic form and for any
        // true ellipse; a circle without that form keeps it in theta0.
        const bool in_phi = (flags_ & elliptic_form) != 0 || r_ != 1.0;
        if (mirror_x && mirror_y) {
            if (in_phi)
                set_rotation(phi_ - pi);
            else
                theta0_ -= pi;
        } else if (mirror_x || mirror_y) {
            if (in_phi) {
                // Mirroring in x sends the major axis to pi - phi_ and reverses the sense of the
                // angle, hence the negated theta0_ and sweep_.
                set_rotation(mirror_x ? pi - phi_ : -phi_);
                theta0_ = -theta0_;
            } else {
                // The direction seen from a circle's centre is phi_ + theta. With phi_ fixed,
                // mirroring in x has to turn a start angle of 0 into pi when phi_ is 0.
                theta0_ = (mirror_x ? pi : 0.0) - 2.0 * phi_ - theta0_;
            }
            sweep_ = -sweep_;
            flags_ ^= counterclockwise;
        }
        return;
    }
    // The centred ellipse as a conic A x^2 + B xy + C y^2 + F = 0, carried
    // through the inverse of the map's linear part.
    const double r = r_;
    const double c2 = cos_phi_ * cos_phi_;
    const double s2 = sin_phi_ * sin_phi_;
    const double half_b = (r - 1.0 / r) * cos_phi_ * sin_phi_;
    Bounded_matrix_2d form { { r * c2 + s2 / r, 0.0 }, { half_b, 0.0 }, { half_b, 0.0 }, { r * s2 + c2 / r, 0.0 } };
    // The ellipse equation is scaled by a_ * b, which makes the form's roots r and 1/r. For an
    // unchanged ellipse sqrt(-f / r) gives back a_, and sqrt(-f * r) gives a_ * r.
    const double f = -a_ * a_ * r;
    Bounded_matrix_2d inverse_transposed { { t.xx, 0.0 }, { t.yx, 0.0 }, { t.xy, 0.0 }, { t.yy, 0.0 } };
    inverse_transposed.invert_transpose();
    Bounded_matrix_2d inverse = inverse_transposed;
    std::swap(inverse.a01, inverse.a10);
    form.multiply_left(inverse_transposed);
    form.multiply_right(inverse);
    Error_bounded_double vectors[2][2];
    Error_bounded_double roots[2];
    // The smaller root belongs to the longer axis, so the code below relies on it coming first. No
    // shape member has been written yet, so the arc keeps its geometry when this throws.
    if (form.eigen(vectors, roots) != 2 || !(roots[0].value > 0.0))
        throw_internal_error();
    const double major_axis = std::sqrt(-f / roots[0].value);
    const double minor_axis = std::sqrt(-f / roots[1].value);
    const double rotation = std::atan2(vectors[0][1].value, vectors[0][0].value);
    // A negative determinant means that the map mirrors the plane, which swaps clockwise and
    // counterclockwise.
    const bool ccw = ((flags_ & counterclockwise) != 0) != (t.xx * t.yy - t.xy * t.yx < 0.0);
    construct_from_endpoints(
        start, end, (flags_ & major) != 0, ccw, center, major_axis, minor_axis / major_axis, rotation);
}

std::unique_ptr<Geometry> Elliptic_arc::create_instance() const
{
    // The new arc shares the vertex description only; the coordinates and the shape are not
    // copied.
    return std::make_unique<Elliptic_arc>(get_description());
}

void Elliptic_arc::query_coord_2D(double t, Point_2D& point) const
{
    // The stored ends are returned exactly, because evaluating the angle would differ by rounding
    // and open gaps between joined segments.
    if (t == 0.0) {
        point = start_;
    } else if (t == 1.0) {
        point = end_;
    } else if (is_line_form()) {
        // Each half is measured from its nearer end, so the result closes in on either stored end
        // without accumulating rounding.
        point = t <= 0.5 ? Point_2D(start_.x + (end_.x - start_.x) * t, start_.y + (end_.y - start_.y) * t)
                         : Point_2D(end_.x - (end_.x - start_.x) * (1.0 - t), end_.y - (end_.y - start_.y) * (1.0 - t));
    } else {
        point = point_at_angle(theta0_ + sweep_ * t);
    }
}

double Elliptic_arc::get_coord_x(double t) const
{
    return get_coord_2D(t).x;
}

double Elliptic_arc::get_coord_y(double t) const
{
    return get_coord_2D(t).y;
}

void Elliptic_arc::cut(double t0, double t1, Segment_buffer& buffer) const
{
    auto& piece = static_cast<Elliptic_arc&>(buffer.create(Geometry_type::Elliptic_arc));
    copy_to(piece);
    piece.start_ = get_coord_2D(t0);
    piece.end_ = get_coord_2D(t1);
    // Angles are linear in t, so cutting a sweep of pi from 0.25 to 0.75 starts pi/4 later and
    // sweeps pi/2. Cached ellipse data remains valid for the piece, since it depends only on the
    // ratio.
    piece.theta0_ = theta0_ + sweep_ * t0;
    piece.sweep_ = sweep_ * (t1 - t0);
    set_piece_attributes(piece, t0, t1);
    piece.touch();
}

double Elliptic_arc::get_attribute_at(double t, int semantics, int ordinate) const
{
    check_semantics(semantics);
    if (semantics == Semantics::position)
        return ordinate == 0 ? get_coord_x(t) : get_coord_y(t);
    // Attributes other than position vary evenly with length, not with t, so t is first turned
    // into a fraction of the length. A zero length arc uses the start's fraction, 0.
    const double length = sub_length(0.0, 1.0);
    const double f = length > 0.0 ? t_to_length(t) / length : 0.0;
    return interpolate_attribute(f, semantics, ordinate);
}

double Elliptic_arc::get_closest_coordinate(const Point_2D& point, bool extrapolate) const
{
    if (a_ == 0.0)
        return 0.0;
    if (is_line_form()) {
        Line line(start_.x, start_.y, end_.x, end_.y);
        return line.get_closest_coordinate(point, extrapolate);
    }
    const double px = point.x - center_.x;
    const double py = point.y - center_.y;
    const double x = px * cos_phi_ + py * sin_phi_;
    const double y = py * cos_phi_ - px * sin_phi_;
    double psi;
    if (r_ == 1.0) {
        psi = std::atan2(y, x);
    } else if (x == 0.0 && y == 0.0) {
        // From the centre of a true ellipse the nearest points are the ends of the minor axis, at
        // half_pi and its opposite.
        psi = half_pi;
    } else {
        const double b = a_ * r_;
        // The ellipse is symmetric in both axes, so the search runs in the first quadrant with
        // absolute coordinates, over u = sin psi from 0 to 1.
        const Get_closest_coordinate_function f(a_, b, std::fabs(x), std::fabs(y));
        double roots[4];
        const int count
            = std::min(4, find_roots_in_interval(f, 0.0, 1.0, 4, roots, arc_tolerance_2_50, arc_tolerance_2_50));
        if (count == 0)
            throw_internal_error();
        double best_u = roots[0];
        double best = std::numeric_limits<double>::infinity();
        for (int i = 0; i < count; ++i) {
            const double u = roots[i];
            const double w = std::sqrt(std::max(0.0, 1.0 - u * u));
            // A root may also be a farthest point, so the candidates are compared by their actual
            // distance.
            const double d = std::hypot(a_ * w - std::fabs(x), b * u - std::fabs(y));
            if (d < best) {
                best = d;
                best_u = u;
            }
        }
        psi = std::asin(best_u);
        // Moves the first-quadrant angle back to the point's own quadrant: pi - psi for the upper
        // left, pi + psi for the lower left and -psi for the lower right.
        if (y > 0.0 && x < 0.0)
            psi = pi - psi;
        else if (x < 0.0)
            psi += pi;
        else if (y < 0.0)
            psi = -psi;
    }
    const double t = parameter_of_angle(psi);
    if (extrapolate || (t >= 0.0 && t <= 1.0))
        return t;
    // When the foot falls outside the arc, the nearer end is the closest point; a tie goes to the
    // start.
    return point_distance(start_, point) <= point_distance(end_, point) ? 0.0 : 1.0;
}

double Elliptic_arc::x_at_y(double y, double x_if_horizontal) const
{
    if (start_.y == end_.y)
        return y == start_.y ? x_if_horizontal : nan;
    // The ends are answered from the stored points, so rounding in the solver cannot lose a
    // crossing exactly at an end.
    if (y == start_.y)
        return start_.x;
    if (y == end_.y)
        return end_.x;
    // Only crossings on the arc itself count: a y it does not reach has no x.
    double xs[2];
    double ts[2];
    const int count = intersection_with_axis(true, y, xs, ts);
    for (int i = 0; i < count; ++i)
        if (ts[i] >= 0.0 && ts[i] <= 1.0)
            return xs[i];
    return nan;
}

int Elliptic_arc::intersection_with_axis(bool horizontal, double value, double* other, double* t) const
{
    if (is_line_form())
        return Line(start_.x, start_.y, end_.x, end_.y).intersection_with_axis(horizontal, value, other, t);
    const double c = horizontal ? center_.y : center_.x;
    if (value < c - a_ || value > c + a_)
        return 0;
    // The line's ordinate as p cos theta + q sin theta = w, that is
    // R cos(theta - delta) = w.
    const double b = a_ * r_;
    const double p = horizontal ? a_ * sin_phi_ : a_ * cos_phi_;
    const double q = horizontal ? b * cos_phi_ : -b * sin_phi_;
    const double w = value - c;
    const double radius = std::hypot(p, q);
    if (radius == 0.0)
        return 0;
    double ratio = w / radius;
    if (std::fabs(ratio) > 1.0) {
        // A line touching the ellipse may give a ratio a few roundings above 1; it is taken as
        // tangent, and anything beyond that misses.
        if (std::fabs(ratio) > 1.0 + 4.0 * 2.220446049250313e-16)
            return 0;
        ratio = ratio > 0.0 ? 1.0 : -1.0;
    }
    const double delta = std::atan2(q, p);
    const double spread = std::acos(ratio);
    // On a unit circle at height 0.5, delta is pi/2 and spread pi/3, so the angles are pi/6 and 5
    // pi/6.
    double angles[2] = { delta - spread, delta + spread };
    const int count = spread == 0.0 ? 1 : 2;
    double others[2];
    double params[2];
    for (int i = 0; i < count; ++i) {
        const Point_2D point = point_at_angle(angles[i]);
        others[i] = horizontal ? point.x : point.y;
        params[i] = parameter_of_angle(angles[i]);
    }
    // Crossings are returned in ascending order of the other coordinate, and the parameters move
    // with them. They may lie outside 0 to 1, as the whole ellipse is intersected; x_at_y filters
    // them.
    if (count == 2 && others[1] < others[0]) {
        std::swap(others[0], others[1]);
        std::swap(params[0], params[1]);
    }
    for (int i = 0; i < count; ++i) {
        if (other)
            other[i] = others[i];
        if (t)
            t[i] = params[i];
    }
    return count;
}

int Elliptic_arc::get_y_monotonic_parts(Segment_buffer*, int capacity) const
{
    if (capacity < 2)
        throw_invalid_argument();
    return 0;
}

double Elliptic_arc::t_to_length(double t) const
{
    if (is_line_form())
        return calculate_chord_length_2D() * t;
    if (r_ == 1.0)
        return std::fabs(sweep_ * t) * a_;
    return elliptic_length_at(t);
}

double Elliptic_arc::length_to_t(double length) const
{
    if (is_line_form())
        return length / calculate_chord_length_2D();
    if (r_ == 1.0)
        return length / (std::fabs(sweep_) * a_);
    if (length == 0.0)
        return 0.0;
    if (sweep_ == 0.0)
        return 0.5;
    const auto data = get_cached_ellipse_data();
    const double e0 = elliptic_e(theta0_ + half_pi, data->m, data->complete_e);
    // Inverts elliptic_length_at: dividing by a_ turns the length into a difference of the
    // integral, which falls instead of rises along a clockwise arc.
    const double target = sweep_ > 0.0 ? e0 + length / a_ : e0 - length / a_;
    double psi = elliptic_e_inverse(target, data->m, data->complete_e);
    // Newton steps on E(psi) = target bring the inverse to full precision.
    for (int step = 0; step < 3; ++step) {
        const double s = std::sin(psi);
        // The divisor is the slope of E and is at least sqrt(1 - m), which is r_, so it does not
        // vanish for a true ellipse.
        psi -= (elliptic_e(psi, data->m, data->complete_e) - target) / std::sqrt(1.0 - data->m * s * s);
    }
    return (psi - half_pi - theta0_) / sweep_;
}

bool Elliptic_arc::passes_near(const Point_2D& point, double tolerance, double* t) const
{
    if (!is_line_form()) {
        const double d = point_distance(point, center_);
        // Every point of the ellipse lies between the minor and major semi-axis from the centre,
        // so this ring test spares distant points the root search.
        if (d < a_ * r_ - tolerance || d > a_ + tolerance)
            return false;
    }
    const double u = get_closest_coordinate(point, false);
    if (point_distance(get_coord_2D(u), point) > tolerance)
        return false;
    // t is written only on a hit; a miss leaves the caller's value as it was.
    if (t)
        *t = u;
    return true;
}

bool Elliptic_arc::is_intersecting_point(const Point_2D& point, double tolerance, bool exclude_ends) const
{
    // Only a point exactly equal to an end is excluded; one merely within tolerance of an end
    // still counts.
    if (exclude_ends && (point == start_ || point == end_))
        return false;
    return passes_near(point, tolerance, nullptr);
}

int Elliptic_arc::intersection_with_point(const Point_2D& point, double* t, int t_capacity, double tolerance) const
{
    if (t && t_capacity < 1)
        throw_out_of_range();
    return passes_near(point, tolerance, t) ? 1 : 0;
}

Point_2D Elliptic_arc::get_tangent(double t) const
{
    if (is_line_form())
        return end_ - start_;
    const double theta = theta0_ + sweep_ * t;
    const double dx = -a_ * std::sin(theta);
    const double dy = a_ * r_ * std::cos(theta);
    // This is the derivative by t, not a unit vector. The factor sweep_ makes it point along the
    // direction of travel: a counterclockwise unit quarter circle from angle 0 starts with (0,
    // pi/2).
    return { sweep_ * (dx * cos_phi_ - dy * sin_phi_), sweep_ * (dx * sin_phi_ + dy * cos_phi_) };
}

double Elliptic_arc::calculate_area_term() const
{
    if (is_line_form())
        return (end_.y - start_.y) * (end_.x - start_.x) / 2.0;
    if (!(sub_length(0.0, 1.0) > 0.0))
        return 0.0;
    const double a = a_;
    const double b = a_ * r_;
    const double theta1 = theta0_ + sweep_;
    const double c0 = std::cos(theta0_), s0 = std::sin(theta0_);
    const double c1 = std::cos(theta1), s1 = std::sin(theta1);
    const double delta = center_.y - start_.y;
    const double w = cos_phi_ * cos_phi_ - sin_phi_ * sin_phi_;
    const double v = 2.0 * cos_phi_ * sin_phi_;
    // Closed form of the integral of (y - start_.y) dx along the arc, matching the chord's
    // triangle in the line form. The counterclockwise upper unit half circle from (1, 0) gives
    // -pi/2.
    return a * delta * (c1 - c0) * cos_phi_ + a * b * ((2.0 * s1 * c1 - 2.0 * s0 * c0) * w / 4.0 - sweep_ / 2.0)
        + (s0 - s1) * delta * b * sin_phi_ + (a * a + b * b) / 8.0 * (c1 * c1 - s1 * s1 - (c0 * c0 - s0 * s0)) * v;
}

void Elliptic_arc::copy_curve_to(Segment& destination) const
{
    auto& d = static_cast<Elliptic_arc&>(destination);
    d.a_ = a_;
    d.r_ = r_;
    d.phi_ = phi_;
    d.cos_phi_ = cos_phi_;
    d.sin_phi_ = sin_phi_;
    d.center_ = center_;
    d.sweep_ = sweep_;
    d.theta0_ = theta0_;
    d.mid_ = mid_;
    d.flags_ = flags_;
    // One mutex serves all arcs, so a single lock covers both the read here and the write to the
    // destination.
    std::lock_guard<std::mutex> lock(arc_mutex());
    d.cached_ = cached_;
}

bool Elliptic_arc::equals_curve(const Segment& other, double tolerance) const
{
    const auto& o = static_cast<const Elliptic_arc&>(other);
    const bool centers
        = (std::fabs(center_.x - o.center_.x) <= tolerance && std::fabs(center_.y - o.center_.y) <= tolerance)
        || (is_line_form() && o.is_line_form());
    return flags_ == o.flags_ && std::fabs(a_ - o.a_) <= tolerance && std::fabs(r_ * a_ - o.r_ * o.a_) <= tolerance
        && centers && std::fabs(phi_ - o.phi_) * a_ <= tolerance && std::fabs(sweep_ - o.sweep_) * a_ <= tolerance
        && std::fabs(theta0_ - o.theta0_) * a_ <= tolerance;
}

bool Elliptic_arc::equals_curve(const Segment& other) const
{
    const auto& o = static_cast<const Elliptic_arc&>(other);
    // Comparing bits lets two NaN centres match. With == a line form would not equal itself, and
    // the cache could not find its own key.
    auto same_bits = [](double p, double q) { return std::memcmp(&p, &q, sizeof p) == 0; };
    return a_ == o.a_ && r_ == o.r_ && same_bits(center_.x, o.center_.x) && same_bits(center_.y, o.center_.y)
        && phi_ == o.phi_ && mid_ == o.mid_ && sweep_ == o.sweep_ && theta0_ == o.theta0_ && flags_ == o.flags_;
}

void Elliptic_arc::reverse_curve()
{
    flags_ ^= counterclockwise;
    // Must precede the negation, since the new start angle is the old end angle: 0 with a sweep of
    // pi/2 becomes pi/2 with -pi/2.
    theta0_ += sweep_;
    sweep_ = -sweep_;
}

int Elliptic_arc::hash_curve() const
{
    int h = 0;
    // The sweep, start angle and flags are left out, so arcs that differ only in these share a
    // hash and are told apart by equals_curve.
    for (double v : { a_, r_, center_.x, center_.y, phi_, mid_.x, mid_.y })
        h = hash_step(h, v);
    // Clearing the top bit keeps the result non-negative, so widening it to an unsigned size does
    // not extend a sign.
    return int((std::uint32_t(h) ^ 11u) & 0x7FFFFFFFu);
}

void Elliptic_arc::swap_curve(Segment& other)
{
    auto& o = static_cast<Elliptic_arc&>(other);
    std::swap(a_, o.a_);
    std::swap(r_, o.r_);
    std::swap(phi_, o.phi_);
    std::swap(cos_phi_, o.cos_phi_);
    std::swap(sin_phi_, o.sin_phi_);
    std::swap(center_, o.center_);
    std::swap(sweep_, o.sweep_);
    std::swap(theta0_, o.theta0_);
    std::swap(mid_, o.mid_);
    std::swap(flags_, o.flags_);
    // Both references change under the one lock, so a concurrent fill of cached_ cannot interleave
    // with the swap.
    std::lock_guard<std::mutex> lock(arc_mutex());
    cached_.swap(o.cached_);
}

} // namespace Vexa_runtimecore::Geometry
