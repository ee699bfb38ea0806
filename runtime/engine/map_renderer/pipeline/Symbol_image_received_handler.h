#pragma once

#include "map_renderer/pipeline/Resource_request_manager.h"

#include <memory>

namespace Vexa_runtimecore::HAL {
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Symbol_image;
class Vector_pipeline;

// Told the decoded picture of a symbol image fetched by URL: the pipeline's
// placeholder image when the fetch failed or its bytes do not decode.
class Symbol_image_listener
{
public:
    virtual ~Symbol_image_listener() = default;
    virtual void on_symbol_image(
        const std::shared_ptr<Symbol_image>& symbol_image, const std::shared_ptr<HAL::Image_ARGB_32>& image)
        = 0;
};

// Waits for the picture of one symbol image on behalf of one listener. The
// map's request manager holds it while the picture is outstanding, so it
// holds nothing of the map but the pipeline's placeholder image: a host that
// never answers keeps no map alive, and the map's end drops it.
class Symbol_image_received_handler : public Resource_request_manager::Resource_received_handler
{
public:
    // Falls back to the pipeline's placeholder image (to an empty image
    // without a pipeline).
    static std::shared_ptr<Symbol_image_received_handler> create(const std::shared_ptr<Vector_pipeline>& pipeline,
        std::shared_ptr<Symbol_image> symbol_image, std::shared_ptr<Symbol_image_listener> listener);

    // Boost's hash_combine of the symbol image's and the listener's
    // addresses in 32-bit arithmetic: one party per pair.
    std::int32_t identity() const override;
    // Each tells the listener once.
    void on_resource_received(const std::string& key, const Resource_request_manager::Resource& resource) override;
    void on_failed(const std::string& key) override;

    // The response decoded, through the image decoder and its limits; the
    // placeholder image when it is unavailable, empty or does not decode.
    std::shared_ptr<HAL::Image_ARGB_32> image_from_response(const Resource_request_manager::Resource& resource) const;

private:
    Symbol_image_received_handler(std::shared_ptr<HAL::Image_ARGB_32> placeholder,
        std::shared_ptr<Symbol_image> symbol_image, std::shared_ptr<Symbol_image_listener> listener);

    void tell(const std::shared_ptr<HAL::Image_ARGB_32>& image);

    std::shared_ptr<HAL::Image_ARGB_32> placeholder;
    std::shared_ptr<Symbol_image> symbol_image;
    std::shared_ptr<Symbol_image_listener> listener;
};

} // namespace Vexa_runtimecore::Map_renderer
