/*
 * Places vertex data the moment a sequence is edited and defers only the writing. Adding, removing
 * and resizing pick or retain regions under the sequences lock and record the fact as change
 * flags; moving the origin or editing contents just sets a flag. On the drawing side updates_due
 * throttles, then apply_pending_updates consumes the flags and either rewrites every placed region
 * in the existing buffer or packs the whole set anew. Property changes travel separately, as
 * deferred bits handed to the runs at the start of an apply.
 */
#include "map_renderer/sequences/Immediate_graphic_buffer.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/sequences/Sequence_runs.h"
#include "map_renderer/sequences/Vertex_buffer_lock.h"

#include <cstring>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Every geometry change bit: the runs are rebuilt.
constexpr Change_kind every_geometry_change = 15;

// Treats a lock that succeeds with a null pointer as a failure too, so callers can write through
// the result unchecked.
std::uint32_t* locked_words(Vertex_buffer_lock& lock)
{
    void* pointer = nullptr;
    if (!lock.lock(pointer) || !pointer)
        throw Common::Internal_error_exception("Failed to lock vertex buffer", Common::facility_map_rendering);
    return static_cast<std::uint32_t*>(pointer);
}

} // namespace

Immediate_graphic_buffer::Immediate_graphic_buffer(const std::shared_ptr<Sequence_draw_context>& owner, int index_usage)
    : Graphic_buffer(owner, index_usage)
{ }

std::shared_ptr<Immediate_graphic_buffer> Immediate_graphic_buffer::create(
    const std::shared_ptr<Sequence_draw_context>& owner, int index_usage)
{
    // The constructor is private, which rules out std::make_shared; shared ownership is required
    // because attaching a sequence calls shared_from_this.
    return std::shared_ptr<Immediate_graphic_buffer>(new Immediate_graphic_buffer(owner, index_usage));
}

int Immediate_graphic_buffer::retained_region_count() const
{
    std::shared_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    return static_cast<int>(retained_.size());
}

void Immediate_graphic_buffer::retain(const Region& region, const Vertex_store& store)
{
    const std::size_t at = staging_.size();
    // Keeps a word index rather than a pointer, because staging_ may reallocate as more regions
    // are retained.
    retained_.push_back({ region.offset, region.size, at });
    // The copy covers the region and no more: a store that changed size
    // without telling the buffer cannot write past it.
    const std::size_t region_words = static_cast<std::size_t>(std::max(region.size, 0)) / 4;
    // Room for the larger of the two, since stage_into writes the whole store. A 48-byte region
    // with a 20-word store grows staging by 20 words, then trims it to 12; an 8-word store leaves
    // the last 4 words zero.
    staging_.resize(at + std::max(store.words.size(), region_words));
    stage_into(store, staging_.data() + at);
    staging_.resize(at + region_words);
}

// After one failed allocation the coming rebuild places every sequence, so later calls skip the
// search and return a default region.
Region Immediate_graphic_buffer::allocate_unless_rebuilding(const Sequence& sequence)
{
    if (rebuild_needed_)
        return {};
    const auto region = allocate_region(vertex_block_bytes(sequence));
    if (!region) {
        rebuild_needed_ = true;
        return {};
    }
    return *region;
}

void Immediate_graphic_buffer::forget_retained()
{
    retained_.clear();
    staging_.clear();
}

void Immediate_graphic_buffer::add_sequence(const std::shared_ptr<Sequence>& sequence)
{
    // Checked before anything changes, so a rejected sequence leaves the flags, the set and the
    // totals as they were.
    check_addable(sequence->vertex_store());
    // The flags change under the sequences lock: a rebuild, which clears
    // them, then never hides a change it did not write.
    std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    change_flags_.fetch_or(changed_added);
    // Adding a sequence twice must not count its bytes twice or give it a second region.
    if (!sequences_.insert(sequence).second)
        return;
    const Region region = allocate_unless_rebuilding(*sequence);
    add_to_totals(vertex_block_bytes(*sequence), sequence->vertex_store().index_bytes());
    sequence->attach(shared_from_this(), region);
}

