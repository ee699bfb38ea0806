// Curves through shape buffers: every kind of curve, on open and closed
// paths and on rings whose closing point is dropped or kept, written and
// read back; the arc bits each form takes; the angle normal form; and the
// curve records a reader refuses.

#include "geometry/formats/shape/shape_curve_import.h"

#include "common/threads/process_counters.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/formats/shape/shape_bytes.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace shape_curves_test {

using namespace Vexa_runtimecore::Geometry;
using shape_bytes::Record;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double pi = 3.141592653589793;
const std::string corrupted = "error 3 'c_corrupted_shape'";

Multi_path_impl& impl(const std::shared_ptr<Geometry>& g)
{
    return static_cast<Multi_path_impl&>(*g->get_impl());
}

bool close_to(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::fabs(a - b) <= 1e-12 * (1 + std::fabs(a));
}

// Same vertices bit for bit, same segment kinds, curve parameters within
// 1e-12 (the elliptic, major and counter-clockwise bits exactly).
void expect_same_curves(const std::shared_ptr<Geometry>& a, const std::shared_ptr<Geometry>& b)
{
    ASSERT_EQ(a->get_type(), b->get_type());
    const Multi_path_impl& x = impl(a);
    const Multi_path_impl& y = impl(b);
    ASSERT_EQ(x.get_point_count(), y.get_point_count());
    ASSERT_EQ(x.get_path_count(), y.get_path_count());
    EXPECT_EQ(x.get_curve_count(), y.get_curve_count());
    Segment_buffer sa;
    Segment_buffer sb;
    for (int v = 0; v < x.get_point_count(); ++v) {
        SCOPED_TRACE("vertex " + std::to_string(v));
        EXPECT_EQ(std::memcmp(&x.get_xy_unchecked(v), &y.get_xy_unchecked(v), sizeof(Point_2D)), 0);
        ASSERT_EQ(x.segment_type(v), y.segment_type(v));
        if (!x.is_curve_segment(v))
            continue;
        x.get_segment(v, sa);
        y.get_segment(v, sb);
        EXPECT_EQ(std::memcmp(&sa.get()->get_end_xy(), &sb.get()->get_end_xy(), sizeof(Point_2D)), 0);
        double pa[Elliptic_arc::stored_form_size];
        double pb[Elliptic_arc::stored_form_size];
        int size = Elliptic_arc::stored_form_size;
        if (x.segment_type(v) == Multi_path_impl::bezier_segment) {
            static_cast<Cubic_bezier&>(*sa.get()).write_stored_form(pa);
            static_cast<Cubic_bezier&>(*sb.get()).write_stored_form(pb);
            size = Cubic_bezier::stored_form_size;
        } else {
            static_cast<Elliptic_arc&>(*sa.get()).write_stored_form(pa);
            static_cast<Elliptic_arc&>(*sb.get()).write_stored_form(pb);
            EXPECT_EQ(pa[0], pb[0]);
        }
        for (int i = 0; i < size; ++i)
            EXPECT_TRUE(close_to(pa[i], pb[i])) << "parameter " << i << ": " << pa[i] << " " << pb[i];
    }
}

std::unique_ptr<Segment> three_point(Point_2D start, Point_2D end, Point_2D interior)
{
    auto arc = std::make_unique<Elliptic_arc>();
    arc->construct_three_point(start, end, interior);
    return arc;
}

// An arc with its elliptic bit, which only stored forms carry.
std::unique_ptr<Elliptic_arc> elliptic(
    Point_2D center, double a, double ratio, double start, double sweep, double rotation)
{
    auto arc = std::make_unique<Elliptic_arc>();
    arc->construct_from_center_angles(a, ratio, center, start, sweep, rotation);
    double numbers[Elliptic_arc::stored_form_size];
    arc->write_stored_form(numbers);
    numbers[0] = double(int(numbers[0]) | Elliptic_arc::elliptic_form);
    const Point_2D s = arc->get_start_xy();
    const Point_2D e = arc->get_end_xy();
    arc->read_stored_form(numbers);
    arc->set_start_xy(s.x, s.y);
    arc->set_end_xy(e.x, e.y);
    return arc;
}

std::unique_ptr<Segment> bezier(Point_2D start, Point_2D p1, Point_2D p2, Point_2D end)
{
    auto b = std::make_unique<Cubic_bezier>();
    b->set_start_xy(start.x, start.y);
    b->set_end_xy(end.x, end.y);
    b->set_control_points(p1, p2);
    return b;
}

