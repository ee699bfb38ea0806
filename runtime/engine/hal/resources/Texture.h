#pragma once

#include "hal/resources/Graphics_hardware_resource.h"
#include "hal/resources/Texture_description.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
}

namespace Vexa_runtimecore::HAL {

class Device;

// A GPU image. Bitmaps are the kit's 32-bit premultiplied ones, uploaded as
// stored; byte vectors are laid out as the description's pixel format.
// Numbered per process from 0 in the order of construction.
class Texture : public Graphics_hardware_resource, public std::enable_shared_from_this<Texture>
{
public:
    // An uninitialised texture of the current graphics API with the default
    // description; null for the Direct3D APIs, which are not built here.
    static std::shared_ptr<Texture> create();
    // The same, initialised from the bitmap (init_from_image); null when
    // that fails.
    static std::shared_ptr<Texture> create(const std::shared_ptr<Device>& device,
        const std::shared_ptr<Kit::Bitmap>& bitmap, const Texture_description& description);

    int id() const noexcept { return m_id; }
    const Texture_description& description() const noexcept { return m_description; }

    void print(std::ostream& stream) const override;

    // Uploads the bitmap, mirrored vertically, into level 0 at (x, y); false
    // without a bitmap or when it does not fit there.
    virtual bool update_region(const std::shared_ptr<Device>& device, const std::shared_ptr<Kit::Bitmap>& bitmap, int x,
        int y, int width, int height)
        = 0;
    // Replaces level 0 with exactly width × height × bytes-per-pixel bytes.
    virtual void update(const std::shared_ptr<Device>& device, const std::vector<std::uint8_t>& bytes) = 0;
    virtual bool bind(const std::shared_ptr<Device>& device, int unit) = 0;
    virtual void generate_mipmpaps(const std::shared_ptr<Device>& device) = 0;
    virtual void set_filter(int filter) { m_description.filter = filter; }
    virtual void set_wrap(int wrap) { m_description.wrap = wrap; }
    virtual void set_mipmap_mode(int mode) { m_description.mipmap_mode = mode; }
    virtual bool init_from_data(const std::shared_ptr<Device>& device, const std::vector<std::uint8_t>& bytes,
        const Texture_description& description)
        = 0;
    // An empty texture of the description's size.
    virtual bool init(const std::shared_ptr<Device>& device, const Texture_description& description) = 0;
    // The bitmap's size must be the description's.
    virtual bool init_from_image(const std::shared_ptr<Device>& device, const std::shared_ptr<Kit::Bitmap>& bitmap,
        const Texture_description& description)
        = 0;
    // The description's levels of block-compressed data, one after the other.
    virtual bool init_compressed(const std::shared_ptr<Device>& device, const std::vector<std::uint8_t>& bytes,
        const Texture_description& description)
        = 0;

protected:
    Texture();

    Texture_description m_description;

private:
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
