/*
 * Gathers the changes of one source for as long as it stands in that source's list, where
 * notify_changed finds it, and sends them on as one notification.
 */
#include "map_renderer/features/Change_log.h"

namespace Vexa_runtimecore::Map_renderer {

using Log = Feature_cache::Data_source::Change_log;

Log::Change_log(std::shared_ptr<Data_source> source)
    : source_(std::move(source))
{
    source_->change_logs_.push_back(this);
}

Log::~Change_log()
{
    // After a report the entry is already gone, and removing it again does nothing.
    unregister();
}

void Log::unregister()
{
    if (source_)
        source_->change_logs_.remove(this);
}

void Log::record(const std::vector<Row_change>& changes, const Geometry::Envelope& envelope, bool full_refresh)
{
    full_refresh_ = full_refresh_ || full_refresh;
    // An empty list does not say which rows changed, so it counts as a full refresh.
    if (changes.empty())
        full_refresh_ = true;
    else
        changes_.insert(changes_.end(), changes.begin(), changes.end());
    dirty_extent_.merge(envelope);
}

void Log::report()
{
    // Must come first, or notify_changed could record the report in this same log again.
    unregister();
    if (!changes_.empty() || !dirty_extent_.is_empty())
        source_->notify_changed(changes_, dirty_extent_, full_refresh_);
    changes_.clear();
    dirty_extent_.set_empty();
}

} // namespace Vexa_runtimecore::Map_renderer
