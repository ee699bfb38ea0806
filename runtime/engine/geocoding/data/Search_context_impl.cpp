/*
 * Joins hits from several dictionaries into record ids and offers the records through one shared
 * cursor. The order of calls is initialize, start, add_hits for each dictionary, optionally
 * set_weights, then prepare, which chooses the relationship and, for joins over several fields,
 * the second-level dictionary. Each fetch_next then refills the browser with the records of the
 * next fitting hit or combination, and results wraps that browser in the cursor. Per-component
 * cursors and exhausted_ carry the position from one fetch to the next. search_near stands apart
 * and needs only initialize.
 */
#include "geocoding/data/Search_context_impl.h"

#include "geocoding/data/Data_manager.h"
#include "geocoding/data/Geometry_storage.h"
#include "geocoding/data/Record_cursor_impl.h"
#include "geocoding/search/Dictionary_l2.h"
#include "geocoding/search/Relationship.h"
#include "geocoding/search/Search_browser_simple.h"
#include "geocoding/search/join_selection.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"

#include <algorithm>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

void Search_context_impl::initialize(std::shared_ptr<Data_manager> data)
{
    cursor_ = std::make_shared<Record_cursor_impl>();
    // The cursor binds while data is still held here, as the next line moves it away.
    cursor_->bind(*data);
    data_ = std::move(data);
    minimum_score_ = -1.0;
    components_.clear();
    undo_log_.clear();
    record_chain_.reset();
    combination_lookup_.reset();
    input_positions_.clear();
    initialized_ = true;
}

void Search_context_impl::require_initialized() const
{
    if (!initialized_)
        throw std::runtime_error("Search context is not initialized");
}

void Search_context_impl::require_started() const
{
    require_initialized();
    if (!browser_)
        throw std::runtime_error("Search context is not started");
}

void Search_context_impl::start()
{
    require_initialized();
    minimum_score_ = -1.0;
    components_.clear();
    undo_log_.clear();
    exhausted_ = false;
    combinations_visited_ = 0;
    // A fresh browser is made, so a cursor handed out earlier still reads the old one until
    // results is called again.
    browser_ = std::make_shared<Search_browser_simple>();
}

void Search_context_impl::add_hits(const std::shared_ptr<Search_browser>& hits, std::uint32_t dictionary_id)
{
    require_started();
    auto component = std::find_if(components_.begin(), components_.end(),
        [dictionary_id](const Component& c) { return c.dictionary_id == dictionary_id; });
    if (component == components_.end()) {
        // A previous count of -1 marks a component created by this call, so that undoing removes
        // it instead of emptying it.
        undo_log_.push_back({ dictionary_id, -1 });
        components_.push_back({ dictionary_id, 0.0, {}, 0 });
        // push_back may have moved the elements, so the iterator is taken anew.
        component = components_.end() - 1;
    } else {
        undo_log_.push_back({ dictionary_id, static_cast<std::int64_t>(component->hits.size()) });
    }
    // A null source still leaves a component and an undo entry. If the component stays empty,
    // fetch_next finds nothing.
    if (!hits)
        return;
    hits->reset();
    Search_result_item item;
    while (hits->next(item))
        component->hits.push_back(item);
}

void Search_context_impl::undo_add()
{
    require_started();
    if (undo_log_.empty())
        return;
    // Undoes the latest add_hits. If it brought a component from 3 hits to 5, the entry holds 3
    // and the list is cut back to 3.
    const Undo_entry entry = undo_log_.back();
    undo_log_.pop_back();
    const auto component = std::find_if(components_.begin(), components_.end(),
        [&entry](const Component& c) { return c.dictionary_id == entry.dictionary_id; });
    if (component == components_.end())
        return;
    if (entry.previous_count < 0) {
        components_.erase(component);
    } else {
        component->hits.resize(static_cast<std::size_t>(entry.previous_count));
        // The cursor may stand among the removed hits; it is pulled back to the end of the
        // shortened list.
        component->cursor = std::min(component->cursor, component->hits.size());
    }
}

bool Search_context_impl::has_results()
{
    require_initialized();
    return browser_ && browser_->has_items();
}

bool Search_context_impl::reaches_minimum() const
{
    // Needs each cursor to be on a hit. Scores 80 and 60 with weights 0.75 and 0.25 give 75. New
    // components weigh 0, so before set_weights the sum is 0, which passes the starting minimum of
    // -1.
    double sum = 0.0;
    for (const Component& component : components_)
        sum += component.hits[component.cursor].score * component.weight;
    return sum >= minimum_score_;
}

