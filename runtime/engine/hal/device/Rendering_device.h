#pragma once

#include <memory>
#include <utility>

namespace Vexa_runtimecore::HAL {

class Device_state;

// Primitive kinds of the draw operations.
namespace Primitive_type {
constexpr int points = 0;
constexpr int lines = 1;
constexpr int line_strip = 2;
constexpr int triangles = 3;
constexpr int triangle_strip = 4;
constexpr int triangle_fan = 5;
} // namespace Primitive_type

// Flags of clear: the buffers to clear.
namespace Clear_flags {
constexpr int depth = 1;
constexpr int stencil = 2;
constexpr int color = 4;
} // namespace Clear_flags

// A graphics device of one graphics API. Drawing code records states in a
// Device_state and binds resources through the Bind_helper; the device hands
// the pending states to the API before each draw. Used on the thread that
// owns the API's context.
class Rendering_device
{
public:
    virtual ~Rendering_device() = default;

    // Applies the pending render states in ascending kind order; the caller
    // then clears them. Nothing pending: no API call.
    virtual void apply_states(const Device_state& state) = 0;
    // Draws range i as counts[i] vertices from firsts[i], for i below n.
    virtual void draw_arrays(int primitive_type, const int* firsts, const int* counts, int n) = 0;
    // Draws index_count indices of the bound index buffer from first_index,
    // 32-bit entries when indices_32 is set, else 16-bit; index_offset is a
    // byte offset into the buffer. minimum_vertex and vertex_count serve
    // Direct3D 9 only.
    virtual void draw_indexed(int primitive_type, bool indices_32, int index_offset, int minimum_vertex,
        int vertex_count, int first_index, int index_count)
        = 0;
    virtual void set_viewport(int x, int y, unsigned width, unsigned height) = 0;
    // Clears the buffers of Clear_flags in one call: colour to (red, green,
    // blue, alpha) in 0-1, depth to depth, stencil to stencil.
    virtual void clear(int flags, float red, float green, float blue, float alpha, float depth, int stencil) = 0;
    // Width and height of the current viewport.
    virtual std::pair<int, int> get_viewport_size() const = 0;
    // The Direct3D device handle; null for OpenGL ES.
    virtual void* get_native_device() const { return nullptr; }
    // The Direct3D 11 immediate context; null for the other APIs.
    virtual void* get_native_context() const { return nullptr; }
};

// The rendering device of graphics API type: 1 OpenGL ES on the caller's
// current context (native_device is not used). Direct3D 9 (2) and 11 (3)
// are not built on this platform: they answer null, like any other type.
std::shared_ptr<Rendering_device> create_rendering_device(int type, void* native_device);

} // namespace Vexa_runtimecore::HAL
