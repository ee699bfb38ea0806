/*
 * Hands an arrived picture to its symbol, then tells the graphics layer, if it still exists, that
 * the symbol's resources are ready.
 */
#include "map_renderer/graphics_layers/Symbol_resource_listener.h"

#include "common/errors/Exception.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/Symbol_image.h"

#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

Symbol_resource_listener::Symbol_resource_listener(std::weak_ptr<Graphics_layer> layer)
    : m_wp_layer(std::move(layer))
{ }

void Symbol_resource_listener::on_symbol_image(
    const std::shared_ptr<Symbol_image>& symbol_image, const std::shared_ptr<HAL::Image_ARGB_32>& image)
{
    if (!symbol_image)
        return;
    // Set before the layer is told, so that a rebuild finds the picture, and before the lock, so
    // that the symbol gets it even when the layer is gone.
    symbol_image->set_image(image, false);
    const auto layer = m_wp_layer.lock();
    const auto symbol = std::dynamic_pointer_cast<Symbol>(symbol_image);
    if (!layer || !symbol)
        return;
    // The host's thread delivers the picture: nothing may be thrown back.
    try {
        layer->symbol_resources_ready(symbol);
    } catch (const Common::Exception& error) {
        std::fprintf(stderr, "Symbol resources of a graphics layer: %s\n", error.message().c_str());
    }
}

} // namespace Vexa_runtimecore::Map_renderer