void Search_context_impl::add_records_of(std::uint32_t key)
{
    const auto records = record_chain_->ids(key);
    if (!records)
        return;
    records->reset();
    Search_result_item item;
    while (records->next(item))
        browser_->append(item.id);
}

bool Search_context_impl::advance()
{
    // Counts the combination just dealt with, including those passed over for their score, so the
    // budget bounds the total work between two resets.
    ++combinations_visited_;
    if (combinations_visited_ >= combination_budget) {
        exhausted_ = true;
        return false;
    }
    // Steps like an odometer with the first component turning fastest. With 2 and 3 hits the
    // cursors go (0,0), (1,0), (0,1), (1,1), (0,2), (1,2); then all are back at 0 and the search
    // is exhausted.
    for (Component& component : components_) {
        if (++component.cursor < component.hits.size())
            return true;
        component.cursor = 0;
    }
    exhausted_ = true;
    return false;
}

void Search_context_impl::join_step()
{
    std::vector<std::uint32_t> tuple;
    std::vector<std::uint32_t> rows;
    // Stops at the first combination that yields records, so one fetch returns the records of a
    // single combination.
    while (!browser_->has_items() && !exhausted_) {
        // Combinations below the minimum are passed over before any join.
        while (!reaches_minimum())
            if (!advance())
                return;
        // Columns that no component fills keep the value all. With width 3, input positions 2 and
        // 0 and hit ids 7 and 4, the tuple becomes 4, all, 7.
        tuple.assign(combination_width_, Dictionary_l2::all);
        for (std::size_t c = 0; c < components_.size(); ++c)
            tuple[input_positions_[c]] = components_[c].hits[components_[c].cursor].id;
        rows.clear();
        // The rows found serve as keys into record_chain_, which turns them into record ids.
        if (combination_lookup_->collect_rows(tuple, rows))
            for (const std::uint32_t row : rows)
                add_records_of(row);
        // Moves on even when records were found, since otherwise the next fetch would return the
        // same combination. The result is not needed because the loop tests exhausted_.
        advance();
    }
}

bool Search_context_impl::fetch_next()
{
    require_started();
    // Clearing first means that a false return leaves no records of the previous fetch behind.
    browser_->clear();
    if (exhausted_ || components_.empty() || !record_chain_)
        return false;
    // One empty component rules out every combination, and reaches_minimum and join_step would
    // index past its end.
    for (const Component& component : components_) {
        if (component.hits.empty()) {
            exhausted_ = true;
            return false;
        }
    }
    if (!combination_lookup_) {
        // prepare leaves the lookup null for a one-field relationship, where the hit's id is
        // itself the key into record_chain_.
        Component& only = components_.front();
        while (!browser_->has_items()) {
            // The cursor test has to come first, as reaches_minimum reads the hit there. A hit
            // below the minimum ends the scan, whereas join_step skips it, so hits need to arrive
            // best first.
            if (only.cursor >= only.hits.size() || !reaches_minimum()) {
                exhausted_ = true;
                break;
            }
            add_records_of(only.hits[only.cursor].id);
            ++only.cursor;
            if (only.cursor >= only.hits.size())
                exhausted_ = true;
        }
    } else {
        join_step();
    }
    return browser_->has_items();
}

std::shared_ptr<Record_cursor> Search_context_impl::results(const std::shared_ptr<Geometry::Geometry>& extent)
{
    require_started();
    if (extent) {
        // A local envelope is enough because set_source copies it.
        Geometry::Envelope envelope;
        extent->query_envelope(envelope);
        cursor_->set_source(browser_, &envelope);
    } else {
        cursor_->set_source(browser_, nullptr);
    }
    // The same cursor is returned on every call, so a later results or search_near changes the
    // source of one handed out before.
    return cursor_;
}

void Search_context_impl::clear_results()
{
    require_started();
    // Hits, weights and the chosen join are kept, so the next fetch starts again from the first
    // combination.
    browser_->clear();
    exhausted_ = false;
    combinations_visited_ = 0;
    for (Component& component : components_)
        component.cursor = 0;
}

