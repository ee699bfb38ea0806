#pragma once

#include "map_renderer/sequences/Sequence_run_visitor.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Device;
class Shader_program;
class Vertex_attributes;
} // namespace Vexa_runtimecore::HAL

// The probe program: "mapcoor" as pixels of a 64 × 64 frame, "color" as it
// is.
extern const char* const probe_vertex_shader;
extern const char* const probe_fragment_shader;

// A run visitor for tests: runs join visible sequences of one shader family,
// and when it ends it draws every run with a probe program that reads only
// "mapcoor" (map units as pixels of a 64 × 64 frame) and "color". It counts
// the calls the buffer makes.
class Probe_visitor : public Vexa_runtimecore::Map_renderer::Sequence_run_visitor
{
public:
    explicit Probe_visitor(std::shared_ptr<Vexa_runtimecore::HAL::Device> device, bool draws = true);

    bool begin(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic_buffer>& buffer) override;
    bool visit(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Sequence>& sequence) override;
    void end() override;
    bool accepts(int vertex_bytes, const std::shared_ptr<Vexa_runtimecore::Map_renderer::Sequence>& sequence) override;
    bool can_join(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Sequence>& head,
        const std::shared_ptr<Vexa_runtimecore::Map_renderer::Sequence>& sequence) override;
    void finish_runs(Vexa_runtimecore::Map_renderer::Sequence_runs& runs) override;

    int begins = 0;
    int visits = 0;
    int ends = 0;

private:
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device_;
    bool draws_;
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic_buffer> buffer_;
    std::shared_ptr<Vexa_runtimecore::HAL::Shader_program> program_;
    std::shared_ptr<Vexa_runtimecore::HAL::Vertex_attributes> layout_;
};
