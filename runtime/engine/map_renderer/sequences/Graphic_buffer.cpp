/*
 * Keeps the vertices of many sequences in one vertex buffer and draws them in order. Adding,
 * removing or updating a sequence queues an entry in pending_ and adjusts the byte totals. Later
 * draw applies the queue, uploading into regions from a best-fit free list, or repacks the whole
 * buffer when space runs out, too much lies unused or an upload fails. Run objects, one per
 * visitor key, hear of changes and are compared with generation_ to find stale ones. Nested locks
 * follow the order draw_lock_, pending_mutex_, sequences_lock_, runs_mutex_; breaking it can
 * deadlock.
 */
#include "map_renderer/sequences/Graphic_buffer.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/gl_extensions.h"
#include "hal/device/graphics_api.h"
#include "hal/resources/Vertex_buffer.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/sequences/Immediate_graphic_buffer.h"
#include "map_renderer/sequences/Index_buffer_runs.h"
#include "map_renderer/sequences/Sequence_run_visitor.h"
#include "map_renderer/sequences/Sequence_tessellator.h"
#include "map_renderer/sequences/Vertex_buffer_runs.h"
#include "map_renderer/sequences/vertex_layout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr int max_16_bit_vertices = 65535;
constexpr int minimum_planned_bytes = 65536;
// 16384 bytes counted in 4-byte words, so 4096; stage_vertices enlarges the scratch for a bigger
// sequence.
constexpr std::size_t initial_scratch_words = 16384 / 4;

std::atomic<int> graphic_buffer_serials { 0 };

// Points that may be drawn at all: every index names one of the vertices.
bool indices_in_range(const Vertex_store& store)
{
    const auto count = static_cast<std::uint32_t>(store.vertex_count());
    return std::all_of(store.indices.begin(), store.indices.end(), [count](std::uint32_t i) { return i < count; });
}

} // namespace

// Takes at least the minimum, adds the minimum again as headroom and then half of the sum, so
// small additions seldom need a rebuild. No bytes plan 131072 * 1.5 = 196608, and 100000 bytes
// plan 165536 * 1.5 = 248304.
int Graphic_buffer::planned_capacity(int total_vertex_bytes)
{
    const int n = std::max(total_vertex_bytes, minimum_planned_bytes) + minimum_planned_bytes;
    return n + n * 50 / 100;
}

// Clears the two low bits, so sizes and the offsets summed from them stay multiples of four: 43
// bytes count as 40.
int Graphic_buffer::vertex_block_bytes(const Sequence& sequence)
{
    return sequence.vertex_store().vertex_bytes() & ~3;
}

// Offset -1 marks a sequence without a place. One too small to store gets region 0, 0 and does
// count as placed.
bool Graphic_buffer::has_region(const Sequence& sequence)
{
    return sequence.region().offset != -1;
}

// Runs before add_sequence changes anything, so a rejected sequence leaves the queue and the
// totals alone. Indexed sequences need an index usage other than 0, unindexed ones need 0.
void Graphic_buffer::check_addable(const Vertex_store& store) const
{
    if (store.indexed != (index_usage_ != 0))
        throw Common::Invalid_argument_exception(
            "Tried to add a sequence that is not compatible with index buffers usage", Common::facility_map_rendering);
    if (!indices_in_range(store))
        throw Common::Invalid_argument_exception(
            "Graphic_buffer::add_sequence: an index refers past the sequence's vertices",
            Common::facility_map_rendering);
}

// Equal sort keys fall back to the object's address, so two different sequences never compare as
// equivalent.
bool Graphic_buffer::Draw_order::operator()(
    const std::shared_ptr<Sequence>& a, const std::shared_ptr<Sequence>& b) const
{
    const Sort_key ka = a->sort_key();
    const Sort_key kb = b->sort_key();
    if (ka != kb)
        return ka < kb;
    return std::less<const Sequence*>()(a.get(), b.get());
}

