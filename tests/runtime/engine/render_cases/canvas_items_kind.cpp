// Kind "canvas/items": "items", an array of {"geometry": geometry JSON,
// "symbol": display symbol JSON}, submitted in order to the item draw queue
// of one canvas layer drawn by the canvas renderer into a bitmap of the
// case's size over its view; "reference_scale" and "scale" (0 and 0: no
// scaling) are the layer's reference scale and the map scale. Path "canvas".
#include "kinds.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "map_renderer/canvas/Canvas_renderer.h"
#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <memory>
#include <vector>

namespace Render_cases {

using namespace Vexa_runtimecore;
using Map_renderer::Canvas_layer;

namespace {

// One entry of "items". items_of lets neither pointer leave it null, so the layer uses both
// unchecked.
struct Case_item
{
    std::shared_ptr<Geometry::Geometry> geometry;
    std::shared_ptr<Map_renderer::Symbol> symbol;
};

// Builds the list by index, so item i of the result is entry i of the array and the drawing order
// is kept. Any malformed entry throws and discards the whole list; an empty array gives an empty
// list.
std::vector<Case_item> items_of(const Common::JSON_value& value)
{
    if (value.get_type() != Common::value_array)
        throw Case_error("\"items\" is not an array");
    const auto& array = static_cast<const Common::JSON_array&>(value);
    std::vector<Case_item> items(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        const auto& entry = *array.get_value(i);
        if (entry.get_type() != Common::value_object)
            throw Case_error("an \"items\" entry is not an object");
        Common::JSON_object_iterator it(static_cast<const Common::JSON_object&>(entry));
        while (it.next()) {
            if (it.current_key() == "geometry") {
                items[i].geometry = geometries_of(*it.current()).front();
            } else if (it.current_key() == "symbol") {
                // read_symbol takes a parser rather than a parsed value, so the member is written
                // back to text and parsed again.
                Common::JSON_parser parser(it.current()->to_string());
                items[i].symbol = Map_renderer::read_symbol(parser);
            } else {
                throw Case_error("unknown item member \"" + it.current_key() + "\"");
            }
        }
        // Checked after the loop because the members may come in either order. It also catches a
        // symbol that reads as null.
        if (!items[i].geometry || !items[i].symbol)
            throw Case_error("an item needs \"geometry\" and a display \"symbol\"");
    }
    return items;
}

// Hands its items to the queue in order.
class Case_layer : public Canvas_layer
{
public:
    explicit Case_layer(std::vector<Case_item> items)
        : Canvas_layer(nullptr)
        , m_items(std::move(items))
    { }

    // Each call submits the full list again from shared pointers, so m_items is never used up and
    // the layer can be drawn more than once.
    void draw_items(Item::Queue& queue, const Render_properties&, const std::vector<Geometry::Envelope_2D>&) override
    {
        for (const auto& case_item : m_items) {
            const auto item = queue.acquire();
            item->geometry = case_item.geometry;
            item->symbol = case_item.symbol;
            queue.submit(item);
        }
    }

private:
    std::vector<Case_item> m_items;
};

// Stands in for a renderer that passes its result on: it keeps the composite so that the caller
// can read it after draw. The image stays null if set_image is never called.
class Image_catcher : public Map_renderer::Canvas_renderer
{
public:
    std::shared_ptr<Kit::Bitmap> image;

protected:
    void set_image(const std::shared_ptr<Kit::Bitmap>& composite, const Geometry::Envelope_2D&) override
    {
        image = composite;
    }
};

double optional_number(const Render_case& c, const char* name)
{
    const auto json = c.member(name);
    return json ? number_of(*json, std::string("\"") + name + "\"") : 0.0;
}

} // namespace

// Sets up one drawing pass by hand, covering the whole view, runs it and copies the result into
// the caller's bitmap.
void render_canvas_items(const Render_case& c, Kit::Bitmap& image)
{
    const auto items_json = c.member("items");
    if (!items_json)
        throw Case_error("missing member \"items\"");
    const auto layer = std::make_shared<Case_layer>(items_of(*items_json));
    layer->set_reference_scale(optional_number(c, "reference_scale"));
    layer->set_render_mode(c.antialias ? 2 : 1);
    HAL::set_display_dpi(static_cast<float>(c.dpi), 72);

    const auto request = Canvas_layer::Render_properties::create();
    request->width = c.width;
    request->height = c.height;
    // World units per pixel: a view from 0 to 200 over 100 pixels gives 2. The width alone is
    // enough, as read_render_case rejects a view whose aspect differs from the size's.
    request->resolution = (c.view[2] - c.view[0]) / c.width;
    request->scale = optional_number(c, "scale");
    request->world_width = 0;
    // Half the size is in pixels, while the offset below is the view's centre in world units; for
    // 100 by 50 pixels over [0, 0, 200, 100] they are (50, 25) and (100, 50).
    request->half_size = { c.width / 2.0, c.height / 2.0 };
    request->reference_offset = { (c.view[0] + c.view[2]) / 2, (c.view[1] + c.view[3]) / 2 };
    request->image_extent = { c.view[0], c.view[1], c.view[2], c.view[3] };
    request->extents.push_back({ request->image_extent, request->reference_offset });
    // The whole view is marked dirty, so the pass is not limited to a part of it.
    request->dirty_list.push_back(request->image_extent);
    request->sandwich = std::make_shared<Canvas_layer::Render_properties::Image_sandwich>(c.width, c.height, 1);

    const auto renderer = std::make_shared<Image_catcher>();
    renderer->draw({ request, renderer, layer, 0 });
    // Without a composite the target bitmap is left as the caller passed it.
    if (renderer->image) {
        Kit::Canvas canvas(image);
        canvas.draw_bitmap(*renderer->image, 0, 0, nullptr);
    }
}

} // namespace Render_cases
