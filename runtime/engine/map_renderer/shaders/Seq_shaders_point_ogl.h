#pragma once

#include "map_renderer/shaders/Glsl_family.h"
#include "map_renderer/shaders/Seq_shaders_point.h"

namespace Vexa_runtimecore::Map_renderer {

// The point family on OpenGL ES.
class Seq_shaders_point_ogl : public Glsl_family<Seq_shaders_point>
{
public:
    Seq_shaders_point_ogl() = default;

    // The GLSL ES texts of a pass (1 normal, 2 halo, 3 pick).
    static const char* vertex_text(int pass);
    static const char* fragment_text(int pass);

protected:
    const char* glsl_vertex(int pass) const override { return vertex_text(pass); }
    const char* glsl_fragment(int pass) const override { return fragment_text(pass); }
    std::vector<Uniform_name> uniform_names(int pass) const override;
};

} // namespace Vexa_runtimecore::Map_renderer