// The curves the engine makes, each on the first segment of an open path,
// of a closed polyline path and of a polygon ring, and on the closing
// segment of a ring.
TEST(Shape_curves, every_kind_survives_write_and_read)
{
    struct Kind
    {
        const char* name;
        std::function<std::unique_ptr<Segment>(Point_2D)> make;
    };
    const Kind kinds[] = {
        { "circular minor",
            [](Point_2D s) {
                return three_point(s, { s.x + 4, s.y }, { s.x + 2, s.y + 0.5 });
            } },
        { "circular major",
            [](Point_2D s) {
                return three_point(s, { s.x + 2, s.y }, { s.x + 1, s.y + 3 });
            } },
        { "elliptic",
            [](Point_2D s) -> std::unique_ptr<Segment> {
                return elliptic({ s.x - 2, s.y - 1 }, 3, 0.5, 0.3, 2.0, 0.4);
            } },
        { "bezier",
            [](Point_2D s) {
                return bezier(s, { s.x, s.y + 2 }, { s.x + 3, s.y + 2 }, { s.x + 3, s.y });
            } },
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        for (int form = 0; form < 4; ++form) {
            SCOPED_TRACE(form);
            std::shared_ptr<Geometry> g = form >= 2 ? std::shared_ptr<Geometry>(std::make_shared<Polygon>())
                                                    : std::shared_ptr<Geometry>(std::make_shared<Polyline>());
            Multi_path_impl& mp = impl(g);
            if (form < 3) {
                auto curve = kind.make({ 0, 0 });
                mp.add_segment(*curve, true);
                mp.add_segment(Line(curve->get_end_xy().x, curve->get_end_xy().y, 9, 9), false);
                if (form > 0)
                    mp.close_all_paths();
            } else {
                // A ring closed by its curve: an open path that ends where it
                // started, its record taken as a polygon's, whose reader drops
                // the closing point and ends the curve at the ring's start.
                auto curve = kind.make({ 9, 9 });
                Polyline path;
                auto& p = static_cast<Multi_path_impl&>(*path.get_impl());
                p.add_segment(Line(curve->get_end_xy().x, curve->get_end_xy().y, 0, 20), true);
                p.add_segment(Line(0, 20, curve->get_start_xy().x, curve->get_start_xy().y), false);
                p.add_segment(*curve, false);
                auto bytes = shape_bytes::write(std::shared_ptr<Geometry>(path.clone()));
                bytes[0] = 51;
                g = shape_bytes::read(bytes);
            }
            ASSERT_EQ(impl(g).get_curve_count(), 1);
            ASSERT_TRUE(impl(g).is_curve_segment(form < 3 ? 0 : 2));
            const auto record = shape_bytes::write(g);
            const auto read = shape_bytes::read(record);
            if (form == 1) {
                // The record has no closed mark for a polyline path: it reads
                // back open, its last vertex repeating its first.
                EXPECT_FALSE(impl(read).has_closed_flag(0));
                EXPECT_EQ(impl(read).get_point_count(), impl(g).get_point_count() + 1);
            } else {
                expect_same_curves(read, g);
            }
            // The reader's geometry writes the same record.
            EXPECT_EQ(shape_bytes::hex(shape_bytes::write(read)), shape_bytes::hex(record));
        }
    }
}

// A polygon ring whose closing point differs from its first keeps it, and a
// curve at that last vertex closes the ring.
TEST(Shape_curves, a_kept_closing_point_starts_the_closing_curve)
{
    Record r;
    r.int32(0x20000033).numbers({ 0, 0, 4, 4 }).int32(1).int32(4).int32(0).points({ 0, 0, 0, 4, 4, 4, 4, 0 });
    r.int32(1).int32(3).int32(1).numbers({ 2, -1 }).int32(0x80);
    const auto ring = shape_bytes::read(r.data);
    ASSERT_EQ(impl(ring).get_point_count(), 4);
    ASSERT_TRUE(impl(ring).is_curve_segment(3));
    Segment_buffer buffer;
    impl(ring).get_segment(3, buffer);
    EXPECT_EQ(buffer.get()->get_end_xy().x, 0);
    EXPECT_EQ(buffer.get()->get_end_xy().y, 0);
    EXPECT_EQ(static_cast<Elliptic_arc&>(*buffer.get()).get_mid_point().y, -1);
    // Written, the ring is closed by its first point and the curve ends there.
    expect_same_curves(shape_bytes::read(shape_bytes::write(ring)), ring);
}

