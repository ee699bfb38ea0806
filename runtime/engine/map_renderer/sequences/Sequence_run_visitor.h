#pragma once

#include "map_renderer/sequences/Sequence_visitor.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Graphic_buffer;
class Sequence;
class Sequence_runs;

// Rebuilds a buffer's runs for its key when the buffer changed and the runs
// are invalid or empty: the sequences it accepts, in draw order, join the
// current run when they can join its head and start a new one otherwise.
class Sequence_run_visitor : public Sequence_visitor
{
public:
    explicit Sequence_run_visitor(std::string key);

    // Whether the sequences are to be visited (the runs are being rebuilt).
    virtual bool begin(const std::shared_ptr<Graphic_buffer>& buffer);
    // Always true: visiting goes on.
    virtual bool visit(const std::shared_ptr<Sequence>& sequence);
    virtual void end();
    virtual bool accepts(int vertex_bytes, const std::shared_ptr<Sequence>& sequence) = 0;
    virtual bool can_join(const std::shared_ptr<Sequence>& head, const std::shared_ptr<Sequence>& sequence) = 0;
    virtual void finish_runs(Sequence_runs& runs) = 0;

    const std::string& key() const { return key_; }
    const std::shared_ptr<Sequence_runs>& runs() const { return runs_; }
    // Set by the buffer before begin: whether pending updates were applied.
    void set_changed(bool changed) { changed_ = changed; }
    bool changed() const { return changed_; }
    bool collecting() const { return collecting_; }

private:
    std::string key_;
    std::shared_ptr<Sequence_runs> runs_;
    bool changed_ = false;
    bool collecting_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