// Size comes before offset, which lets allocate_region find the smallest fitting region with a
// single lower_bound.
bool Graphic_buffer::Region_order::operator()(const Region& a, const Region& b) const
{
    return a.size != b.size ? a.size < b.size : a.offset < b.offset;
}

// A NaN origin means never set, and stage_into reads it as 0, 0. The throttle clock starts here,
// so updates_due holds back until a first interval has passed.
Graphic_buffer::Graphic_buffer(const std::shared_ptr<Sequence_draw_context>& owner, int index_usage)
    : owner_context_(owner)
    , index_usage_(index_usage)
    , origin_(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN())
    , scratch_(initial_scratch_words)
    , tessellator_(std::make_shared<Sequence_tessellator>())
    , last_apply_seconds_(Performance_counter::seconds())
    , serial_(graphic_buffer_serials.fetch_add(1))
{ }

std::shared_ptr<Graphic_buffer> Graphic_buffer::create(
    const std::shared_ptr<Sequence_draw_context>& owner, int index_usage, bool immediate)
{
    if (immediate)
        return Immediate_graphic_buffer::create(owner, index_usage);
    return std::shared_ptr<Graphic_buffer>(new Graphic_buffer(owner, index_usage));
}

Graphic_buffer::~Graphic_buffer()
{
    vertex_buffer_.reset();
    tessellator_.reset();
}

void Graphic_buffer::print(std::ostream& stream) const
{
    stream << "Graphic_buffer " << serial_ << '\n';
    if (vertex_buffer_) {
        stream << ' ';
        vertex_buffer_->print(stream);
    }
}

// Counts the vertices of the whole buffer, not of one sequence: 65535 still pass with 16-bit
// indices, 65536 set the flag. While it is set draw returns at once; initialize clears it when it
// moves to 32-bit indices.
void Graphic_buffer::check_overflow()
{
    if (index_usage_ == 1 && total_vertex_bytes_.load() / sequence_vertex_stride > max_16_bit_vertices)
        index_overflow_.store(true);
}

// The totals include queued sequences before their upload, which is how apply_pending_updates
// learns that the capacity is too small. Removals pass negative numbers.
void Graphic_buffer::add_to_totals(int vertex_bytes, int index_bytes)
{
    total_vertex_bytes_.fetch_add(vertex_bytes);
    total_index_bytes_.fetch_add(index_bytes);
    check_overflow();
}

void Graphic_buffer::add_sequence(const std::shared_ptr<Sequence>& sequence)
{
    const Vertex_store& store = sequence->vertex_store();
    check_addable(store);
    std::lock_guard<std::mutex> pending_lock(pending_mutex_);
    const auto [entry, inserted] = pending_.emplace(sequence, pending_add);
    if (!inserted) {
        // Added back before its removal was applied: it stays, placed where
        // it was and staged again, rather than being dropped at the apply.
        if (entry->second == pending_remove) {
            entry->second = pending_add;
            // remove_sequence took these bytes off the totals, so they are counted again.
            add_to_totals(vertex_block_bytes(*sequence), store.index_bytes());
            sequence->attach(shared_from_this(), sequence->region());
        }
        return;
    }
    std::shared_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    // An already placed sequence keeps its new queue entry and is staged again, but its bytes are
    // not added a second time.
    if (sequences_.count(sequence))
        return;
    add_to_totals(vertex_block_bytes(*sequence), store.index_bytes());
    sequence->attach(shared_from_this(), {});
}

// A placed sequence stays in sequences_ with its region until an apply handles the queued removal,
// so it can still be drawn until then.
void Graphic_buffer::remove_sequence(const std::shared_ptr<Sequence>& sequence)
{
    std::lock_guard<std::mutex> pending_lock(pending_mutex_);
    std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    const bool was_pending = pending_.erase(sequence) > 0;
    const bool placed = sequences_.count(sequence) > 0;
    if (placed)
        pending_[sequence] = pending_remove;
    if (placed || was_pending)
        add_to_totals(-vertex_block_bytes(*sequence), -sequence->vertex_store().index_bytes());
    // A sequence that was only queued leaves no trace.
    if (!placed && was_pending)
        sequence->detach();
}

