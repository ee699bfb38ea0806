// The WKT and WKB operators are shared by every thread: eight threads write
// one polygon (whose ring flags the writers bring up to date on first use)
// and read the texts back, all through the factory's one instance of each.

#include "geometry/formats/format_flags.h"
#include "geometry/formats/wkb/Operator_export_to_WKB.h"
#include "geometry/formats/wkb/Operator_import_from_WKB.h"
#include "geometry/formats/wkt/Operator_export_to_WKT.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/Byte_buffer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;

// Two polygons with a hole each, built by editing: their ring flags are not
// known until a writer asks for them.
std::shared_ptr<Polygon> holed_squares()
{
    auto polygon = std::make_shared<Polygon>();
    for (double x : { 0.0, 100.0 }) {
        polygon->start_path(x, 0);
        polygon->line_to(x, 10);
        polygon->line_to(x + 10, 10);
        polygon->line_to(x + 10, 0);
        polygon->start_path(x + 2, 2);
        polygon->line_to(x + 8, 2);
        polygon->line_to(x + 8, 8);
        polygon->line_to(x + 2, 8);
    }
    return polygon;
}

TEST(Formats_threads, one_geometry_written_and_read_back_by_every_thread)
{
    const std::string expected_wkt = Operator_export_to_WKT::local()->execute(0, *holed_squares(), nullptr);
    const auto shared = holed_squares();
    std::vector<std::string> texts(8);
    std::vector<std::string> from_wkb(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < texts.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                texts[t] = Operator_export_to_WKT::local()->execute(0, *shared, nullptr);
                const auto wkb = Operator_export_to_WKB::local()->execute(0, *shared, nullptr);
                const auto read = Operator_import_from_WKB::local()->execute(0, 0, *wkb, nullptr);
                from_wkb[t] = Operator_export_to_WKT::local()->execute(
                    0, *Operator_import_from_WKT::local()->execute(0, 0, texts[t], nullptr), nullptr);
                if (Operator_export_to_WKT::local()->execute(0, *read, nullptr) != from_wkb[t])
                    from_wkb[t] = "WKB and WKT readings differ";
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(expected_wkt,
        "MULTIPOLYGON (((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 2 8, 8 8, 8 2, 2 2)), "
        "((100 0, 110 0, 110 10, 100 10, 100 0), (102 2, 102 8, 108 8, 108 2, 102 2)))");
    for (std::size_t t = 0; t < texts.size(); ++t) {
        EXPECT_EQ(texts[t], expected_wkt);
        EXPECT_EQ(from_wkb[t], expected_wkt);
    }
}

} // namespace
