#pragma once

#include "hal/resources/Texture.h"

namespace Vexa_runtimecore::HAL {

// A texture as an OpenGL ES texture object, which it owns alone: whatever
// else draws with it (a frame buffer) holds the Texture. The setters record
// the wanted filter, wrap and mipmap mode; bind applies what changed, and the
// description tells what the texture object has.
class Texture_ogl : public Texture
{
public:
    Texture_ogl() = default;
    Texture_ogl(const Texture_ogl&) = delete;
    Texture_ogl& operator=(const Texture_ogl&) = delete;
    ~Texture_ogl() override;

    // The texture object, 0 before the first initializer.
    unsigned texture_name() const noexcept { return m_texture; }

    bool update_region(const std::shared_ptr<Device>& device, const std::shared_ptr<Kit::Bitmap>& bitmap, int x, int y,
        int width, int height) override;
    void update(const std::shared_ptr<Device>& device, const std::vector<std::uint8_t>& bytes) override;
    bool bind(const std::shared_ptr<Device>& device, int unit) override;
    void generate_mipmpaps(const std::shared_ptr<Device>& device) override;
    void set_filter(int filter) override { m_requested_filter = filter; }
    void set_wrap(int wrap) override { m_requested_wrap = wrap; }
    void set_mipmap_mode(int mode) override { m_requested_mipmap_mode = mode; }
    bool init_from_data(const std::shared_ptr<Device>& device, const std::vector<std::uint8_t>& bytes,
        const Texture_description& description) override;
    bool init(const std::shared_ptr<Device>& device, const Texture_description& description) override;
    bool init_from_image(const std::shared_ptr<Device>& device, const std::shared_ptr<Kit::Bitmap>& bitmap,
        const Texture_description& description) override;
    bool init_compressed(const std::shared_ptr<Device>& device, const std::vector<std::uint8_t>& bytes,
        const Texture_description& description) override;

private:
    // What every initializer starts with: the description, a new texture
    // object bound on unit 0 (or the current one for compressed data).
    void begin_init(const Texture_description& description, bool on_unit_0);
    // What it ends with: filters, wraps, the unit the Bind_helper knows.
    bool end_init(const std::shared_ptr<Device>& device, bool linear, bool restore_unit);
    unsigned target() const noexcept;
    bool is_2d() const noexcept;
    void delete_texture() noexcept;

    unsigned m_texture = 0;
    int m_requested_filter = 1;
    int m_requested_wrap = 0;
    int m_requested_mipmap_mode = 0;
};

} // namespace Vexa_runtimecore::HAL