// The two values and bits each arc form is written with, and what reading
// them gives.
TEST(Shape_curves, arc_bits_both_ways)
{
    // A polyline of one curve, from the record of its segment at index 0.
    auto record = [](int type, Point_2D start, Point_2D end, std::initializer_list<double> values, int bits) {
        Record r;
        r.int32(0x20000032)
            .numbers({ 0, 0, 1, 1 })
            .int32(1)
            .int32(2)
            .int32(0)
            .points({ start.x, start.y, end.x, end.y });
        r.int32(1).int32(0).int32(type).numbers(values).int32(bits);
        return r.data;
    };
    auto arc_of = [](const std::shared_ptr<Geometry>& g) {
        Segment_buffer buffer;
        impl(g).get_segment(0, buffer);
        return std::static_pointer_cast<Elliptic_arc>(buffer.detach());
    };
    // The data bytes the reader's geometry is written back with.
    auto data_back = [](const std::shared_ptr<Geometry>& g) {
        const std::string all = shape_bytes::hex(shape_bytes::write(g));
        return all.substr(2 * (44 + 4 + 32 + 4 + 8));
    };
    auto data = [](std::initializer_list<double> values, int bits) {
        return shape_bytes::hex(Record().numbers(values).int32(bits).data);
    };

    // A point arc (0x40) at coinciding ends: its values are start angle and
    // sweep, normalised; written back the same way.
    const auto point = shape_bytes::read(record(1, { 1, 1 }, { 1, 1 }, { 3 * pi, 1.0 }, 0x40 | 0x08 | 0x10));
    EXPECT_TRUE(close_to(arc_of(point)->get_start_angle(), pi));
    EXPECT_EQ(arc_of(point)->get_sweep_angle(), 1.0);
    EXPECT_EQ(arc_of(point)->get_center().x, 1);
    EXPECT_EQ(arc_of(point)->get_semi_major_axis(), 0);
    EXPECT_EQ(data_back(point), data({ arc_of(point)->get_start_angle(), 1.0 }, 0x40 | 0x08 | 0x10));
    // A point whose ends differ is a line; with 0x80 its values are the
    // interior point, the center NaN: written 0xA0.
    const auto line = shape_bytes::read(record(1, { 0, 0 }, { 2, 0 }, { 1, 0.25 }, 0x40 | 0x80));
    EXPECT_TRUE(arc_of(line)->get_center().is_NaN());
    EXPECT_EQ(arc_of(line)->get_mid_point().y, 0.25);
    EXPECT_EQ(data_back(line), data({ 1, 0.25 }, 0xA0));
    // A line without 0x80 has its interior point at its middle.
    EXPECT_EQ(arc_of(shape_bytes::read(record(1, { 0, 0 }, { 2, 0 }, { 7, 7 }, 0x20)))->get_mid_point().x, 1);
    // Center form (no 0x80): a full circle when the ends coincide and the
    // arc is not minor; written back as its center with 0x08.
    const auto circle = shape_bytes::read(record(1, { 1, 0 }, { 1, 0 }, { 0, 0 }, 0x08));
    EXPECT_EQ(arc_of(circle)->get_sweep_angle(), 2 * pi);
    EXPECT_EQ(arc_of(circle)->get_semi_major_axis(), 1);
    EXPECT_EQ(data_back(circle), data({ 0, 0 }, 0x08));
    // Center form of a quarter, clockwise and minor: written back with its
    // interior point, 0x80 | 0x10.
    const auto quarter = shape_bytes::read(record(1, { 0, 1 }, { 1, 0 }, { 0, 0 }, 0x10));
    EXPECT_TRUE(close_to(arc_of(quarter)->get_sweep_angle(), -pi / 2));
    EXPECT_EQ(data_back(quarter).substr(32), "90000000");
    // The empty arc leaves a line and no parameters.
    const auto empty = shape_bytes::read(record(1, { 0, 0 }, { 2, 0 }, { 1, 1 }, 0x01 | 0x80));
    EXPECT_EQ(impl(empty).get_curve_count(), 0);
    EXPECT_FALSE(impl(empty).is_curve_segment(0));

    // Elliptic: a proper arc is 0x02 with the center, rotation, axis and
    // ratio, plus 0x800 counter-clockwise and 0x1000 minor.
    const auto e = elliptic({ 0, 0 }, 2, 0.5, 0.0, pi / 2, 0.0);
    const auto proper
        = shape_bytes::read(record(5, e->get_start_xy(), e->get_end_xy(), { 0, 0, 0, 2, 0.5 }, 0x02 | 0x800 | 0x1000));
    EXPECT_NE(arc_of(proper)->get_flags() & Elliptic_arc::elliptic_form, 0);
    EXPECT_TRUE(close_to(arc_of(proper)->get_sweep_angle(), pi / 2));
    EXPECT_EQ(data_back(proper), data({ 0, 0, 0, 2, 0.5 }, 0x02 | 0x800 | 0x1000));
    // The point forms: angles at 16 and 32 after a NaN center (0x4A), or
    // first for a zero axis (0x8A); a NaN pair turns nothing.
    const auto after_nan = shape_bytes::read(record(5, { 1, 1 }, { 1, 1 }, { nan, nan, 0.5, 9, 0.25 }, 0x4A | 0x800));
    EXPECT_EQ(arc_of(after_nan)->get_start_angle(), 0.5);
    EXPECT_EQ(arc_of(after_nan)->get_sweep_angle(), 0.25);
    EXPECT_EQ(arc_of(after_nan)->get_center().x, 1);
    // Written back with its center kept (the end point) and axis 0: 0x8A.
    EXPECT_EQ(data_back(after_nan), data({ 0.5, 0.25, 0, 0, 1 }, 0x8A | 0x800 | 0x1000));
    const auto zero_axis = shape_bytes::read(record(5, { 1, 1 }, { 1, 1 }, { 0.5, -0.25, 0, 0, 1 }, 0x8A));
    EXPECT_EQ(arc_of(zero_axis)->get_sweep_angle(), -0.25);
    const auto nan_pair = shape_bytes::read(record(5, { 1, 1 }, { 1, 1 }, { nan, 0.5, 0, 0, 1 }, 0x8A));
    EXPECT_EQ(arc_of(nan_pair)->get_start_angle(), 0);
    EXPECT_EQ(arc_of(nan_pair)->get_sweep_angle(), 0);
    // A degenerate elliptic record whose ends differ is the chord, written
    // back as the NaN-center form 0x4A.
    const auto chord = shape_bytes::read(record(5, { 0, 0 }, { 2, 2 }, { nan, nan, 0, 0, 0 }, 0x4A));
    EXPECT_TRUE(arc_of(chord)->get_center().is_NaN());
    EXPECT_EQ(data_back(chord), data({ nan, nan, 0, 0, 0 }, 0x4A | 0x1000));

    // An interior point through which no circle passes (NaN) places no
    // center: 0x90 reads as the line form, and every arc without a center is
    // written 0xA0 with its interior point. The two records mean the same
    // chord, point for point, and 0xA0 is written back as itself.
    const auto through_nan = shape_bytes::read(record(1, { 0, 0 }, { 4, 0 }, { nan, nan }, 0x80 | 0x10));
    const auto as_line = shape_bytes::read(record(1, { 0, 0 }, { 4, 0 }, { nan, nan }, 0xA0));
    for (const auto& g : { through_nan, as_line }) {
        const auto arc = arc_of(g);
        EXPECT_TRUE(arc->is_line_form());
        EXPECT_TRUE(arc->get_mid_point().is_NaN());
        EXPECT_EQ(arc->calculate_length_2D(), 4);
        EXPECT_EQ(arc->get_coord_2D(0.25).x, 1);
        EXPECT_EQ(arc->get_coord_2D(0.25).y, 0);
        EXPECT_EQ(data_back(g), data({ nan, nan }, 0xA0));
    }
}

