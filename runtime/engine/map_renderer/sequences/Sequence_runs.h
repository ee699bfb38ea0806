#pragma once

#include "map_renderer/sequences/Change_kind.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Device;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

class Sequence;

// Consecutive sequences of a graphic buffer grouped into runs that each
// draw with one call. The run visitor decides who joins which run; the
// subclasses keep the runs' index lists or vertex ranges and draw them.
// Used only inside the buffer's draw and change notifications.
class Sequence_runs
{
public:
    virtual ~Sequence_runs() = default;

    virtual void start_run(const std::shared_ptr<Sequence>& sequence) = 0;
    virtual void extend_run(const std::shared_ptr<Sequence>& sequence) = 0;
    virtual void close_run() { }
    virtual void finish(const std::shared_ptr<HAL::Device>& /*device*/) { }
    std::shared_ptr<Sequence> last_run_head() const;
    // None when i is out of range.
    std::shared_ptr<Sequence> run_head(int i) const;
    int run_count() const { return static_cast<int>(heads_.size()); }
    virtual void clear();
    virtual void bind(const std::shared_ptr<HAL::Device>& /*device*/) { }
    virtual void draw_run(const std::shared_ptr<HAL::Device>& device, int i, int vertex_count) = 0;
    virtual void unbind(const std::shared_ptr<HAL::Device>& /*device*/) { }
    void invalidate() { valid_.store(false); }
    bool is_valid() const { return valid_.load(); }
    virtual void release() { invalidate(); }
    virtual void on_geometry_change(const Sequence* sequence, Change_kind kind);
    virtual void on_property_change(const Sequence* sequence, Change_kind kind);
    virtual bool run_alone(const Sequence* /*sequence*/) const { return false; }
    void mark_valid() { valid_.store(true); }

    // The buffer generation the runs were last built for; -1 before.
    int generation() const { return generation_; }
    void set_generation(int generation) { generation_ = generation; }

protected:
    std::vector<std::shared_ptr<Sequence>> heads_;

private:
    // Change notifications invalidate from editing threads.
    std::atomic<bool> valid_ { true };
    int generation_ = -1;
};

} // namespace Vexa_runtimecore::Map_renderer
