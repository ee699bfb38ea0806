/*
 * Batches neighbouring sequences into runs that each draw with one indexed call. Starting and
 * extending runs gathers indices in memory, rebased to the shared vertex buffer; finish uploads
 * them, after which bind, draw_run and unbind use the result. Because the indices embed vertex
 * positions, the change notifications drop the runs whenever grouping or indices could be stale.
 */
#include "map_renderer/sequences/Index_buffer_runs.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/Rendering_device.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/Index_buffer.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/vertex_layout.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The argument's value is ignored; its type alone picks the answer at compile time.
constexpr bool is_32_bit(unsigned int)
{
    return true;
}
constexpr bool is_32_bit(unsigned short)
{
    return false;
}

} // namespace

template <typename T>
int Index_buffer_runs<T>::append_indices(const Sequence& sequence)
{
    // Turns the byte offset into a vertex number, so regions must start on a stride boundary. If
    // the stride were 16, offset 4800 would make index 2 into 302. With 16-bit T the sum must stay
    // within 65535, as the cast keeps only the low bits.
    const std::uint32_t first = static_cast<std::uint32_t>(sequence.region().offset / sequence_vertex_stride);
    const auto& indices = sequence.vertex_store().indices;
    for (const std::uint32_t index : indices)
        indices_.push_back(static_cast<T>(first + index));
    return static_cast<int>(indices.size());
}

template <typename T>
void Index_buffer_runs<T>::start_run(const std::shared_ptr<Sequence>& sequence)
{
    heads_.push_back(sequence);
    // Taken before appending, so it marks the run's first index. Heads, starts and counts stay
    // parallel, one entry per run.
    starts_.push_back(static_cast<int>(indices_.size()));
    counts_.push_back(append_indices(*sequence));
}

template <typename T>
void Index_buffer_runs<T>::extend_run(const std::shared_ptr<Sequence>& sequence)
{
    // Needs a run already started, and only the last one can grow, since a run's indices must be
    // contiguous.
    counts_.back() += append_indices(*sequence);
}

template <typename T>
void Index_buffer_runs<T>::finish(const std::shared_ptr<HAL::Device>& device)
{
    if (run_count() == 0)
        return;
    const int n = static_cast<int>(indices_.size());
    const int bytes = n * static_cast<int>(sizeof(T));
    if (!index_buffer_) {
        index_buffer_ = HAL::Index_buffer::create(device, n, is_32_bit(T {}), 2);
        if (!index_buffer_)
            throw Common::Internal_error_exception(
                "Index_buffer_runs::rebuild_ib_ Failed to create Index Buffer", Common::facility_map_rendering);
    } else if (index_buffer_->count() * static_cast<int>(sizeof(T)) < bytes) {
        if (!index_buffer_->resize(device, n))
            throw Common::Internal_error_exception("Failed to resize Index Buffer", Common::facility_map_rendering);
    }
    if (n > 0)
        index_buffer_->set_data(device, indices_.data(), 0, bytes, true, true);
}

template <typename T>
void Index_buffer_runs<T>::clear()
{
    // The index buffer itself survives for the next finish to reuse.
    Sequence_runs::clear();
    starts_.clear();
    counts_.clear();
    indices_.clear();
}

template <typename T>
void Index_buffer_runs<T>::bind(const std::shared_ptr<HAL::Device>& device)
{
    if (index_buffer_)
        device->bind_helper()->bind_index_buffer(index_buffer_);
}

template <typename T>
void Index_buffer_runs<T>::draw_run(const std::shared_ptr<HAL::Device>& device, int i, int vertex_count)
{
    if (i < 0 || i >= run_count())
        return;
    device->apply_states();
    // Starts and counts are in indices, not bytes.
    device->rendering_device()->draw_indexed(3, is_32_bit(T {}), 0, 0, vertex_count,
        starts_[static_cast<std::size_t>(i)], counts_[static_cast<std::size_t>(i)]);
}

template <typename T>
void Index_buffer_runs<T>::unbind(const std::shared_ptr<HAL::Device>& device)
{
    if (index_buffer_)
        index_buffer_->unbind(device);
}

template <typename T>
void Index_buffer_runs<T>::release()
{
    // The ranges describe the buffer being dropped, so they go with it; the next finish that has
    // runs creates a new one.
    invalidate();
    index_buffer_.reset();
}

template <typename T>
void Index_buffer_runs<T>::on_geometry_change(const Sequence* sequence, Change_kind kind)
{
    // A null sequence stands for the whole set. Hidden sequences are ignored, and so are changes
    // to vertex contents alone, which leave the indices valid.
    if ((!sequence || sequence->visible())
        && (kind & (change_vertex_count | change_index_count | change_index_content)))
        invalidate();
}

template <typename T>
void Index_buffer_runs<T>::on_property_change(const Sequence* sequence, Change_kind kind)
{
    // The shortcut needs a named sequence, so deferred notifications, which pass null, always
    // invalidate.
    if (sequence && kind == change_pixel_alignment && run_alone(sequence))
        return;
    invalidate();
}

template <typename T>
bool Index_buffer_runs<T>::run_alone(const Sequence* sequence) const
{
    const auto head = std::find_if(
        heads_.begin(), heads_.end(), [sequence](const auto& candidate) { return candidate.get() == sequence; });
    if (head == heads_.end())
        return false;
    const auto run = static_cast<std::size_t>(head - heads_.begin());
    // A head with 6 indices is alone in a run of 6 but not in a run of 18. A sequence that was
    // merged into another's run is not a head and gives false.
    return static_cast<int>(sequence->vertex_store().indices.size()) == counts_[run];
}

// The member definitions live in this source file, so other index types would not link.
template class Index_buffer_runs<unsigned short>;
template class Index_buffer_runs<unsigned int>;

} // namespace Vexa_runtimecore::Map_renderer