// Forgets every sequence but keeps the vertex buffer: its whole capacity becomes one free region,
// ready for new sequences.
void Graphic_buffer::clear()
{
    {
        std::lock_guard<std::mutex> pending_lock(pending_mutex_);
        for (const auto& entry : pending_)
            entry.first->detach();
        pending_.clear();
        std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
        for (const auto& sequence : sequences_)
            sequence->detach();
        sequences_.clear();
        invalidate_runs();
        reset_free_list(0, capacity_);
        total_vertex_bytes_.store(0);
        total_index_bytes_.store(0);
    }
}

// The sequence already holds its new geometry when this is called; old_store gives the former
// sizes, and null means the totals need no correction.
void Graphic_buffer::update_sequence(
    const std::shared_ptr<Sequence>& sequence, Change_kind kind, const Vertex_store* old_store)
{
    const bool placed = has_region(*sequence);
    if (placed) {
        std::lock_guard<std::mutex> runs_lock(runs_mutex_);
        for (const auto& entry : runs_)
            entry.second->on_geometry_change(sequence.get(), kind);
    }
    std::lock_guard<std::mutex> pending_lock(pending_mutex_);
    const auto existing = pending_.find(sequence);
    if (existing != pending_.end()) {
        // New content adds nothing to a queued entry, since staging reads the vertices as they are
        // at the apply.
        if (kind == change_vertex_content)
            return;
        pending_.erase(existing);
    }
    // Only a placed sequence with unchanged counts can be rewritten in its region. Others are
    // queued as additions, so that place can find or resize a region.
    pending_[sequence] = placed && kind == change_vertex_content ? pending_rewrite : pending_add;
    // Only the difference is counted: growing from 400 to 480 vertex bytes adds 80.
    if (old_store)
        add_to_totals(vertex_block_bytes(*sequence) - (old_store->vertex_bytes() & ~3),
            sequence->vertex_store().index_bytes() - old_store->index_bytes());
}

void Graphic_buffer::sequence_changed(const std::shared_ptr<Sequence>& sequence, Change_kind kind)
{
    // Without a region the sequence has not been placed for drawing, so the runs are not told.
    if (!has_region(*sequence))
        return;
    std::lock_guard<std::mutex> runs_lock(runs_mutex_);
    for (const auto& entry : runs_)
        entry.second->on_property_change(sequence.get(), kind);
}

// Staged coordinates are relative to the buffer's origin, so each placed sequence has to be
// written again. force_ makes the next draw apply the whole queue despite the throttle.
void Graphic_buffer::set_origin(double x, double y)
{
    origin_ = { x, y };
    std::vector<std::shared_ptr<Sequence>> placed;
    {
        // The list is copied and the lock released first, because update_sequence takes
        // pending_mutex_, which comes before sequences_lock_ in the lock order.
        std::shared_lock<std::shared_mutex> sequences_lock(sequences_lock_);
        placed.assign(sequences_.begin(), sequences_.end());
    }
    for (const auto& sequence : placed)
        update_sequence(sequence, change_vertex_content, nullptr);
    force_ = true;
}

bool Graphic_buffer::updates_due()
{
    std::lock_guard<std::mutex> pending_lock(pending_mutex_);
    if (!pending_.empty())
        dirty_.store(true);
    // The clock runs in seconds and the interval in milliseconds: 0.25 s since the last apply is
    // 250 and passes an interval of 100. Until then dirty_ stays set for a later call.
    if (dirty_.load() && (Performance_counter::seconds() - last_apply_seconds_) * 1000 > throttle_interval_ms_) {
        dirty_.store(false);
        return true;
    }
    return false;
}

int Graphic_buffer::sequence_count() const
{
    std::shared_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    return static_cast<int>(sequences_.size());
}

std::optional<int> Graphic_buffer::pending_kind(const std::shared_ptr<Sequence>& sequence) const
{
    std::lock_guard<std::mutex> pending_lock(pending_mutex_);
    const auto found = pending_.find(sequence);
    if (found == pending_.end())
        return std::nullopt;
    return found->second;
}

