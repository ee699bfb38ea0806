#pragma once

#include "map_renderer/canvas/Render_properties.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

// The bitmaps of one frame's canvas layers, bottom layer first. Finished
// neighbours are painted into the first image of their run as soon as they
// are known, so the final picture is usually an existing bitmap.
class Canvas_layer::Render_properties::Image_sandwich
{
public:
    // One layer's slot.
    struct Layer_image
    {
        // With an image: stored, not merged. Without: finished empty.
        void set(std::shared_ptr<Kit::Bitmap> bitmap, bool is_progressive);

        std::shared_ptr<Kit::Bitmap> image;
        float opacity = 1.0f;
        // A snapshot of a layer still drawing.
        bool progressive = false;
        // Finished without an image of its own.
        bool merged = false;
        // The next snapshot of this layer is stored without being shown.
        bool skip_next = false;
    };

    Image_sandwich(std::int32_t width, std::int32_t height, std::size_t slot_count);

    // Stores a layer's bitmap (null for a layer that drew nothing) with the
    // slot's opacity applied and answers how many slots are unfinished.
    // Throws Internal_error_exception when a copy cannot be allocated; the
    // sandwich is then unchanged.
    std::int32_t set_layer_image(std::size_t index, bool progressive, std::shared_ptr<Kit::Bitmap> image);
    // The current picture of every slot; null when none has an image.
    std::shared_ptr<Kit::Bitmap> compose();

    void set_opacity(std::size_t index, float opacity);
    // A copy of the slot.
    Layer_image slot(std::size_t index) const;
    std::size_t slot_count() const;
    bool complete() const;

private:
    // Under m_mutex.
    std::int32_t collapse();

    const std::int32_t m_width;
    const std::int32_t m_height;
    mutable std::mutex m_mutex;
    std::vector<Layer_image> m_slots;
    bool m_complete = false;
};

// Multiplies every byte of premultiplied pixels by the opacity, by
// trunc(opacity × 255) + 1 over 256; `destination` may be `source`.
void scale_pixels(std::uint8_t* destination, const std::uint8_t* source, float opacity, std::size_t byte_count);

// A transparent 32-bit bitmap; Internal_error_exception "Failed to allocate
// bitmap pixels." when it is not positive, above 2^28 pixels or not granted.
std::shared_ptr<Kit::Bitmap> allocate_canvas_bitmap(std::int32_t width, std::int32_t height);

} // namespace Vexa_runtimecore::Map_renderer
