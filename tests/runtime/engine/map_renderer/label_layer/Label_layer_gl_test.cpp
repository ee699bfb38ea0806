// Labels of the map's own label layer drawn through Map::draw on llvmpipe
// and read back: the text darkens the white map about its anchor only, and
// half-way through its fade it is lighter than once shown; a graphics layer's
// classes read from "labelingInfo" JSON are labelled by the map's engine and
// drawn with their own text symbols; a label placed glyph by glyph follows
// its placements, and new placements move it.

#include "label_layer_fixture.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/resources/Device.h"
#include "labeling/engine/Render_position_2D_.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/labeling_info_json.h"
#include "map_renderer/setup/initialize_map_renderer.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include "draw_when_built.h"
#include "gl_fixture.h"
#include "local_view_map.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <string>
#include <thread>

namespace Label_layer_gl_test {

using namespace label_layer_fixture;
namespace HAL = Vexa_runtimecore::HAL;

constexpr int side = 128;

struct Label_layer_gl : ::testing::Test
{
    Label_layer_gl()
    {
        Mr::initialize_map_renderer();
        map->set_background({ 255, 255, 255, 255 }, { 0, 0, 0, 0 }, 0, 1, true);
        map->graphics_ready();
        layer = std::dynamic_pointer_cast<Mr::Label_layer>(map->label_layer());
    }

    void frame() { Graphics_layers_test_support::draw_when_built(*map, *layer, device); }
    void step()
    {
        clock.advance_ms(20);
        layer->start_step_animation().wait();
    }
    // Binds the graphics layer with its labels on, waits until its label
    // source is registered, and draws once the labels are placed and faded
    // in.
    void show_labels_of(const std::shared_ptr<Mr::Graphics_layer>& graphics)
    {
        graphics->set_labels_enabled(true);
        map->add_layer(graphics);
        for (int i = 0; i < 5000 && !graphics->label_source_active(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(graphics->label_source_active());
        frame();
        layer->wait_for_labeling();
        for (int k = 0; k < 20; ++k)
            step();
        frame();
    }
    // The darkest red byte over a box of the frame.
    int darkest(int xmin, int ymin, int xmax, int ymax) const
    {
        int least = 255;
        for (int y = ymin; y < ymax; ++y)
            for (int x = xmin; x < xmax; ++x)
                least = std::min<int>(least, gl.read_pixel(x, y)[0]);
        return least;
    }

    Test_clock clock;
    Gl_fixture gl { side, side };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(side);
    std::shared_ptr<Mr::Label_layer> layer;
};

TEST_F(Label_layer_gl, a_point_label_darkens_its_anchor_and_fades_in)
{
    ASSERT_NE(layer, nullptr);
    layer->start_step_animation().wait();
    const auto label_class = carrier_class();
    Lb::Render_position_2D_ position;
    position.set_point({ 64, 64 });
    const std::int32_t id = layer->add_label("Label", *label_class, position);
    ASSERT_NE(id, -1);
    for (int k = 0; k < 9; ++k)
        step();
    frame();
    const int half_way = darkest(44, 56, 84, 72);
    for (int k = 0; k < 12; ++k)
        step();
    frame();
    const int shown = darkest(44, 56, 84, 72);
    EXPECT_LT(shown, 64);
    EXPECT_GT(half_way, shown + 64);
    EXPECT_EQ(darkest(0, 0, side, 40), 255);
    EXPECT_EQ(darkest(0, 90, side, side), 255);
}

// The text symbols of the classes differ in colour: the label of a class
// shows in its own colour, so the label layer drew it with that class's
// symbol, whether "vexaTS" or a CIM text symbol.
TEST_F(Label_layer_gl, classes_of_a_graphics_layer_read_from_json_are_drawn_with_their_symbols)
{
    ASSERT_NE(layer, nullptr);
    auto graphics = Mr::Graphics_layer::create(nullptr, 1);
    auto named = [&](double x, double y, const std::string& name, std::int32_t kind) {
        auto graphic = Mr::Graphic_2D::create(std::make_shared<Mr::Simple_marker_symbol>(0, 1.0f, Mr::Color(255, 255, 255, 255)),
            std::make_shared<Vexa_runtimecore::Geometry::Point>(x, y));
        graphic->set_attribute("NAME", Mr::Variant(name));
        graphic->set_attribute("KIND", Mr::Variant(kind));
        graphics->add_graphic(graphic);
    };
    // The local view map has its origin at the lower left, 1 unit a pixel.
    named(64, 96, "Red", 1);
    named(64, 32, "Blue", 2);
    const std::string placement = R"("labelPlacement":"vexaServerPointLabelPlacementCenterCenter","labelExpression":"[NAME]")";
    const auto added = Mr::add_label_classes_from_json(*graphics,
        "[{" + placement + R"(,"where":"KIND = 1","symbol":{"type":"vexaTS","color":[255,0,0,255],)"
            + R"("font":{"family":"DejaVu Sans","size":14,"weight":"bold"}}},)"
            + "{" + placement + R"(,"where":"KIND = 2","symbol":{"type":"CIMTextSymbol","fontFamilyName":"DejaVu Sans",)"
            + R"("fontStyleName":"Bold","height":14,"symbol":{"type":"CIMPolygonSymbol","symbolLayers":[)"
            + R"({"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[0,0,255,255]}}]}}},)"
            + R"({"labelExpression":""}, 7])");
    ASSERT_EQ(added.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(show_labels_of(graphics));
    // Frame rows count from the bottom, as map y does.
    auto strongest = [&](int ymin, int ymax, int channel) {
        int best = 0;
        for (int y = ymin; y < ymax; ++y)
            for (int x = 32; x < 96; ++x) {
                const auto pixel = gl.read_pixel(x, y);
                const int others = channel == 0 ? pixel[2] : pixel[0];
                best = std::max(best, pixel[channel] - others);
            }
        return best;
    };
    EXPECT_GT(strongest(84, 108, 0), 128) << "a red label about the upper point";
    EXPECT_EQ(strongest(84, 108, 2), 0);
    EXPECT_GT(strongest(20, 44, 2), 128) << "a blue label about the lower point";
    EXPECT_EQ(strongest(20, 44, 0), 0);
}

