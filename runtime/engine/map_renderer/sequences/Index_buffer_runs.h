#pragma once

#include "map_renderer/sequences/Sequence_runs.h"

namespace Vexa_runtimecore::HAL {
class Index_buffer;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

// Runs of a buffer whose sequences carry indices: one index list for all
// runs (16-bit indices truncate), uploaded into an index buffer that is
// reused and only grows, each run a range of it.
template <typename T>
class Index_buffer_runs : public Sequence_runs
{
public:
    void start_run(const std::shared_ptr<Sequence>& sequence) override;
    void extend_run(const std::shared_ptr<Sequence>& sequence) override;
    // Uploads the index list when there is a run.
    void finish(const std::shared_ptr<HAL::Device>& device) override;
    void clear() override;
    void bind(const std::shared_ptr<HAL::Device>& device) override;
    void draw_run(const std::shared_ptr<HAL::Device>& device, int i, int vertex_count) override;
    void unbind(const std::shared_ptr<HAL::Device>& device) override;
    void release() override;
    // Counts and index content matter; vertex content alone does not.
    void on_geometry_change(const Sequence* sequence, Change_kind kind) override;
    // A pixel-alignment change of a sequence alone in its run keeps the runs.
    void on_property_change(const Sequence* sequence, Change_kind kind) override;
    bool run_alone(const Sequence* sequence) const override;

    const std::vector<int>& starts() const { return starts_; }
    const std::vector<int>& counts() const { return counts_; }
    const std::vector<T>& indices() const { return indices_; }
    const std::shared_ptr<HAL::Index_buffer>& index_buffer() const { return index_buffer_; }

private:
    // Appends the sequence's indices, moved to its first vertex; their count.
    int append_indices(const Sequence& sequence);

    std::vector<int> starts_;
    std::vector<int> counts_;
    std::vector<T> indices_;
    std::shared_ptr<HAL::Index_buffer> index_buffer_;
};

extern template class Index_buffer_runs<unsigned short>;
extern template class Index_buffer_runs<unsigned int>;

} // namespace Vexa_runtimecore::Map_renderer