void Graphic_buffer::change_sequence_key(const std::shared_ptr<Sequence>& sequence, const Sort_key& key)
{
    std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    // The erase must run while the old key is still stored, since an entry ordered by its key
    // could not be found reliably after the change.
    const bool present = sequences_.erase(sequence) > 0;
    sequence->store_sort_key(key);
    if (present)
        sequences_.insert(sequence);
}

// Creates the runs on the first draw with a key. Their index type follows index_usage_ at that
// moment, so a change of usage must also drop the existing runs.
std::shared_ptr<Sequence_runs> Graphic_buffer::runs_for(const std::string& key)
{
    std::lock_guard<std::mutex> runs_lock(runs_mutex_);
    auto& runs = runs_[key];
    if (!runs) {
        if (index_usage_ == 1)
            runs = std::make_shared<Index_buffer_runs<unsigned short>>();
        else if (index_usage_ == 2)
            runs = std::make_shared<Index_buffer_runs<unsigned int>>();
        else
            runs = std::make_shared<Vertex_buffer_runs>();
    }
    return runs;
}

void Graphic_buffer::invalidate_runs()
{
    std::lock_guard<std::mutex> runs_lock(runs_mutex_);
    for (const auto& entry : runs_)
        entry.second->invalidate();
}

// Everything below offset counts as used and the rest becomes one region: offset 120 of 1000
// leaves 880 bytes free. A full buffer gets an empty list.
void Graphic_buffer::reset_free_list(int offset, int capacity)
{
    free_list_.clear();
    if (capacity - offset > 0)
        free_list_.insert({ offset, capacity - offset });
    free_bytes_ = capacity - offset;
    capacity_ = capacity;
}

// Best fit: with free regions of 16, 40 and 64 bytes, a request for 32 takes the 40 and gives 8
// back. No value means that no single region is large enough, even if the free bytes together
// would be.
std::optional<Region> Graphic_buffer::allocate_region(int size)
{
    if (size < 4)
        return Region { 0, 0 };
    if (free_bytes_ < size)
        return std::nullopt;
    // The lowest possible offset makes the search stop at the first region of at least this size.
    const auto best = free_list_.lower_bound(Region { std::numeric_limits<int>::min(), size });
    if (best == free_list_.end())
        return std::nullopt;
    const Region found = *best;
    free_list_.erase(best);
    // The whole region is taken off here; free_region adds the unused rest back.
    free_bytes_ -= found.size;
    if (found.size > size)
        free_region({ found.offset + size, found.size - size });
    return Region { found.offset, size };
}

void Graphic_buffer::free_region(Region region)
{
    if (region.offset == -1 || region.size == -1 || region.size == 0)
        return;
    free_bytes_ += region.size;
    auto at = free_list_.insert(region).first;
    // The neighbours in the list's order, when they touch the region.
    if (at != free_list_.begin()) {
        const auto before = std::prev(at);
        if (before->offset + before->size == region.offset || region.offset + region.size == before->offset) {
            // Regions are ordered by size, so a merged one must be taken out and inserted anew.
            // Freeing 16, 16 beside 0, 16 leaves the single region 0, 32.
            region = { std::min(before->offset, region.offset), before->size + region.size };
            free_list_.erase(before);
            free_list_.erase(at);
            at = free_list_.insert(region).first;
        }
    }
    const auto after = std::next(at);
    if (after != free_list_.end()
        && (after->offset + after->size == region.offset || region.offset + region.size == after->offset)) {
        region = { std::min(after->offset, region.offset), after->size + region.size };
        free_list_.erase(after);
        free_list_.erase(at);
        free_list_.insert(region);
    }
}

