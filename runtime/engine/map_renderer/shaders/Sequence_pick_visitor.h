#pragma once

#include "geometry/base/Point_2D.h"
#include "map_renderer/shaders/Sequence_draw_visitor.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Finds the graphics under a small screen window: draws the buffer's runs
// into the owner's pick frame buffer with each sequence's pick id as its
// colour, centred on the window, and reads the ids back, each once, in the
// order first met. Made for one hit test, on the drawing thread.
class Sequence_pick_visitor : public Sequence_draw_visitor
{
public:
    using Mask = std::vector<std::uint8_t>;

    static std::shared_ptr<Sequence_pick_visitor> create(
        std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state);

    // The window of w × h pixels centred on the screen point (y down) makes
    // the view; a window larger than the display is clipped to it. With a
    // mask (one byte per pixel of the window, non-zero counts) only its
    // pixels count.
    void set_pick_request(double x, double y, int width, int height, std::shared_ptr<const Mask> mask = nullptr);
    // Throws Internal_error_exception "Failed to bind pick frame buffer" or
    // "Failed to read from pick frame buffer".
    void draw_runs() override;

    const std::vector<std::uint64_t>& results() const { return results_; }
    // The map point at the centre of the window.
    Geometry::Point_2D pick_point() const { return pick_point_; }

protected:
    Sequence_pick_visitor(std::shared_ptr<HAL::Device> device, std::shared_ptr<Display_properties> display_state,
        std::string key = "draw");

private:
    void prepare_for_pick(const std::shared_ptr<Sequence>& sequence);
    void collect_ids(const std::vector<std::uint8_t>& pixels, int width, int height);

    Geometry::Point_2D pick_point_;
    std::shared_ptr<const Mask> mask_;
    std::vector<std::uint64_t> results_;
    std::unordered_set<std::uint32_t> seen_;
    int saved_viewport_[4] = { 0, 0, 0, 0 };
};

} // namespace Vexa_runtimecore::Map_renderer