// Placements 9 px apart along a diagonal through the anchor, each turned to
// it: one per letter of "Diagonal".
std::vector<Lb::Glyph_placement> along_diagonal(double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    std::vector<Lb::Glyph_placement> placements;
    for (int i = 0; i < 8; ++i) {
        const double along = -36.0 + 9.0 * i;
        placements.push_back({ along * ux, along * uy, ux, uy });
    }
    return placements;
}

// Every dark pixel of the frame lies on the baseline's left (where the
// glyphs rise) within a glyph's height, and the text spans the diagonal's
// length: a label drawn straight leaves the band at its ends.
void expect_text_along(const Gl_fixture& gl, double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    int dark = 0;
    double first = 1e9;
    double last = -1e9;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (gl.read_pixel(x, y)[0] >= 128)
                continue;
            ++dark;
            const double ex = x + 0.5 - 64;
            const double ey = y + 0.5 - 64;
            const double across = (-dy * ex + dx * ey) / length;
            const double along = (dx * ex + dy * ey) / length;
            EXPECT_GT(across, -4.0) << "at " << x << ", " << y;
            EXPECT_LT(across, 16.0) << "at " << x << ", " << y;
            first = std::min(first, along);
            last = std::max(last, along);
        }
    EXPECT_GT(dark, 40);
    EXPECT_LT(first, -30);
    EXPECT_GT(last, 25);
}

