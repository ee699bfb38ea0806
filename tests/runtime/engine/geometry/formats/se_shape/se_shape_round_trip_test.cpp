// Se-shape has no peer here: its property is that geometries on the
// storage grid come back unchanged.

#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/se_shape/Operator_export_to_se_shape.h"
#include "geometry/formats/se_shape/Operator_import_from_se_shape.h"
#include "geometry/formats/se_shape/Shape_storage_parameters.h"
#include "geometry/formats/se_shape/se_shape_bytes.h"
#include "geometry/formats/se_shape/storage_grid.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Byte_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace se_shape_round_trip_test {

using namespace Vexa_runtimecore::Geometry;
using se_shape_bytes::describe;

const double nan = std::numeric_limits<double>::quiet_NaN();

class Grid_geometries
{
public:
    Grid_geometries(const Shape_storage_parameters& grid, std::uint64_t seed)
        : grid_(grid)
        , random_(seed)
    { }

    std::shared_ptr<Geometry> next()
    {
        z_ = chance(2);
        m_ = chance(2);
        switch (random_() % 4) {
        case 0:
            return point();
        case 1:
            return multi_vertex(std::make_shared<Multi_point>(), 1);
        case 2:
            return multi_vertex(std::make_shared<Polyline>(), 1 + int(random_() % 4));
        default:
            return multi_vertex(std::make_shared<Polygon>(), 1 + int(random_() % 4));
        }
    }

private:
    bool chance(int in) { return random_() % std::uint64_t(in) == 0; }

    // A stored integer, often small; never -1, which every stream keeps for
    // NaN (and the xy stream for its separators).
    std::int64_t integer()
    {
        for (;;) {
            const std::int64_t n
                = chance(8) ? std::int64_t(random_() % 7) - 3 : std::int64_t(random_() % 2000000000001) - 1000000000000;
            if (n != -1)
                return n;
        }
    }

    double x() { return from_stored_integer(integer(), grid_.falsex, grid_.xyunits); }
    double y() { return from_stored_integer(integer(), grid_.falsey, grid_.xyunits); }
    double z() { return from_stored_integer(integer(), grid_.falsez, grid_.zunits); }
    double m() { return from_stored_integer(integer(), grid_.falsem, grid_.munits); }

    // A point with Z has a z value: a point's Z section without one reads
    // back as the default z.
    std::shared_ptr<Geometry> point()
    {
        auto p = std::make_shared<Point>();
        if (chance(10))
            return p;
        p->set_xy(x(), y());
        if (z_)
            p->set_z(z());
        if (m_)
            p->set_m(chance(5) ? nan : m());
        return p;
    }

    // Vertices with NaN coordinates, NaN z and NaN m among them; with Z, the
    // first vertex's z is a number, since a section without any reads back
    // as the default z.
    std::shared_ptr<Geometry> multi_vertex(std::shared_ptr<Multi_vertex_geometry> g, int parts)
    {
        if (z_)
            g->add_attribute(Semantics::z);
        if (m_)
            g->add_attribute(Semantics::m);
        if (chance(12) && !z_)
            return g;
        auto* multipath = dynamic_cast<Multi_path*>(g.get());
        for (int p = 0; p < parts; ++p) {
            // A path starts with two vertices.
            const int count = (multipath ? 2 : 1) + int(random_() % 7);
            for (int i = 0; i < count; ++i) {
                const double vx = x();
                const double vy = y();
                if (!multipath)
                    g->get_impl()->add_xy(vx, vy);
                else if (i == 0)
                    multipath->start_path(vx, vy);
                else
                    multipath->line_to(vx, vy);
            }
        }
        Multi_vertex_geometry_impl& impl = *g->get_impl();
        // The first vertex has x and y: an extent needs one.
        for (int i = 0; i < impl.get_point_count(); ++i) {
            if (i > 0 && chance(10))
                impl.set_xy(i, nan, nan);
            if (z_)
                impl.set_attribute(Semantics::z, i, 0, i > 0 && chance(10) ? nan : z());
            if (m_)
                impl.set_attribute(Semantics::m, i, 0, chance(10) ? nan : m());
        }
        return g;
    }

    const Shape_storage_parameters& grid_;
    std::mt19937_64 random_;
    bool z_ = false;
    bool m_ = false;
};

void expect_same_interval(const Envelope_1D& a, const Envelope_1D& b)
{
    EXPECT_EQ(a.is_empty(), b.is_empty());
    if (!a.is_empty() && !b.is_empty()) {
        EXPECT_EQ(a.vmin, b.vmin);
        EXPECT_EQ(a.vmax, b.vmax);
    }
}

TEST(Se_shape_round_trip, geometries_on_the_grid_come_back_unchanged)
{
    const Shape_storage_parameters grids[] = {
        { 0, 0, 1, 0, 1, 0, 1 },
        { -400, -300, 1e9, -100000, 1e4, -1000, 1e3 },
        { 1e6, -2e6, 0.01, 5, 0.5, 0, 8 },
    };
    std::uint64_t seed = 1;
    for (const Shape_storage_parameters& grid : grids) {
        Grid_geometries geometries(grid, seed++);
        for (int i = 0; i < 400; ++i) {
            const std::shared_ptr<Geometry> geometry = geometries.next();
            Envelope extent;
            const auto record = Operator_export_to_se_shape::local()->execute(*geometry, 4326, grid, nullptr, &extent);
            const auto read = Operator_import_from_se_shape::local()->execute(grid, *record, nullptr);
            ASSERT_EQ(describe(read), describe(geometry)) << "grid " << seed - 1 << ", geometry " << i;
            // The extent handed back is the envelope moved onto the grid,
            // where it already was; the reader installs it as its own.
            Envelope_2D expected;
            geometry->query_envelope_2D(expected);
            for (const Geometry* g :
                { static_cast<const Geometry*>(&extent), static_cast<const Geometry*>(read.get()) }) {
                Envelope_2D got;
                g->query_envelope_2D(got);
                EXPECT_EQ(got.is_empty(), expected.is_empty());
                if (!expected.is_empty()) {
                    EXPECT_TRUE(got.equals(expected)) << describe(geometry);
                }
            }
            for (const int semantics : { Semantics::z, Semantics::m })
                if (!geometry->is_empty() && geometry->has_attribute(semantics))
                    expect_same_interval(extent.query_interval(semantics, 0), geometry->query_interval(semantics, 0));
        }
    }
}

} // namespace se_shape_round_trip_test