void Immediate_graphic_buffer::remove_sequence(const std::shared_ptr<Sequence>& sequence)
{
    std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    change_flags_.fetch_or(changed_removed);
    if (sequences_.erase(sequence) == 0)
        return;
    // The region goes to the retained list, not the free list: no new sequence may be placed there
    // while older runs can still draw from it.
    if (has_region(*sequence))
        retain(sequence->region(), sequence->vertex_store());
    sequence->detach();
    add_to_totals(-vertex_block_bytes(*sequence), -sequence->vertex_store().index_bytes());
}

void Immediate_graphic_buffer::update_sequence(
    const std::shared_ptr<Sequence>& sequence, Change_kind kind, const Vertex_store* old_store)
{
    {
        std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
        // Contents need no new region, because each write copies straight from the stores. This
        // tests for equality, so a kind that combines contents with another bit takes the
        // placement path below.
        if (kind == change_vertex_content) {
            change_flags_.fetch_or(changed_rewritten);
            return;
        }
        change_flags_.fetch_or(changed_added);
        if (!sequences_.count(sequence))
            return;
        // The old store holds what the old region showed. Without one the current store is used,
        // cut or zero-filled to the region's size.
        if (has_region(*sequence))
            retain(sequence->region(), old_store ? *old_store : sequence->vertex_store());
        sequence->attach(shared_from_this(), allocate_unless_rebuilding(*sequence));
    }
    // Only the difference is added, with the old size rounded down to whole words: 50 old bytes
    // count as 48. An unknown sequence has returned earlier and leaves the totals alone.
    if (old_store)
        add_to_totals(vertex_block_bytes(*sequence) - (old_store->vertex_bytes() & ~3),
            sequence->vertex_store().index_bytes() - old_store->index_bytes());
}

void Immediate_graphic_buffer::sequence_changed(const std::shared_ptr<Sequence>& sequence, Change_kind kind)
{
    // A sequence that has a run to itself is not batched with neighbours, so its alignment can
    // change without regrouping.
    if (kind == change_pixel_alignment) {
        std::lock_guard<std::mutex> runs_lock(runs_mutex_);
        for (const auto& entry : runs_)
            if (entry.second->run_alone(sequence.get()))
                return;
    }
    deferred_property_changes_.fetch_or(kind);
}

void Immediate_graphic_buffer::set_origin(double x, double y)
{
    std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    // Staged coordinates are relative to the origin, so all contents must be written again, but no
    // region moves.
    change_flags_.fetch_or(changed_rewritten);
    origin_ = { x, y };
    force_ = true;
}

void Immediate_graphic_buffer::clear()
{
    change_flags_.store(0);
    deferred_property_changes_.store(0);
    {
        std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
        rebuild_needed_ = false;
        underused_applies_ = 0;
        forget_retained();
    }
    Graphic_buffer::clear();
}

bool Immediate_graphic_buffer::updates_due()
{
    if (change_flags_.load() != 0 || deferred_property_changes_.load() != 0)
        dirty_.store(true);
    // A change made too early stays in dirty_ and is reported later: with a 100 ms interval, a
    // call 40 ms after the last apply returns false. Returning true clears dirty_ but not the
    // change flags, so skipped work is reported again.
    if (dirty_.load() && (Performance_counter::seconds() - last_apply_seconds_) * 1000 > throttle_interval_ms_) {
        dirty_.store(false);
        return true;
    }
    return false;
}

// Counts as it tests, so call it once per apply. A 1 MiB buffer holding 200,000 bytes qualifies:
// that is under a quarter, and the planned 365,536 bytes is smaller. A buffer at the 192 KiB
// minimum never does. One apply that does not qualify restarts the count.
bool Immediate_graphic_buffer::oversized()
{
    const int total = total_vertex_bytes_.load();
    if (capacity_ > 0 && total < capacity_ / 4 && planned_capacity(total) < capacity_)
        ++underused_applies_;
    else
        underused_applies_ = 0;
    return underused_applies_ >= shrink_after_applies;
}

