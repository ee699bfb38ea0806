#pragma once

#include "map_renderer/sequences/Sequence_runs.h"

namespace Vexa_runtimecore::Map_renderer {

// Runs of a buffer without indices: each run is one or more pieces of
// consecutive vertices, drawn with one multi-range call; sequences whose
// regions lie back to back share a piece.
class Vertex_buffer_runs : public Sequence_runs
{
public:
    void start_run(const std::shared_ptr<Sequence>& sequence) override;
    void extend_run(const std::shared_ptr<Sequence>& sequence) override;
    void clear() override;
    void draw_run(const std::shared_ptr<HAL::Device>& device, int i, int vertex_count) override;
    // Only a changed vertex count moves what the pieces cover.
    void on_geometry_change(const Sequence* sequence, Change_kind kind) override;

    const std::vector<int>& starts() const { return starts_; }
    const std::vector<int>& firsts() const { return firsts_; }
    const std::vector<int>& counts() const { return counts_; }

private:
    std::vector<int> starts_;
    std::vector<int> firsts_;
    std::vector<int> counts_;
};

} // namespace Vexa_runtimecore::Map_renderer