TEST_F(Label_layer_gl, a_label_placed_glyph_by_glyph_follows_its_placements_and_moves_with_new_ones)
{
    ASSERT_NE(layer, nullptr);
    layer->set_fade_steps(0);
    layer->start_step_animation().wait();
    const auto label_class = carrier_class();
    Lb::Render_position_2D_ position;
    position.set_point({ 64, 64 });
    position.set_follows_line(true);
    position.set_direction({ 1, 0 });
    position.set_glyph_placements(along_diagonal(1, 1));
    const std::int32_t id = layer->add_label("Diagonal", *label_class, position);
    ASSERT_NE(id, -1);
    step();
    frame();
    expect_text_along(gl, 1, 1);

    layer->set_label_glyphs(id, along_diagonal(1, -1));
    // The graphic buffer redraws at its interval on the test clock.
    clock.advance_ms(100);
    frame();
    expect_text_along(gl, 1, -1);
}

// The distance from p to the segment a-b.
double segment_distance(Vexa_runtimecore::Geometry::Point_2D p, Vexa_runtimecore::Geometry::Point_2D a,
    Vexa_runtimecore::Geometry::Point_2D b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// End to end: the engine lays a Center-Along label over a line that bends
// down by 20 degrees at each of three vertices on either side of a level
// middle. Drawn straight, the text's ends would stand 9 px and more off the
// line; laid glyph by glyph, every text pixel stays within a glyph's half
// height of it, and the text reaches onto the bent parts.
TEST_F(Label_layer_gl, the_engine_lays_a_line_label_along_its_bends)
{
    ASSERT_NE(layer, nullptr);
    using Vexa_runtimecore::Geometry::Point_2D;
    std::vector<Point_2D> right { { 79, 64 } };
    for (const double degrees : { 20.0, 40.0, 60.0 }) {
        const double r = degrees * M_PI / 180;
        right.push_back({ right.back().x + 16 * std::cos(r), right.back().y - 16 * std::sin(r) });
    }
    std::vector<Point_2D> path;
    for (auto at = right.rbegin(); at != right.rend(); ++at)
        path.push_back({ 128 - at->x, at->y });
    path.insert(path.end(), right.begin(), right.end());
    auto line = std::make_shared<Vexa_runtimecore::Geometry::Polyline>();
    line->start_path(path.front().x, path.front().y);
    for (std::size_t i = 1; i < path.size(); ++i)
        line->line_to(path[i].x, path[i].y);

    auto graphics = Mr::Graphics_layer::create(nullptr, 1);
    // A light line, so that only the text is dark.
    auto graphic = Mr::Graphic_2D::create(std::make_shared<Mr::Simple_line_symbol>(Mr::Color(255, 200, 200, 255), 1.0f, 0), line);
    graphic->set_attribute("NAME", Mr::Variant(std::string("Bending along")));
    graphics->add_graphic(graphic);
    const auto added = Mr::add_label_classes_from_json(*graphics,
        R"([{"labelPlacement":"vexaServerLinePlacementCenterAlong","labelExpression":"[NAME]",)"
        R"("symbol":{"type":"vexaTS","color":[0,0,0,255],"font":{"family":"DejaVu Sans","size":10}}}])");
    ASSERT_EQ(added.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(show_labels_of(graphics));

    int dark = 0;
    double leftmost = side;
    double rightmost = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            if (gl.read_pixel(x, y)[0] >= 128)
                continue;
            ++dark;
            const Point_2D p { x + 0.5, y + 0.5 };
            double nearest = 1e9;
            for (std::size_t i = 1; i < path.size(); ++i)
                nearest = std::min(nearest, segment_distance(p, path[i - 1], path[i]));
            EXPECT_LT(nearest, 8.0) << "at " << x << ", " << y;
            leftmost = std::min(leftmost, p.x);
            rightmost = std::max(rightmost, p.x);
        }
    EXPECT_GT(dark, 60);
    // Past the level middle (49 to 79) and the first bent segments.
    EXPECT_LT(leftmost, 34);
    EXPECT_GT(rightmost, 94);
}

} // namespace Label_layer_gl_test