bool Immediate_graphic_buffer::apply_pending_updates(const std::shared_ptr<HAL::Device>& device, int updates_to_apply)
{
    if (updates_to_apply != 7 && updates_to_apply != 4)
        throw Common::Invalid_argument_exception(
            "Invalid pending updates_to_apply parameter", Common::facility_map_rendering);
    std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    // Comes before the flags test so that property changes reach the runs even when no vertex data
    // changed. The exchange leaves bits set afterwards for the next apply.
    if (const int deferred = deferred_property_changes_.exchange(0)) {
        std::lock_guard<std::mutex> runs_lock(runs_mutex_);
        for (const auto& entry : runs_)
            entry.second->on_property_change(nullptr, deferred);
    }
    const int flags = change_flags_.load();
    if (flags == 0)
        return true;
    int taken;
    bool structural = false;
    if (updates_to_apply == 7) {
        if (flags != changed_rewritten) {
            {
                std::lock_guard<std::mutex> runs_lock(runs_mutex_);
                for (const auto& entry : runs_)
                    entry.second->on_geometry_change(nullptr, every_geometry_change);
            }
            // Regions become reusable only after the runs that could draw from them have been told
            // to rebuild.
            for (const auto& retained : retained_)
                free_region({ retained.offset, retained.size });
            forget_retained();
            structural = true;
        }
        taken = flags;
    } else {
        if (!(flags & changed_rewritten))
            return false;
        taken = changed_rewritten;
    }
    // In mode 4, flags of 5 give up 4 and keep 1, so the apply returns false and the addition
    // waits. A rebuild clears them all and returns true.
    change_flags_.fetch_and(~taken);
    try {
        if (rebuild_needed_ || !vertex_buffer_ || needs_compaction() || oversized()) {
            rebuild_vbo(device);
            // The generation advances when regions may have moved or been reused; a pure contents
            // rewrite keeps it.
            ++generation_;
        } else {
            refresh_in_place(device);
            if (structural)
                ++generation_;
        }
    } catch (...) {
        // What the discard lock kept of the failed write is not trusted.
        change_flags_.fetch_or(taken);
        throw;
    }
    return change_flags_.load() == 0;
}

void Immediate_graphic_buffer::refresh_in_place(const std::shared_ptr<HAL::Device>& device)
{
    Vertex_buffer_lock lock(device, vertex_buffer_);
    std::uint32_t* words = locked_words(lock);
    for (const auto& sequence : sequences_) {
        const int size = vertex_block_bytes(*sequence);
        const Region region = sequence->region();
        // A sequence whose size changed is placed again by the update that
        // follows; until then its old region is not big enough to trust.
        if (size < 4 || region.offset < 0 || region.size != size || region.offset + size > capacity_)
            continue;
        // Region offsets are bytes while the pointer steps in 32-bit words: offset 96 is word 24.
        stage_into(sequence->vertex_store(), words + region.offset / 4);
    }
    // A full apply has already emptied this list, so these copies matter for contents-only
    // applies, where old runs remain in use.
    for (const auto& retained : retained_)
        if (retained.size > 0)
            std::memcpy(words + retained.offset / 4, staging_.data() + retained.staging,
                static_cast<std::size_t>(retained.size));
    lock.unlock();
}

// Takes no lock itself; apply_pending_updates calls it with the sequences lock held exclusively.
// Sequences are packed from offset 0 in set order, so blocks of 48 and 96 bytes land at 0 and 48
// and free space starts at 144.
void Immediate_graphic_buffer::rebuild_vbo(const std::shared_ptr<HAL::Device>& device)
{
    // Sized by what the set holds now, not only by the totals, which editing
    // threads change outside the sequences lock.
    int held = 0;
    for (const auto& sequence : sequences_)
        held += vertex_block_bytes(*sequence);
    const int capacity = planned_capacity(std::max(held, total_vertex_bytes_.load()));
    renew_vertex_buffer(device, capacity, "Failed to resize vertex buffer", "Failed to create vertex buffer");
    Vertex_buffer_lock lock(device, vertex_buffer_);
    std::uint32_t* words = locked_words(lock);
    int offset = 0;
    const auto self = shared_from_this();
    for (const auto& sequence : sequences_) {
        const int size = vertex_block_bytes(*sequence);
        if (size < 4) {
            sequence->attach(self, { 0, 0 });
            continue;
        }
        stage_into(sequence->vertex_store(), words + offset / 4);
        sequence->attach(self, { offset, size });
        offset += size;
    }
    lock.unlock();
    reset_free_list(offset, capacity);
    // Reset only once the data is written: an exception above leaves rebuild_needed_ as it was,
    // and a needed rebuild is tried again.
    rebuild_needed_ = false;
    underused_applies_ = 0;
    change_flags_.store(0);
    forget_retained();
    invalidate_runs();
}

} // namespace Vexa_runtimecore::Map_renderer
