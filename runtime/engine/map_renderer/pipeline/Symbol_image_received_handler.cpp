/*
 * Turns the answer to a picture request into an image and passes it to the listener, with the
 * placeholder standing in for whatever cannot be shown. Answers and failures both end in tell.
 * Vector_pipeline also calls image_from_response directly when the picture is already stored, and
 * the listener is then not told.
 */
#include "map_renderer/pipeline/Symbol_image_received_handler.h"

#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/symbols/Symbol_image.h"

#include <cstdint>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Unsigned arithmetic wraps by design. With seed 0 the shifts vanish, so value 1 gives 0x9e3779ba.
std::uint32_t hash_combine(std::uint32_t seed, std::uint32_t value)
{
    return seed ^ (value + 0x9e3779b9u + (seed << 6) + (seed >> 2));
}

// On 64-bit platforms only the low half of the address is kept.
std::uint32_t address(const void* pointer)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

} // namespace

Symbol_image_received_handler::Symbol_image_received_handler(std::shared_ptr<HAL::Image_ARGB_32> placeholder,
    std::shared_ptr<Symbol_image> symbol_image, std::shared_ptr<Symbol_image_listener> listener)
    : placeholder(std::move(placeholder))
    , symbol_image(std::move(symbol_image))
    , listener(std::move(listener))
{ }

std::shared_ptr<Symbol_image_received_handler> Symbol_image_received_handler::create(
    const std::shared_ptr<Vector_pipeline>& pipeline, std::shared_ptr<Symbol_image> symbol_image,
    std::shared_ptr<Symbol_image_listener> listener)
{
    auto fallback = pipeline ? pipeline->placeholder_image() : nullptr;
    // Also covers a pipeline whose placeholder is null.
    if (!fallback)
        fallback = HAL::Image_ARGB_32::create();
    return std::shared_ptr<Symbol_image_received_handler>(
        new Symbol_image_received_handler(std::move(fallback), std::move(symbol_image), std::move(listener)));
}

std::int32_t Symbol_image_received_handler::identity() const
{
    // The handler owns both objects, so neither address can be reused while it lives. Hashes above
    // 0x7fffffff come out negative and sort first in the manager's map.
    return static_cast<std::int32_t>(
        hash_combine(hash_combine(0, address(symbol_image.get())), address(listener.get())));
}

void Symbol_image_received_handler::on_resource_received(
    const std::string&, const Resource_request_manager::Resource& resource)
{
    tell(image_from_response(resource));
}

void Symbol_image_received_handler::on_failed(const std::string&)
{
    tell(placeholder);
}

std::shared_ptr<HAL::Image_ARGB_32> Symbol_image_received_handler::image_from_response(
    const Resource_request_manager::Resource& resource) const
{
    if (resource.unavailable || resource.data.empty())
        return placeholder;
    auto image = HAL::Image_ARGB_32::create(resource.data.data(), resource.data.size());
    // A decoded image without pixels, such as 0 by 20, counts as a failure too.
    return image && image->is_valid() && image->width() > 0 && image->height() > 0 ? image : placeholder;
}

void Symbol_image_received_handler::tell(const std::shared_ptr<HAL::Image_ARGB_32>& image)
{
    // Without a listener the picture is dropped silently.
    if (listener)
        listener->on_symbol_image(symbol_image, image);
}

} // namespace Vexa_runtimecore::Map_renderer
