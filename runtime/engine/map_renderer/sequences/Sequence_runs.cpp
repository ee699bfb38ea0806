/*
 * Keeps the run heads and a validity flag that a geometry or property notification drops by
 * default.
 */
#include "map_renderer/sequences/Sequence_runs.h"

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Sequence> Sequence_runs::last_run_head() const
{
    return heads_.empty() ? nullptr : heads_.back();
}

std::shared_ptr<Sequence> Sequence_runs::run_head(int i) const
{
    return i < 0 || i >= run_count() ? nullptr : heads_[static_cast<std::size_t>(i)];
}

void Sequence_runs::clear()
{
    heads_.clear();
    // An empty set counts as valid here, yet the run visitor still refills it because it also
    // checks the run count.
    valid_.store(true);
}

void Sequence_runs::on_geometry_change(const Sequence*, Change_kind)
{
    invalidate();
}

void Sequence_runs::on_property_change(const Sequence*, Change_kind)
{
    invalidate();
}

} // namespace Vexa_runtimecore::Map_renderer
