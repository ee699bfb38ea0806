/*
 * Shares named searches by use count: the first open builds a context and a result list, later
 * opens return the same record, and the close that takes back the last use erases it. The
 * table-wide calls loop over the records and hand each search the same input, in no fixed order.
 */
#include "geocoding/parser/Search_context_array.h"

#include "geocoding/data/Search_context_impl.h"
#include "geocoding/parser/Parser_results_array.h"
#include "geocoding/search/Delayed_search_context.h"

namespace Vexa_runtimecore::Geocoding {

Search_context_array::Search_record& Search_context_array::open(const std::string& name, bool rank_ascending)
{
    auto found = searches_.find(name);
    if (found == searches_.end()) {
        auto inner = std::make_shared<Search_context_impl>();
        inner->initialize(data_);
        Search_record record;
        record.name = name;
        record.context = std::make_shared<Delayed_search_context>(inner);
        // A table-wide start() reaches only the searches present at that time, so one made later
        // is started here.
        record.context->start();
        record.results = std::make_shared<Parser_results_array>(rank_ascending);
        found = searches_.emplace(name, std::move(record)).first;
    }
    // On a repeated open rank_ascending has no effect, as the result list was built with the first
    // caller's order.
    ++found->second.use_count;
    return found->second;
}

void Search_context_array::close(const std::string& name)
{
    const auto found = searches_.find(name);
    // After two opens the first close leaves a count of 1 and the second erases the record, which
    // ends any reference that open() gave out.
    if (found != searches_.end() && --found->second.use_count < 1)
        searches_.erase(found);
}

Search_context_array::Search_record* Search_context_array::find(const std::string& name)
{
    const auto found = searches_.find(name);
    return found == searches_.end() ? nullptr : &found->second;
}

void Search_context_array::start()
{
    for (auto& [name, record] : searches_)
        record.context->start();
}

void Search_context_array::add_hits(const std::shared_ptr<Search_browser>& hits, std::uint32_t dictionary_id)
{
    for (auto& [name, record] : searches_)
        record.context->add_hits(hits, dictionary_id);
}

void Search_context_array::undo_add()
{
    for (auto& [name, record] : searches_)
        record.context->undo_add();
}

bool Search_context_array::fetch_next()
{
    for (auto& [name, record] : searches_)
        record.context->fetch_next();
    return true;
}

void Search_context_array::clear_results()
{
    for (auto& [name, record] : searches_) {
        record.context->clear_results();
        record.results->clear();
    }
}

} // namespace Vexa_runtimecore::Geocoding
