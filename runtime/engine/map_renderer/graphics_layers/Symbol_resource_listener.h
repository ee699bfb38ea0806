#pragma once

#include "map_renderer/pipeline/Symbol_image_received_handler.h"

#include <memory>

namespace Vexa_runtimecore::Map_renderer {

class Graphics_layer;

// Hears, for one graphics layer, of the pictures its picture symbols waited
// for: the picture goes to its symbol and the layer rebuilds the graphics
// drawn with a stand-in. Holds the layer weakly: a request outliving the
// layer finds nobody to tell.
class Symbol_resource_listener : public Symbol_image_listener
{
public:
    explicit Symbol_resource_listener(std::weak_ptr<Graphics_layer> layer);

    void on_symbol_image(
        const std::shared_ptr<Symbol_image>& symbol_image, const std::shared_ptr<HAL::Image_ARGB_32>& image) override;

private:
    std::weak_ptr<Graphics_layer> m_wp_layer;
};

} // namespace Vexa_runtimecore::Map_renderer
