#pragma once

#include "map_renderer/sequences/Sequence_run_visitor.h"

#include <memory>

namespace Vexa_runtimecore::HAL {
class Device;
class Texture;
class Vertex_buffer;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;
class Sequence_draw_context;
class Sequence_shaders;

// Draws a graphic buffer: its sequences become runs of what one draw call
// can show (same texture, shader family, rotation rule and angle, pixel
// alignment and halo), and every run is drawn once per visible copy of the
// world, the halo pass first for selected points and lines. Made for one
// draw, on the drawing thread.
class Sequence_draw_visitor : public Sequence_run_visitor
{
public:
    // `world_width_px`: the world's width in screen units, for the copies.
    static std::shared_ptr<Sequence_draw_visitor> create(
        float world_width_px, std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state);

    bool begin(const std::shared_ptr<Graphic_buffer>& buffer) override;
    void end() override;
    bool accepts(int vertex_bytes, const std::shared_ptr<Sequence>& sequence) override;
    bool can_join(const std::shared_ptr<Sequence>& head, const std::shared_ptr<Sequence>& sequence) override;
    void finish_runs(Sequence_runs& runs) override;
    virtual void draw_runs();

    // Pixel-aligned sequences are then sampled with nearest filtering.
    void set_pixel_snapping(bool snapping) { pixel_snapping_ = snapping; }

protected:
    // Visitors that pick their own sequences keep their runs under their
    // own key.
    Sequence_draw_visitor(float world_width_px, std::shared_ptr<HAL::Device> device,
        std::shared_ptr<Display_properties> display_state, std::string key = "draw");

    // Texture, shaders and uniforms of the sequence for pass 1 or 2.
    void prepare_for_pass(const std::shared_ptr<Sequence>& sequence, int pass);
    // The current shaders switched to the sequence's family for `pass`.
    void apply_shaders(const std::shared_ptr<Sequence>& sequence, int pass);
    // Finishes the current pass, drops shaders and texture.
    void finish_drawing();
    int vertex_count() const;

    std::shared_ptr<HAL::Device> device_;
    std::shared_ptr<Display_properties> display_state_;
    float world_width_px_;
    std::shared_ptr<Sequence_draw_context> owner_;
    std::shared_ptr<Sequence_shaders> shaders_;
    int pass_ = 0;
    std::shared_ptr<HAL::Texture> texture_;
    // 0 nearest, 1 linear, 2 not yet set.
    int filtering_ = 2;
    std::shared_ptr<HAL::Vertex_buffer> vertex_buffer_;
    bool pixel_snapping_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
