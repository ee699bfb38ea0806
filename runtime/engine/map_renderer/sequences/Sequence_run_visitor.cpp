/*
 * Groups a buffer's sequences into runs, keeping the earlier runs while they remain valid. begin
 * fetches the runs and decides whether to collect, visit then adds sequences in draw order, and
 * end closes the last run and finishes the set. visit works on the runs that begin stored, so
 * begin must come first.
 */
#include "map_renderer/sequences/Sequence_run_visitor.h"

#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/Sequence_runs.h"

namespace Vexa_runtimecore::Map_renderer {

Sequence_run_visitor::Sequence_run_visitor(std::string key)
    : key_(std::move(key))
{ }

bool Sequence_run_visitor::begin(const std::shared_ptr<Graphic_buffer>& buffer)
{
    collecting_ = false;
    runs_ = buffer->runs_for(key_);
    if (changed_) {
        if (runs_->is_valid() && runs_->run_count() > 0)
            return false;
        runs_->clear();
        runs_->set_generation(buffer->generation());
        collecting_ = true;
    }
    return collecting_;
}

bool Sequence_run_visitor::visit(const std::shared_ptr<Sequence>& sequence)
{
    const int vertex_bytes = sequence->vertex_store().vertex_bytes();
    if (vertex_bytes < 4 || !accepts(vertex_bytes, sequence))
        return true;
    if (runs_->run_count() > 0 && can_join(runs_->last_run_head(), sequence)) {
        runs_->extend_run(sequence);
    } else {
        if (runs_->run_count() > 0)
            runs_->close_run();
        runs_->start_run(sequence);
    }
    return true;
}

void Sequence_run_visitor::end()
{
    // After a begin that kept the existing runs, they must not be closed and finished a second
    // time.
    if (!collecting_)
        return;
    if (runs_->run_count() > 0)
        runs_->close_run();
    finish_runs(*runs_);
    collecting_ = false;
}

} // namespace Vexa_runtimecore::Map_renderer