TEST(Shape_curves, angle_normal_form)
{
    struct Case
    {
        double start;
        double sweep;
        bool ccw;
        double end;
        bool minor;
        double want_start;
        double want_sweep;
        int want_flags;
    };
    const int ccw = Elliptic_arc::counterclockwise;
    const int major = Elliptic_arc::major;
    const Case cases[] = {
        { 3 * pi, 1, false, nan, false, pi, 1, ccw },
        { -pi, -1, true, nan, false, pi, -1, 0 },
        { 0, 0, true, nan, false, 0, 0, ccw },
        { 0, 5e-13, false, nan, false, 0, 0, 0 },
        { 0, 6.2831853071790, false, nan, false, 0, 2 * pi, ccw | major },
        { 0, 1e300, false, nan, false, 0, 2 * pi, ccw | major },
        // From an end angle: the way round the flag says.
        { 0, nan, true, -pi / 2, false, 0, 1.5 * pi, ccw | major },
        { 0, nan, false, -pi / 2, false, 0, -pi / 2, 0 },
        // Equal ends: a full turn, or none for a minor arc.
        { 1, nan, true, 1, false, 1, 2 * pi, ccw | major },
        { 1, nan, false, 1 + 2 * pi, false, 1, -2 * pi, major },
        { 1, nan, true, 1, true, 1, 0, ccw },
    };
    for (const Case& c : cases) {
        const Normalized_arc_angles n = normalize_arc_angles(c.start, c.sweep, c.ccw, c.end, c.minor);
        EXPECT_TRUE(close_to(n.start_angle, c.want_start)) << c.start << " -> " << n.start_angle;
        EXPECT_TRUE(close_to(n.sweep, c.want_sweep)) << c.sweep << " -> " << n.sweep;
        EXPECT_EQ(n.flags, c.want_flags) << c.start << ", " << c.sweep;
    }
}