// Asks for a repack only when the free space is in many pieces and a newly planned buffer would be
// less than half the present one. Callers hold sequences_lock_.
bool Graphic_buffer::needs_compaction() const
{
    if (sequences_.empty() || capacity_ == 0)
        return false;
    // F - 1 taken unsigned: no free region at all passes this test.
    const std::size_t free_regions = free_list_.size();
    // With 10 sequences, 6 free regions give 5 * 100 / 10 = 50 and go on to the size test; 5
    // regions give 40 and stop here.
    if ((free_regions - 1) * 100 / sequences_.size() < 50)
        return false;
    const int n = std::max(total_vertex_bytes_.load(), minimum_planned_bytes) + minimum_planned_bytes;
    const int planned = n + static_cast<int>(static_cast<float>(n) * 50.0f / 100.0f);
    // A plan of 196608 bytes is about 49 percent of a 400000-byte buffer, so that one would be
    // compacted.
    return static_cast<double>(planned) * 100 / capacity_ < 50;
}

void Graphic_buffer::stage_into(const Vertex_store& store, std::uint32_t* out) const
{
    const std::size_t words = store.words.size();
    // A buffer whose origin was never set stages map coordinates as they
    // are relative to 0, 0 rather than as NaN.
    const double buffer_x = std::isnan(origin_.x) ? 0.0 : origin_.x;
    const double buffer_y = std::isnan(origin_.y) ? 0.0 : origin_.y;
    if (store.origin.x == buffer_x && store.origin.y == buffer_y) {
        std::copy(store.words.begin(), store.words.end(), out);
        return;
    }
    // One pass that never reads `out` back: it may be mapped GPU memory.
    const double dx = store.origin.x - buffer_x;
    // The shift from the store's origin to the buffer's is added in double and then narrowed: x 5
    // from origin 1000 becomes 105 for a buffer origin of 900.
    const double dy = store.origin.y - buffer_y;
    const std::uint32_t* in = store.words.data();
    std::size_t i = 0;
    for (; i + sequence_vertex_words <= words; i += sequence_vertex_words) {
        float xy[2];
        std::memcpy(xy, in + i, sizeof xy);
        xy[0] = static_cast<float>(xy[0] + dx);
        xy[1] = static_cast<float>(xy[1] + dy);
        std::memcpy(out + i, xy, sizeof xy);
        // Only the first two words of a vertex are a position; the others must be copied bit for
        // bit.
        std::memcpy(out + i + 2, in + i + 2, (sequence_vertex_words - 2) * sizeof(std::uint32_t));
    }
    std::copy(in + i, in + words, out + i);
}

// Returns false when the upload fails; place passes this on and the apply answers with a rebuild.
bool Graphic_buffer::stage_vertices(const std::shared_ptr<HAL::Device>& device, const Sequence& sequence, int offset)
{
    const Vertex_store& store = sequence.vertex_store();
    if (scratch_.size() < store.words.size())
        scratch_.resize(store.words.size());
    stage_into(store, scratch_.data());
    return vertex_buffer_->set_data(device, scratch_.data(), offset, vertex_block_bytes(sequence), false, false);
}

void Graphic_buffer::renew_vertex_buffer(
    const std::shared_ptr<HAL::Device>& device, int capacity, const char* resize_failure, const char* create_failure)
{
    // Cleared before anything can throw: after a failure the capacity of 0 makes the next apply
    // with queued work rebuild, provided any vertex bytes are counted.
    free_list_.clear();
    free_bytes_ = 0;
    capacity_ = 0;
    if (vertex_buffer_) {
        if (!vertex_buffer_->resize(device, capacity))
            throw Common::Internal_error_exception(resize_failure, Common::facility_map_rendering);
    } else {
        vertex_buffer_ = HAL::Vertex_buffer::create(device, capacity, 4);
        if (!vertex_buffer_)
            throw Common::Internal_error_exception(create_failure, Common::facility_map_rendering);
    }
}

