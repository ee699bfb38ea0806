#pragma once

#include "common/threads/Read_write_lock.h"
#include "map_renderer/textures/Glyph_key.h"

#include <deque>
#include <functional>
#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {
class Marker;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::HAL {
class Device;
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Symbol_data_provider;
class Texture_glyph;
class Texture_mosaic;

// The one owner of the texture atlases of a map: every symbol, marker, line
// pattern and fill pattern image is rasterised once per 16-byte key and
// shared as a Texture_glyph by all sequences that show it. Glyphs may be
// asked for from any thread while the atlases are drawn: lookups share one
// read/write lock, placement, removal and upload hold it exclusively, and
// images are produced with no lock held (the first placement of a key wins).
class Textures_manager : public std::enable_shared_from_this<Textures_manager>
{
public:
    using Rasterize = std::function<std::shared_ptr<HAL::Image_ARGB_32>(std::shared_ptr<Texture_glyph>&)>;

    // The marker kinds lookup_texture_info is asked for.
    static constexpr int marker_glyph = 0x1000000;
    static constexpr int textured_fill = 0x2000000;
    static constexpr int textured_stroke = 0x4000000;
    // Placement kinds: 0 or 1 may share an atlas, others get a repeating one.
    static constexpr int shared_placement = 0;
    static constexpr int dedicated_placement = 2;
    // Images this wide or tall always get an atlas of their own.
    static constexpr int dedicated_side = 140;
    // The largest width a line texture key holds: tenths of a pixel in a
    // signed 16-bit field.
    static constexpr float max_line_key_width = 3276.7f;

    static std::shared_ptr<Textures_manager> create();
    virtual ~Textures_manager() = default;

    // Opens the first shared atlas when there is none.
    bool init();

    // The glyph of the key, made on first request by `rasterize`, which gets
    // an empty glyph reference to fill (from a box, with the key) and returns
    // the image. Throws Internal_error_exception "Failed to rasterize glyph"
    // for an empty image, std::bad_function_call for an empty function.
    std::shared_ptr<Texture_glyph> rasterized_glyph(
        bool halo_wanted, int placement, const Glyph_key& key, const Rasterize& rasterize);
    // The same for an image supplied by a provider; empty without one or
    // when it supplies no image.
    std::shared_ptr<Texture_glyph> glyph_from_provider(
        const std::shared_ptr<Symbol_data_provider>& provider, const Glyph_key& key);
    // A marker repeated over a textured fill or along a textured stroke
    // (kind textured_fill or textured_stroke), `scale` pixels per point.
    std::shared_ptr<Texture_glyph> lookup_texture_info(
        const std::shared_ptr<Cim_rasterizer::Marker>& marker, int kind, const Glyph_key& key, double scale);
    // One period of a simple dashed line with its halo below it; empty for
    // a width that is not finite. Widths are clamped to what an image and
    // the key can hold.
    std::shared_ptr<Texture_glyph> line_texture(float width, int style);
    // One of the eight built-in fill patterns; empty above 7.
    std::shared_ptr<Texture_glyph> fill_pattern_texture(unsigned index);

    // Replaces `image` by one twice as high: the line on top, its halo
    // below. Kind 4 (the faint solid body) is made opaque before its halo is
    // computed. False, with the failure printed, when an image cannot be
    // made.
    static bool enhance_line_texture_with_halo(int kind, std::shared_ptr<HAL::Image_ARGB_32>& image);

    // Takes the glyph out of its atlas's table: the next request rasterises
    // again into a new cell.
    void remove_glyph(const Glyph_key& key);
    // Uploads the cells added since the last call and drops the atlases
    // whose glyphs were all removed, shared or dedicated. A null device
    // uploads nothing.
    void update_textures(const std::shared_ptr<HAL::Device>& device);
    // Drops every atlas's GPU texture; the CPU images stay. Its caller
    // serialises it with drawing.
    void release_textures();

    // A copy of the atlas list, in creation order.
    std::deque<std::shared_ptr<Texture_mosaic>> mosaics() const;

    // The display and reference resolutions (dots per inch) the map was
    // made with; they size the padding of stroke textures. 96 and 72 until
    // set, which happens before glyphs are asked for.
    void set_resolutions(double display_dpi, double reference_dpi);
    // 2 × (1 − trunc(−4 × reference ÷ display)) pixels.
    static int stroke_padding(double display_dpi, double reference_dpi);

protected:
    Textures_manager() = default;

private:
    // What a producer makes outside the lock; an empty glyph means nothing
    // to place.
    struct Produced
    {
        std::shared_ptr<Texture_glyph> glyph;
        std::shared_ptr<HAL::Image_ARGB_32> image;
        std::shared_ptr<HAL::Image_ARGB_32> halo;
    };

    // The get-or-create shape every entry point shares.
    template <typename Produce>
    std::shared_ptr<Texture_glyph> get_or_create(const Glyph_key& key, int placement, Produce&& produce);

    // The caller holds the lock (shared for find, exclusive for the others).
    std::shared_ptr<Texture_glyph> find_glyph(const Glyph_key& key) const;
    std::shared_ptr<Texture_mosaic> add_mosaic();
    std::shared_ptr<Texture_glyph> add_glyph(const std::shared_ptr<Texture_glyph>& glyph, int placement,
        const std::shared_ptr<HAL::Image_ARGB_32>& image, const std::shared_ptr<HAL::Image_ARGB_32>& halo);

    mutable Common::Read_write_lock lock_;
    std::deque<std::shared_ptr<Texture_mosaic>> mosaics_;
    double display_dpi_ = 96;
    double reference_dpi_ = 72;
};

} // namespace Vexa_runtimecore::Map_renderer
