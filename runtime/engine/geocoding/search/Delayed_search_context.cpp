/*
 * Queues hits so that adding and undoing touch just pending_, and replays the queue into the inner
 * context, in the order of adding, when the search is prepared.
 */
#include "geocoding/search/Delayed_search_context.h"

namespace Vexa_runtimecore::Geocoding {

void Delayed_search_context::start()
{
    pending_.clear();
    inner_->start();
}

void Delayed_search_context::add_hits(const std::shared_ptr<Search_browser>& hits, std::uint32_t dictionary_id)
{
    pending_.push_back({ dictionary_id, hits });
}

void Delayed_search_context::undo_add()
{
    if (!pending_.empty())
        pending_.pop_back();
}

void Delayed_search_context::clear_results()
{
    // prepare() gave the inner context one entry per pending one, so as many are undone here.
    // pending_ itself stays, so a later prepare() hands the same entries over again.
    for (std::size_t i = 0; i < pending_.size(); ++i)
        inner_->undo_add();
    inner_->clear_results();
}

bool Delayed_search_context::component_hit(std::size_t i, std::uint32_t& dictionary_id, double& score)
{
    if (i >= pending_.size())
        return false;
    if (!inner_->component_hit(i, dictionary_id, score))
        return false;
    dictionary_id = pending_[i].dictionary_id;
    return true;
}

bool Delayed_search_context::prepare()
{
    for (const Pending& entry : pending_)
        inner_->add_hits(entry.hits, entry.dictionary_id);
    return inner_->prepare();
}

} // namespace Vexa_runtimecore::Geocoding