// Packs the sequences from offset 0 without gaps, so blocks of 40 and 80 bytes start at 0 and 40
// and leave the space from 120 free. Earlier regions are all replaced. The caller holds
// sequences_lock_ exclusively.
void Graphic_buffer::rebuild_vbo(const std::shared_ptr<HAL::Device>& device)
{
    const int capacity = planned_capacity(total_vertex_bytes_.load());
    renew_vertex_buffer(device, capacity, "Failed to resize VBO", "Failed to create VBO");
    int offset = 0;
    const auto self = shared_from_this();
    for (const auto& sequence : sequences_) {
        const int size = vertex_block_bytes(*sequence);
        if (size < 4) {
            sequence->attach(self, { 0, 0 });
            continue;
        }
        if (offset + size > capacity)
            break;
        stage_vertices(device, *sequence, offset);
        sequence->attach(self, { offset, size });
        offset += size;
    }
    reset_free_list(offset, capacity);
}

// Fits the region to the present size and uploads the vertices. Finding no room is no failure: it
// sets rebuild and returns true. False means only that the upload failed.
bool Graphic_buffer::place(
    const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Sequence>& sequence, bool& rebuild)
{
    const int size = vertex_block_bytes(*sequence);
    Region region = sequence->region();
    if (region.offset == -1) {
        const auto allocated = allocate_region(size);
        if (!allocated) {
            rebuild = true;
            return true;
        }
        region = *allocated;
    } else if (region.size > size) {
        // Shrinking keeps the offset and frees the tail: region 100, 80 cut to 60 bytes frees 160,
        // 20.
        free_region({ region.offset + size, region.size - size });
        region.size = size;
    } else if (region.size < size) {
        // The new region is taken before the old one is freed, so when there is no room the
        // sequence still has its old region.
        const auto allocated = allocate_region(size);
        if (!allocated) {
            rebuild = true;
            return true;
        }
        free_region(region);
        region = *allocated;
    }
    if (region.size != 0 && !stage_vertices(device, *sequence, region.offset))
        return false;
    sequence->attach(shared_from_this(), region);
    return true;
}

// Accepts 7 for the whole queue or 4 for the entries with that bit. True tells draw that the
// buffer counts as brought up to date.
bool Graphic_buffer::apply_pending_updates(const std::shared_ptr<HAL::Device>& device, int updates_to_apply)
{
    if (updates_to_apply != 7 && updates_to_apply != 4)
        throw Common::Invalid_argument_exception(
            "Invalid pending updates_to_apply parameter", Common::facility_map_rendering);
    bool rebuild;
    bool compact;
    {
        std::shared_lock<std::shared_mutex> sequences_lock(sequences_lock_);
        rebuild = capacity_ < total_vertex_bytes_.load() || !vertex_buffer_;
        compact = needs_compaction();
    }

    std::unique_lock<std::mutex> pending_lock(pending_mutex_);
    std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    // An empty queue returns true with generation_ unchanged.
    if (pending_.empty())
        return true;
    std::vector<std::pair<std::shared_ptr<Sequence>, int>> taken;
    // Without a vertex buffer everything is taken, since the rebuild has to place all sequences
    // anyway.
    const bool take_all = updates_to_apply == 7 || !vertex_buffer_;
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        if (take_all || (entry->second & updates_to_apply)) {
            taken.emplace_back(entry->first, entry->second);
            entry = pending_.erase(entry);
        } else {
            ++entry;
        }
    }
    // Other threads can queue updates again while the uploads run; sequences_lock_ stays held.
    pending_lock.unlock();
    // Sequences placed together lie in draw order.
    std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return Draw_order()(a.first, b.first); });

    bool added_or_removed = false;
    bool failed = false;
    for (const auto& [sequence, kind] : taken) {
        if (kind == pending_remove) {
            sequences_.erase(sequence);
            // The region is read and freed before detach, while the sequence still holds it.
            free_region(sequence->region());
            sequence->detach();
            added_or_removed = true;
            continue;
        }
        if (!has_region(*sequence)) {
            sequences_.insert(sequence);
            added_or_removed = true;
        }
        // Once a rebuild is certain, single uploads stop, but the loop goes on so that sequences_
        // is complete when rebuild_vbo walks it.
        if (!rebuild && !compact && !failed)
            failed = !place(device, sequence, rebuild);
    }
    const bool rebuilt = rebuild || compact || failed;
    if (rebuilt)
        rebuild_vbo(device);
    // A pass for rewrites alone returns false unless it rebuilt. draw then leaves its clock as it
    // is, so rewrites do not put off waiting additions and removals.
    const bool result = updates_to_apply == 7 || rebuilt;
    if (result)
        ++generation_;
    // Changed membership or moved regions make the stored runs wrong; a plain rewrite leaves them
    // usable.
    if (added_or_removed || rebuilt)
        invalidate_runs();
    return result;
}