bool Search_context_impl::search_near(double x, double y, double distance, std::shared_ptr<Record_cursor>& out)
{
    require_initialized();
    if (data_->get_geometry_storage_count() < 1)
        return false;
    const auto storage = data_->get_geometry_storage(0);
    const std::vector<std::uint32_t> keys = storage->find_near(Geometry::Point(x, y), distance);
    // The keys found are geometry ids, so the records come from a relationship over exactly the
    // geometry id field. The first such relationship is used.
    const std::uint32_t table = storage->geometry_id_field();
    std::shared_ptr<Relationship> records;
    for (std::int32_t i = 0; i < data_->get_relationship_count() && !records; ++i) {
        const auto relationship = data_->get_relationship(i);
        if (relationship->field_count() == 1 && relationship->field_position(0) == table)
            records = relationship;
    }
    if (!records)
        return false;
    auto near = std::make_shared<Search_browser_simple>();
    Search_result_item item;
    for (const std::uint32_t key : keys) {
        const auto ids = records->ids(key);
        if (!ids)
            continue;
        ids->reset();
        while (ids->next(item))
            near->append(item.id);
    }
    // No envelope is passed, as find_near has already limited the geometries by distance.
    cursor_->set_source(near, nullptr);
    out = cursor_;
    return true;
}

bool Search_context_impl::component_hit(std::size_t i, std::uint32_t& dictionary_id, double& score)
{
    require_started();
    // The cursor can equal the hit count once a one-component scan has used its last hit.
    if (i >= components_.size() || components_[i].cursor >= components_[i].hits.size())
        return false;
    dictionary_id = components_[i].dictionary_id;
    score = components_[i].hits[components_[i].cursor].score;
    return true;
}

void Search_context_impl::set_weights(const double* weights, std::size_t count)
{
    require_started();
    if (count != components_.size())
        throw std::invalid_argument("Number of weights should match number of context elements");
    // Weights go by position, in the order the components were added, not by dictionary id.
    for (std::size_t i = 0; i < count; ++i)
        components_[i].weight = weights[i];
}

bool Search_context_impl::prepare()
{
    require_started();
    std::vector<std::uint32_t> dictionaries;
    // The choice rests on the components present now. Adding or removing one calls for another
    // prepare, because input_positions_ is indexed by component.
    for (const Component& component : components_)
        dictionaries.push_back(component.dictionary_id);
    Data_manager& data = *data_;

    // The counts are signed; clamping at 0 keeps a negative one from turning into a huge size_t.
    const Join_candidates relationships {
        [&data] { return static_cast<std::size_t>(std::max(data.get_relationship_count(), 0)); },
        [&data](
            std::size_t r) { return std::size_t(data.get_relationship(static_cast<std::int32_t>(r))->field_count()); },
        [&data](std::size_t r, std::size_t j) {
            return data.get_relationship(static_cast<std::int32_t>(r))->field_position(static_cast<std::uint32_t>(j));
        },
    };
    const auto chain = choose_join(relationships, dictionaries);
    if (!chain)
        return false;
    record_chain_ = data.get_relationship(static_cast<std::int32_t>(*chain));
    // The former lookup is dropped before a new one is sought, since fetch_next picks its path by
    // whether one is set.
    combination_lookup_.reset();
    input_positions_.clear();
    combination_width_ = 0;
    if (record_chain_->field_count() == 1)
        return components_.size() == 1;

    const Join_candidates combinations {
        [&data] { return static_cast<std::size_t>(std::max(data.get_l2_dictionary_count(), 0)); },
        [&data](std::size_t l) {
            return std::size_t(data.get_l2_dictionary(static_cast<std::int32_t>(l))->column_count());
        },
        [&data](std::size_t l, std::size_t j) {
            return data.get_l2_dictionary(static_cast<std::int32_t>(l))
                ->column_dictionary(static_cast<std::uint32_t>(j));
        },
    };
    const auto lookup = choose_join(combinations, dictionaries);
    if (!lookup)
        return false;
    const auto level2 = data.get_l2_dictionary(static_cast<std::int32_t>(*lookup));
    // Maps each component to the column with its dictionary. Components for dictionaries 8 and 3
    // and columns for 3, 5, 8 give positions 2 and 0; column 1 is left open.
    std::vector<std::int64_t> positions(components_.size(), -1);
    for (std::uint32_t column = 0; column < level2->column_count(); ++column)
        for (std::size_t c = 0; c < components_.size(); ++c)
            if (components_[c].dictionary_id == level2->column_dictionary(column))
                positions[c] = column;
    for (const std::int64_t position : positions) {
        // A component without a column could not limit the lookup, so the join is refused.
        if (position < 0)
            return false;
        input_positions_.push_back(static_cast<std::uint32_t>(position));
    }
    // Set only after every component has its column, so join_step can index input_positions_ by
    // component.
    combination_lookup_ = level2;
    combination_width_ = level2->column_count();
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
