#pragma once

#include "hal/device/Gl_extension_flag.h"
#include "hal/device/Rendering_device.h"

namespace Vexa_runtimecore::HAL {

// The OpenGL ES 2 device: every call goes to the caller's current context.
// Debug builds check glGetError after each apply and draw and report the
// first error as an internal error.
class Device_ogl : public Rendering_device
{
public:
    void apply_states(const Device_state& state) override;
    void draw_arrays(int primitive_type, const int* firsts, const int* counts, int n) override;
    void draw_indexed(int primitive_type, bool indices_32, int index_offset, int minimum_vertex, int vertex_count,
        int first_index, int index_count) override;
    void set_viewport(int x, int y, unsigned width, unsigned height) override;
    void clear(int flags, float red, float green, float blue, float alpha, float depth, int stencil) override;
    std::pair<int, int> get_viewport_size() const override;

private:
    Gl_extension_flag m_blend_minmax { "GL_EXT_blend_minmax" };
};

} // namespace Vexa_runtimecore::HAL