TEST(Shape_curves, damaged_curve_sections)
{
    // Two paths: (0 0, 1 1, 2 2) and (3 3, 4 4); then curve records.
    auto polyline = [](std::int64_t count, std::function<void(Record&)> records) {
        Record r;
        r.int32(0x20000032).numbers({ 0, 0, 4, 4 }).int32(2).int32(5).int32(0).int32(3);
        r.points({ 0, 0, 1, 1, 2, 2, 3, 3, 4, 4 }).int32(count);
        records(r);
        return r.data;
    };
    auto arc = [](std::int64_t index, std::int64_t type = 1) {
        return [=](Record& r) { r.int32(index).int32(type).numbers({ 0.5, 0.75 }).int32(0x80); };
    };
    EXPECT_EQ(shape_bytes::outcome(polyline(1, arc(0))).substr(0, 8), "Polyline");
    EXPECT_EQ(shape_bytes::outcome(polyline(1, arc(3))).substr(0, 8), "Polyline");
    for (std::int64_t index : { -1, 5, 2, 4, 0x7FFFFFFF })
        EXPECT_EQ(shape_bytes::outcome(polyline(1, arc(index))), corrupted) << index;
    EXPECT_EQ(shape_bytes::outcome(polyline(1, arc(0, 2))), corrupted);
    EXPECT_EQ(shape_bytes::outcome(polyline(1, arc(0, 3))), corrupted);
    EXPECT_EQ(shape_bytes::outcome(polyline(2, arc(0))), corrupted);
    EXPECT_EQ(shape_bytes::outcome(polyline(-1, [](Record&) {})), corrupted);
    EXPECT_EQ(shape_bytes::outcome(polyline(0x7FFFFFFF, arc(0))), corrupted);
    // A record cut short inside its data.
    EXPECT_EQ(shape_bytes::outcome(polyline(1,
                  [](Record& r) {
                      r.int32(0).int32(4).numbers({ 1, 2, 3 });
                  })),
        corrupted);
    // In a polygon a dropped closing point starts no segment.
    Record ring;
    ring.int32(0x20000033).numbers({ 0, 0, 1, 1 }).int32(1).int32(4).int32(0).points({ 0, 0, 0, 1, 1, 1, 0, 0 });
    ring.int32(1).int32(3).int32(1).numbers({ 0.5, 0.75 }).int32(0x80);
    EXPECT_EQ(shape_bytes::outcome(ring.data), corrupted);
}

// The curve counts, and the process's count of live curve segments, follow
// the curves installed: a record naming a vertex twice leaves one curve
// there, the later; an empty arc leaves none.
TEST(Shape_curves, counts_follow_the_installed_curves)
{
    Record r;
    r.int32(0x20000032).numbers({ 0, 0, 4, 4 }).int32(1).int32(4).int32(0).points({ 0, 0, 1, 0, 2, 0, 3, 0 });
    r.int32(4);
    r.int32(0).int32(1).numbers({ 0.5, 0.25 }).int32(0x80);
    r.int32(0).int32(4).numbers({ 0, 1, 1, 1 });
    r.int32(1).int32(1).numbers({ 1.5, 0.25 }).int32(0x80);
    r.int32(2).int32(1).numbers({ 2.5, 0.25 }).int32(0x81);
    const long before = Vexa_runtimecore::Common::live_curve_count.load();
    {
        const auto g = shape_bytes::read(r.data);
        EXPECT_EQ(impl(g).get_curve_count(), 2);
        EXPECT_EQ(impl(g).segment_type(0), Multi_path_impl::bezier_segment);
        EXPECT_EQ(impl(g).segment_type(1), Multi_path_impl::arc_segment);
        EXPECT_FALSE(impl(g).is_curve_segment(2));
        EXPECT_EQ(Vexa_runtimecore::Common::live_curve_count.load() - before, 2);
        // Written back: one record a curve.
        EXPECT_EQ(shape_bytes::write(g).size(), 44u + 4 + 64 + 4 + 40 + 28);
    }
    EXPECT_EQ(Vexa_runtimecore::Common::live_curve_count.load(), before);
}

} // namespace shape_curves_test
