#pragma once

#include "map_renderer/shaders/Sequence_shaders.h"

namespace Vexa_runtimecore::Map_renderer {

// The shader family of area sequences: triangles in map coordinates with a
// repeating fill tile. Passes 1 and 2 share a name but not their texts.
class Seq_shaders_area : public Sequence_shaders
{
public:
    // The variant of the graphics API: OpenGL ES (an unset API reads as
    // OpenGL ES); null for the Direct3D APIs, which are not built here.
    static std::shared_ptr<Seq_shaders_area> create();

    bool create_normal_program(const std::shared_ptr<HAL::Device>& device) override;
    bool create_halo_program(const std::shared_ptr<HAL::Device>& device) override;
    bool create_pick_program(const std::shared_ptr<HAL::Device>& device) override;
    void apply(const std::shared_ptr<HAL::Device>& device, const Display_properties& display_state,
        const std::shared_ptr<HAL::Texture>& texture, const std::shared_ptr<Sequence>& sequence, int pass) override;

protected:
    Seq_shaders_area();
};

} // namespace Vexa_runtimecore::Map_renderer
