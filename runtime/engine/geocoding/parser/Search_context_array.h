#pragma once

#include "geocoding/search/Search_context.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Vexa_runtimecore::Geocoding {

class Data_manager;
class Delayed_search_context;
class Parser_results_array;

// The named searches of one request. Each is a delayed context over a
// search of the locator data with its own result list, kept while the
// grammar walk holds it open. Operations on the table reach every search.
class Search_context_array : public Search_context
{
public:
    struct Search_record
    {
        std::string name;
        std::shared_ptr<Delayed_search_context> context;
        std::shared_ptr<Parser_results_array> results;
        std::int32_t use_count = 0;
    };

    explicit Search_context_array(std::shared_ptr<Data_manager> data)
        : data_(std::move(data))
    { }

    // The search of that name, made and started on first use; each call adds one use.
    Search_record& open(const std::string& name, bool rank_ascending);
    // Takes back one use; the search goes when none is left.
    void close(const std::string& name);
    // Null for a name the table does not hold.
    Search_record* find(const std::string& name);
    std::size_t search_count() const { return searches_.size(); }

    void start() override;
    void add_hits(const std::shared_ptr<Search_browser>& hits, std::uint32_t dictionary_id) override;
    void undo_add() override;
    bool has_results() override { return true; }
    bool fetch_next() override;
    std::shared_ptr<Record_cursor> results(const std::shared_ptr<Geometry::Geometry>&) override { return {}; }
    // Also empties every search's result list.
    void clear_results() override;
    bool search_near(double, double, double, std::shared_ptr<Record_cursor>&) override { return false; }
    bool component_hit(std::size_t, std::uint32_t&, double&) override { return false; }
    void set_weights(const double*, std::size_t) override { }
    std::size_t size() override { return 0; }
    void set_minimum_score(double) override { }
    bool prepare() override { return false; }

private:
    std::unordered_map<std::string, Search_record> searches_;
    std::shared_ptr<Data_manager> data_;
};

} // namespace Vexa_runtimecore::Geocoding
