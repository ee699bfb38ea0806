#pragma once

#include "map_renderer/shaders/Sequence_shaders.h"

namespace Vexa_runtimecore::Map_renderer {

// The shader family of point and text sequences: textured quads placed at
// map points with screen-unit corners, turned with the sequence.
class Seq_shaders_point : public Sequence_shaders
{
public:
    // The variant of the graphics API: OpenGL ES (an unset API reads as
    // OpenGL ES); null for the Direct3D APIs, which are not built here.
    static std::shared_ptr<Seq_shaders_point> create();

    bool create_normal_program(const std::shared_ptr<HAL::Device>& device) override;
    bool create_halo_program(const std::shared_ptr<HAL::Device>& device) override;
    bool create_pick_program(const std::shared_ptr<HAL::Device>& device) override;
    void apply(const std::shared_ptr<HAL::Device>& device, const Display_properties& display_state,
        const std::shared_ptr<HAL::Texture>& texture, const std::shared_ptr<Sequence>& sequence, int pass) override;

protected:
    Seq_shaders_point();
};

} // namespace Vexa_runtimecore::Map_renderer
