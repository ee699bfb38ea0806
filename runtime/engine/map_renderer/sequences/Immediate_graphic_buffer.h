#pragma once

#include "map_renderer/sequences/Graphic_buffer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A graphic buffer that places sequences the moment they are added, removed
// or resized and only marks what changed; each apply then rewrites the whole
// vertex buffer through one write-discard lock (or rebuilds it). A region a
// sequence gave up stays reserved, its last contents kept, until the next
// full apply, so that runs built before it still draw what they drew.
class Immediate_graphic_buffer : public Graphic_buffer
{
public:
    // Change flags.
    static constexpr int changed_added = 1;
    static constexpr int changed_removed = 2;
    static constexpr int changed_rewritten = 4;
    // Applies in a row that use under a quarter of an oversized buffer
    // before it is rebuilt at the size it needs.
    static constexpr int shrink_after_applies = 60;

    static std::shared_ptr<Immediate_graphic_buffer> create(
        const std::shared_ptr<Sequence_draw_context>& owner, int index_usage);

    void add_sequence(const std::shared_ptr<Sequence>& sequence) override;
    void remove_sequence(const std::shared_ptr<Sequence>& sequence) override;
    void clear() override;
    void update_sequence(
        const std::shared_ptr<Sequence>& sequence, Change_kind kind, const Vertex_store* old_store) override;
    void sequence_changed(const std::shared_ptr<Sequence>& sequence, Change_kind kind) override;
    void set_origin(double x, double y) override;
    bool updates_due() override;
    // 7: everything (additions and removals invalidate the runs and free
    // the retained regions); 4: contents only, false while additions or
    // removals wait. A write that fails leaves its change flags set, so
    // that the next apply writes again.
    bool apply_pending_updates(const std::shared_ptr<HAL::Device>& device, int updates_to_apply) override;
    void rebuild_vbo(const std::shared_ptr<HAL::Device>& device) override;

    int change_flags() const { return change_flags_.load(); }
    int retained_region_count() const;

private:
    Immediate_graphic_buffer(const std::shared_ptr<Sequence_draw_context>& owner, int index_usage);

    // A region given up but still reserved; `staging` counts words.
    struct Retained_region
    {
        int offset;
        int size;
        std::size_t staging;
    };

    // With the sequences lock held exclusively.
    void retain(const Region& region, const Vertex_store& store);
    Region allocate_unless_rebuilding(const Sequence& sequence);
    void forget_retained();
    void refresh_in_place(const std::shared_ptr<HAL::Device>& device);
    bool oversized();

    std::atomic<int> change_flags_ { 0 };
    std::atomic<int> deferred_property_changes_ { 0 };
    bool rebuild_needed_ = false;
    std::vector<Retained_region> retained_;
    std::vector<std::uint32_t> staging_;
    int underused_applies_ = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
