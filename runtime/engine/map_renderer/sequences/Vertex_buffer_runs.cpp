/*
 * Groups sequences into runs and draws each run as a list of vertex ranges. firsts_ and counts_
 * hold the pieces of all runs one after another, and starts_ holds the index of each run's first
 * piece. A run is opened by start_run and grown by extend_run, which can only add to the latest
 * one.
 */
#include "map_renderer/sequences/Vertex_buffer_runs.h"

#include "hal/device/Rendering_device.h"
#include "hal/resources/Device.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/vertex_layout.h"

namespace Vexa_runtimecore::Map_renderer {

void Vertex_buffer_runs::start_run(const std::shared_ptr<Sequence>& sequence)
{
    heads_.push_back(sequence);
    // Taken before the piece is pushed, so it is the index that piece is about to get.
    starts_.push_back(static_cast<int>(firsts_.size()));
    const Region region = sequence->region();
    // Regions are in bytes, pieces in vertices: offset 320 and size 128 give first 10 and count 4.
    firsts_.push_back(region.offset / sequence_vertex_stride);
    counts_.push_back(region.size / sequence_vertex_stride);
}

void Vertex_buffer_runs::extend_run(const std::shared_ptr<Sequence>& sequence)
{
    const Region region = sequence->region();
    const int first = region.offset / sequence_vertex_stride;
    const int count = region.size / sequence_vertex_stride;
    // A piece of first 10 and count 4 ends at 14, so a region starting at vertex 14 only lengthens
    // it; a gap opens a new piece.
    if (!firsts_.empty() && first == firsts_.back() + counts_.back()) {
        counts_.back() += count;
        return;
    }
    firsts_.push_back(first);
    counts_.push_back(count);
}

void Vertex_buffer_runs::clear()
{
    Sequence_runs::clear();
    starts_.clear();
    firsts_.clear();
    counts_.clear();
}

void Vertex_buffer_runs::draw_run(const std::shared_ptr<HAL::Device>& device, int i, int)
{
    if (i < 0 || i >= run_count())
        return;
    const auto first_piece = static_cast<std::size_t>(starts_[static_cast<std::size_t>(i)]);
    // A run ends where the next one starts, and the last run takes all remaining pieces.
    const std::size_t end_piece
        = i + 1 < run_count() ? static_cast<std::size_t>(starts_[static_cast<std::size_t>(i) + 1]) : firsts_.size();
    device->apply_states();
    device->rendering_device()->draw_arrays(
        3, &firsts_[first_piece], &counts_[first_piece], static_cast<int>(end_piece - first_piece));
}

void Vertex_buffer_runs::on_geometry_change(const Sequence* sequence, Change_kind kind)
{
    // A null sequence passes as visible; a hidden one does not invalidate the runs.
    if ((!sequence || sequence->visible()) && (kind & change_vertex_count))
        invalidate();
}

} // namespace Vexa_runtimecore::Map_renderer
