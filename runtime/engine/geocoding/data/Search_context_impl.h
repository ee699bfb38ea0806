#pragma once

#include "geocoding/search/Search_context.h"
#include "geocoding/search/Search_result_item.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Data_manager;
class Dictionary_l2;
class Record_cursor_impl;
class Relationship;
class Search_browser_simple;

// A search over the locator data: one component per dictionary, joined
// through the relationship that covers the components (one input: the hits'
// keys directly; several: the keys of a level-2 dictionary's combinations).
// Combinations are visited like an odometer, the first component turning
// fastest, and those whose weighted score sum stays below the minimum are
// skipped.
class Search_context_impl : public Search_context
{
public:
    // Combinations one search may visit, joined or skipped, before it counts
    // as exhausted: far above what the hits of a real address make, and a
    // bound on the time a pathological input holds the locator.
    static constexpr std::uint64_t combination_budget = 1u << 18;

    void initialize(std::shared_ptr<Data_manager> data);

    void start() override;
    void add_hits(const std::shared_ptr<Search_browser>& hits, std::uint32_t dictionary_id) override;
    void undo_add() override;
    bool has_results() override;
    bool fetch_next() override;
    std::shared_ptr<Record_cursor> results(const std::shared_ptr<Geometry::Geometry>& extent) override;
    void clear_results() override;
    bool search_near(double x, double y, double distance, std::shared_ptr<Record_cursor>& out) override;
    bool component_hit(std::size_t i, std::uint32_t& dictionary_id, double& score) override;
    // std::invalid_argument "Number of weights should match number of context elements".
    void set_weights(const double* weights, std::size_t count) override;
    std::size_t size() override { return components_.size(); }
    void set_minimum_score(double score) override { minimum_score_ = score; }
    bool prepare() override;

    bool exhausted() const { return exhausted_; }
    double minimum_score() const { return minimum_score_; }

private:
    struct Component
    {
        std::uint32_t dictionary_id = 0;
        double weight = 0.0;
        std::vector<Search_result_item> hits;
        std::size_t cursor = 0;
    };
    struct Undo_entry
    {
        std::uint32_t dictionary_id = 0;
        std::int64_t previous_count = -1; // -1: the add made the component
    };

    void require_initialized() const;
    void require_started() const;
    bool reaches_minimum() const;
    void join_step();
    // Moves to the next combination; false (and exhausted) past the last.
    bool advance();
    void add_records_of(std::uint32_t key);

    std::shared_ptr<Data_manager> data_;
    std::shared_ptr<Record_cursor_impl> cursor_;
    double minimum_score_ = -1.0;
    bool initialized_ = false;
    std::shared_ptr<Search_browser_simple> browser_;
    std::vector<Component> components_;
    std::deque<Undo_entry> undo_log_;
    std::shared_ptr<Relationship> record_chain_;
    std::vector<std::uint32_t> input_positions_;
    std::shared_ptr<Dictionary_l2> combination_lookup_;
    std::size_t combination_width_ = 0;
    bool exhausted_ = false;
    std::uint64_t combinations_visited_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