bool Graphic_buffer::initialize(const std::shared_ptr<HAL::Device>& device)
{
    if (HAL::graphics_api() == 1) {
        const bool uint_indices = HAL::has_gl_extension("GL_OES_element_index_uint");
        if (index_usage_ == 2 && !uint_indices)
            index_usage_ = 1;
        // Where the device takes 32-bit indices, a 16-bit buffer never has
        // to stop drawing for its vertex count: it draws with 32-bit ones.
        if (index_usage_ == 1 && uint_indices) {
            std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
            index_usage_ = 2;
            std::lock_guard<std::mutex> runs_lock(runs_mutex_);
            // The existing runs hold 16-bit indices; runs_for creates 32-bit ones at the next
            // draw.
            runs_.clear();
            index_overflow_.store(false);
        }
    }
    std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    // After a release the sequences still have their vertices in memory, so the buffer is filled
    // again from them, and force_ makes the next draw apply the whole queue.
    if (!vertex_buffer_ && !sequences_.empty()) {
        rebuild_vbo(device);
        force_ = true;
    }
    return true;
}

// Drops the device objects but keeps the sequences and the queue, so initialize or the next apply
// with queued work can build the buffer again.
void Graphic_buffer::release_graphics_hardware_resources()
{
    std::unique_lock<std::shared_mutex> sequences_lock(sequences_lock_);
    {
        std::lock_guard<std::mutex> runs_lock(runs_mutex_);
        for (const auto& entry : runs_)
            entry.second->release();
    }
    vertex_buffer_.reset();
}

// Applies the queue, binds the buffer and leads the visitor through the sequences in their stored
// order. draw_lock_ lets one draw run at a time.
void Graphic_buffer::draw(
    const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Sequence_run_visitor>& visitor, bool apply_all)
{
    if (index_overflow_.load())
        return;
    std::unique_lock<std::shared_mutex> draw_lock(draw_lock_);
    const auto runs = runs_for(visitor->key());
    const bool stale = runs->generation() != generation_;
    const double now = Performance_counter::seconds();
    // Within the interval only rewrites are applied: 40 ms after the last apply an interval of 100
    // still holds additions back. Stale runs, force_ or apply_all lift the limit.
    const bool within = !stale && !force_ && !apply_all && throttle_interval_ms_ > (now - last_apply_seconds_) * 1000;
    const bool changed = apply_pending_updates(device, within ? pending_rewrite : 7);
    if (changed)
        last_apply_seconds_ = now;
    force_ = false;
    visitor->set_changed(changed);

    // Read after the apply, which may have created the buffer. The local pointer keeps it alive
    // until it is unbound.
    const auto buffer = vertex_buffer_;
    if (buffer)
        buffer->use(device, sequence_vertex_stride);
    try {
        std::shared_lock<std::shared_mutex> sequences_lock(sequences_lock_);
        // A false from begin skips the sequences and a false from accept ends the walk, but end is
        // called in both cases.
        if (visitor->begin(shared_from_this()))
            for (const auto& sequence : sequences_)
                if (!sequence->accept(*visitor))
                    break;
        visitor->end();
    } catch (...) {
        // The buffer must not stay bound when a visitor throws.
        if (buffer)
            buffer->unbind(device);
        throw;
    }
    if (buffer)
        buffer->unbind(device);
}

} // namespace Vexa_runtimecore::Map_renderer
