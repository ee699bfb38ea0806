#pragma once

#include "hal/resources/Graphics_hardware_resource.h"
#include "map_renderer/sequences/Change_kind.h"
#include "map_renderer/sequences/Sequence.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Device;
class Vertex_buffer;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Sequence_draw_context;
class Sequence_run_visitor;
class Sequence_runs;
class Sequence_tessellator;

// What a map layer draws: a set of sequences packed into one vertex buffer,
// in sort-key order, with per-visitor runs that batch neighbours into single
// draw calls. Sequences are added, removed and edited from any thread; the
// changes queue up and are applied on the drawing thread at the next draw,
// structural ones held back by the throttle interval.
//
// Locks, always in this order: draw lock (exclusive while drawing, shared
// while a sequence property changes), pending mutex, sequences lock, and
// innermost the runs mutex and each sequence's placement lock.
class Graphic_buffer : public std::enable_shared_from_this<Graphic_buffer>, public HAL::Graphics_hardware_resource
{
public:
    // Pending update kinds.
    static constexpr int pending_add = 1;
    static constexpr int pending_remove = 2;
    static constexpr int pending_rewrite = 4;

    // index_usage: 0 none, 1 16-bit, 2 32-bit indices. The owner may be null.
    // An immediate buffer places sequences at once and rewrites its whole
    // vertex buffer at each apply.
    static std::shared_ptr<Graphic_buffer> create(
        const std::shared_ptr<Sequence_draw_context>& owner, int index_usage, bool immediate);
    ~Graphic_buffer() override;

    void print(std::ostream& stream) const override;

    virtual void add_sequence(const std::shared_ptr<Sequence>& sequence);
    virtual void remove_sequence(const std::shared_ptr<Sequence>& sequence);
    virtual void clear();
    virtual void update_sequence(
        const std::shared_ptr<Sequence>& sequence, Change_kind kind, const Vertex_store* old_store);
    virtual void sequence_changed(const std::shared_ptr<Sequence>& sequence, Change_kind kind);
    virtual void set_origin(double x, double y);
    virtual bool updates_due();
    // updates_to_apply: 7 everything, 4 only in-place rewrites. True when
    // everything was applied or the vertex buffer was rebuilt.
    virtual bool apply_pending_updates(const std::shared_ptr<HAL::Device>& device, int updates_to_apply);
    virtual void rebuild_vbo(const std::shared_ptr<HAL::Device>& device);

    bool initialize(const std::shared_ptr<HAL::Device>& device);
    void draw(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Sequence_run_visitor>& visitor,
        bool apply_all);
    void release_graphics_hardware_resources();
    std::shared_ptr<Sequence_runs> runs_for(const std::string& key);
    void change_sequence_key(const std::shared_ptr<Sequence>& sequence, const Sort_key& key);
    bool needs_compaction() const;

    bool index_overflow() const { return index_overflow_.load(); }
    int index_usage() const { return index_usage_; }
    double throttle_interval() const { return throttle_interval_ms_; }
    void set_throttle_interval(double milliseconds) { throttle_interval_ms_ = milliseconds; }
    const std::shared_ptr<Sequence_tessellator>& tessellator() const { return tessellator_; }
    int generation() const { return generation_; }
    const std::shared_ptr<HAL::Vertex_buffer>& vertex_buffer() const { return vertex_buffer_; }
    std::shared_ptr<Sequence_draw_context> owner_context() const { return owner_context_.lock(); }
    int capacity() const { return capacity_; }
    int free_bytes() const { return free_bytes_; }
    int free_region_count() const { return static_cast<int>(free_list_.size()); }
    int total_vertex_bytes() const { return total_vertex_bytes_.load(); }
    int total_index_bytes() const { return total_index_bytes_.load(); }
    int sequence_count() const;
    // The queued update of a sequence, if any.
    std::optional<int> pending_kind(const std::shared_ptr<Sequence>& sequence) const;

    std::shared_mutex& draw_lock() { return draw_lock_; }

protected:
    Graphic_buffer(const std::shared_ptr<Sequence_draw_context>& owner, int index_usage);

    // One and a half times the bytes needed plus 64 KiB, at least 192 KiB.
    static int planned_capacity(int total_vertex_bytes);
    static int vertex_block_bytes(const Sequence& sequence);
    static bool has_region(const Sequence& sequence);
    // Throws Invalid_argument_exception for a sequence whose indices do not
    // suit the buffer or name vertices it does not have.
    void check_addable(const Vertex_store& store) const;

    struct Draw_order
    {
        bool operator()(const std::shared_ptr<Sequence>& a, const std::shared_ptr<Sequence>& b) const;
    };
    struct Region_order
    {
        bool operator()(const Region& a, const Region& b) const;
    };

    // With the pending mutex held.
    void add_to_totals(int vertex_bytes, int index_bytes);
    void check_overflow();
    // The sequence's vertex words with their map coordinates moved from its
    // origin to the buffer's, written to `out` (as many words as the store).
    void stage_into(const Vertex_store& store, std::uint32_t* out) const;
    // With the sequences lock held exclusively: the vertex buffer resized to
    // `capacity` bytes, or made, its free list emptied; the messages are
    // those of the Internal_error_exception a failure throws.
    void renew_vertex_buffer(const std::shared_ptr<HAL::Device>& device, int capacity, const char* resize_failure,
        const char* create_failure);
    // With the sequences lock held exclusively.
    bool stage_vertices(const std::shared_ptr<HAL::Device>& device, const Sequence& sequence, int offset);
    std::optional<Region> allocate_region(int size);
    void free_region(Region region);
    void invalidate_runs();
    void reset_free_list(int offset, int capacity);
    bool place(const std::shared_ptr<HAL::Device>& device, const std::shared_ptr<Sequence>& sequence, bool& rebuild);

    std::weak_ptr<Sequence_draw_context> owner_context_;
    int index_usage_;
    std::atomic<bool> index_overflow_ { false };
    std::atomic<int> total_vertex_bytes_ { 0 };
    std::atomic<int> total_index_bytes_ { 0 };
    std::unordered_map<std::shared_ptr<Sequence>, int> pending_;
    std::atomic<bool> dirty_ { false };
    mutable std::mutex pending_mutex_;
    std::set<std::shared_ptr<Sequence>, Draw_order> sequences_;
    mutable std::shared_mutex sequences_lock_;
    std::map<std::string, std::shared_ptr<Sequence_runs>> runs_;
    // Innermost: guards the map of runs, which notifications walk from
    // editing threads while a draw may add to it.
    mutable std::mutex runs_mutex_;
    std::set<Region, Region_order> free_list_;
    int capacity_ = 0;
    int free_bytes_ = 0;
    Geometry::Point_2D origin_;
    std::vector<std::uint32_t> scratch_;
    std::shared_ptr<HAL::Vertex_buffer> vertex_buffer_;
    int generation_ = 0;
    std::shared_mutex draw_lock_;
    std::shared_ptr<Sequence_tessellator> tessellator_;
    double last_apply_seconds_;
    double throttle_interval_ms_ = 0;
    bool force_ = false;
    int serial_;
};

} // namespace Vexa_runtimecore::Map_renderer
