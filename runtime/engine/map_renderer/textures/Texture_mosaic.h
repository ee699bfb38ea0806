#pragma once

#include "map_renderer/textures/Glyph_key.h"
#include "map_renderer/textures/Texture_glyph.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Device;
class Image_ARGB_32;
class Texture;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Textures_manager;

// One texture atlas: a CPU image into which glyph images are packed row by
// row, the GPU texture made from it and the table of the glyphs it holds.
// Shared atlases (2048 × 1024) keep glyphs in their top half and the glyphs'
// halos at the same place in the bottom half; dedicated atlases hold one
// whole image and repeat. No lock of its own: its owner serialises access.
class Texture_mosaic : public std::enable_shared_from_this<Texture_mosaic>
{
public:
    virtual ~Texture_mosaic() = default;

    static std::shared_ptr<Texture_mosaic> create_shared();
    // Sized for the image (twice the taller of image and halo in height
    // with a halo), which is then placed whole.
    static std::shared_ptr<Texture_mosaic> create_dedicated(const std::shared_ptr<Texture_glyph>& glyph,
        const std::shared_ptr<HAL::Image_ARGB_32>& image, const std::shared_ptr<HAL::Image_ARGB_32>& halo);

    // Packs the image (and its halo) into a free cell and files the glyph
    // there; false when the atlas no longer accepts, is full, or is offered
    // a halo without a half to keep it.
    bool add_glyph(const std::shared_ptr<Texture_glyph>& glyph, const std::shared_ptr<HAL::Image_ARGB_32>& image,
        const std::shared_ptr<HAL::Image_ARGB_32>& halo);
    // The image fills the atlas from (0, 0), its halo from half the height;
    // the atlas then repeats and accepts nothing more. Throws
    // Invalid_argument_exception when the image is not exactly as wide as
    // the atlas or is taller.
    void place_whole_image(const std::shared_ptr<Texture_glyph>& glyph,
        const std::shared_ptr<HAL::Image_ARGB_32>& image, const std::shared_ptr<HAL::Image_ARGB_32>& halo);

    std::shared_ptr<Texture_glyph> find_glyph(const Glyph_key& key) const;
    std::size_t glyph_count() const { return glyphs_.size(); }
    // Takes the key out of the table; the glyph's cell is not reused.
    void erase_glyph(const Glyph_key& key) { glyphs_.erase(key); }

    // Makes the texture from the whole image the first time; later sends
    // only the cells drawn since the last upload.
    void upload(const std::shared_ptr<HAL::Device>& device);
    // Drops the texture; the CPU image stays to make it again.
    void release_texture() { texture_.reset(); }

    const std::shared_ptr<HAL::Image_ARGB_32>& image() const { return image_; }
    const std::shared_ptr<HAL::Texture>& texture() const { return texture_; }
    // 0 clamp to edge, 1 repeat.
    int wrap_mode() const { return wrap_mode_; }
    bool accepting() const { return accepting_; }

    // The textures manager that lists the atlas, or none.
    std::shared_ptr<Textures_manager> owner() const { return owner_.lock(); }
    void set_owner(std::weak_ptr<Textures_manager> manager) { owner_ = std::move(manager); }

protected:
    Texture_mosaic(int width, int height, bool halves);

private:
    struct Cell
    {
        int x0;
        int y0;
        int x1;
        int y1;
    };
    // A region of the CPU image drawn since the last upload, in atlas
    // pixels with y up.
    struct Pending_upload
    {
        std::shared_ptr<HAL::Image_ARGB_32> image;
        int top;
        int left;
        int bottom;
        int right;
    };

    bool allocate_cell(int w, int h, Cell& cell);
    void draw_pending(const std::shared_ptr<HAL::Image_ARGB_32>& source, int x0, int y0);
    void finalize_glyph(Texture_glyph& glyph);

    std::shared_ptr<HAL::Image_ARGB_32> image_;
    std::shared_ptr<HAL::Texture> texture_;
    int wrap_mode_ = 0;
    std::weak_ptr<Textures_manager> owner_;
    std::unordered_map<Glyph_key, std::shared_ptr<Texture_glyph>, Glyph_key_hash> glyphs_;
    bool accepting_ = true;
    bool halves_;
    std::vector<Pending_upload> pending_;
    // Image rows, y down.
    int next_row_y_ = 0;
    int cursor_x_ = -1;
    int cursor_y_ = -1;
    // The size the texture coordinates were computed for.
    int width_;
    int height_;
};

} // namespace Vexa_runtimecore::Map_renderer
