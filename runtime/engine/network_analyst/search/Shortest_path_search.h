#pragma once

#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/records/Route_attribute_lists.h"
#include "network_analyst/records/Route_stop.h"
#include "network_analyst/search/Junction_marks.h"
#include "network_analyst/search/Label_store.h"
#include "network_analyst/traversal/Traversal_result.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The least-cost path between two located stops over a network view: a
// label-setting search over directed edges, from both stops at once when
// costs are static and from the stop whose time is known when they depend
// on the time of day, optionally kept on the main roads by the hierarchy.
// Heap order, stopping and the best path use penalised keys; the path
// reports plain costs. On success the path becomes the elements of a
// traversal result. One thread at a time; the view is only read.
class Shortest_path_search
{
public:
    // junctions: where the time side may leave the main roads of a
    // hierarchical search (those near barriers); kept for every search.
    Shortest_path_search(
        Geodatabase::Transportation_network_view& view, const std::unordered_set<std::int64_t>& hierarchy_junctions);
    Shortest_path_search(const Shortest_path_search&) = delete;
    Shortest_path_search& operator=(const Shortest_path_search&) = delete;

    // forward: first is the origin and the lists' clock a departure time;
    // otherwise first is the destination and the clock an arrival time.
    // False when no path exists or the search was cancelled; true once the
    // path's elements are in the result. Code 20 joins the messages when
    // the path traverses avoided restrictions.
    bool find_path(const Route_stop& first, const Route_stop& second, Route_attribute_lists& lists,
        Traversal_result& result, std::vector<Network_analyst_exception::Problem>& messages, bool forward);

    // A flag another thread sets to stop the solve; read before every label
    // the search takes. Null (the default) never cancels.
    void set_cancel_flag(const std::atomic<bool>* cancel) noexcept { cancel_ = cancel; }
    // The last find_path stopped because the flag was set.
    bool cancelled() const noexcept { return cancelled_; }

    // The labels the last find_path held in both directions, for its
    // memory figures.
    std::size_t label_count() const noexcept { return stores_[0].size() + stores_[1].size(); }
    std::size_t label_bytes() const noexcept { return stores_[0].bytes() + stores_[1].bytes(); }
    // The bytes of the marks of junctions priced.
    std::size_t junction_mark_bytes() const noexcept { return priced_[0].bytes() + priced_[1].bytes(); }

private:
    enum Direction : int { forward_direction = 0, backward_direction = 1 };

    // The cost attribute's costs, at the time the path so far reaches when
    // timed.
    struct Costing
    {
        bool timed;
        double before;
    };

    bool initialize(
        const Route_stop& first, const Route_stop& second, const Route_attribute_lists& lists, bool forward);
    bool seed_location(const Route_stop& location, int d);
    void seed_junction(std::int64_t junction, int d, bool timed);
    void seed_edge_entry(const Geodatabase::Edge_position& entry, int d, bool timed);
    bool should_stop(const Search_label& label) const;
    void update_level_cap(const Search_label& label);
    void expand(const Search_label& label);
    bool meet_at_location(const Search_label& label, const Geodatabase::Edge_range& range, int d);
    void record_best(const Search_label& label, int d);
    void build_traversal(const Route_attribute_lists& lists, Traversal_result& result,
        std::vector<Network_analyst_exception::Problem>& messages);
    std::vector<std::string> violated_restrictions(std::int32_t element_type, std::int64_t eid,
        const Route_attribute_lists& lists, std::set<std::int32_t>& traversed);

    bool timed_in(int d) const noexcept { return time_dependent_ && d == time_side_; }
    // The location of side d as a position on the directed edge.
    double position_on(std::int64_t edge, int d) const;
    std::int64_t time_after(double cost) const;
    double junction_cost(std::int64_t junction, Costing costing);
    double edge_cost(const Geodatabase::Edge_range& range, Costing costing);
    double turn_cost(std::int64_t turn, Costing costing);

    Geodatabase::Transportation_network_view* view_;
    std::vector<Geodatabase::Traversable_adjacency> adjacencies_;
    // A meeting is tested while expand walks adjacencies_.
    std::vector<Geodatabase::Traversable_adjacency> meeting_adjacencies_;
    int current_ = forward_direction;
    int time_side_ = forward_direction;
    int other_side_ = backward_direction;
    std::int32_t cost_attribute_ = -1;
    bool time_dependent_ = false;
    bool backward_times_ = false;
    std::int64_t start_time_ = 0;
    double seconds_per_unit_ = -1;
    double best_cost_ = 0;
    double best_key_ = 0;
    std::array<Search_label, 2> best_;
    std::array<Label_store, 2> stores_;
    std::array<Junction_marks, 2> priced_;
    std::unordered_set<std::int64_t> hierarchy_junctions_;
    // The junction or directed edges a side's location seeded (at most
    // two), looked up for every label a search accepts.
    struct Start_elements
    {
        std::vector<std::int64_t> eids;
        void clear() noexcept { eids.clear(); }
        bool empty() const noexcept { return eids.empty(); }
        bool count(std::int64_t eid) const noexcept { return std::find(eids.begin(), eids.end(), eid) != eids.end(); }
        void insert(std::int64_t eid)
        {
            if (!count(eid))
                eids.push_back(eid);
        }
    };
    std::array<Start_elements, 2> start_elements_;
    std::array<bool, 2> location_is_junction_ { false, false };
    std::array<double, 2> location_position_ { 0, 0 };
    // The origin stands at an edge's end: every path from it paid its
    // junction's cost once in the search (the seed's, or on arriving there
    // from the other side), which its traversal does not report.
    bool departs_free_ = false;
    bool use_hierarchy_ = true;
    std::int32_t top_level_ = INT_MAX;
    std::array<std::int32_t, 2> level_cap_ { INT_MAX, INT_MAX };
    static constexpr std::int32_t transition_threshold = 16;
    static constexpr std::int32_t examined_threshold = 2000;
    std::array<std::int32_t, 2> transitions_ { 0, 0 };
    std::array<std::int32_t, 2> examined_ { 0, 0 };
    std::unordered_set<std::int64_t> given_junctions_;
    const std::atomic<bool>* cancel_ = nullptr;
    bool cancelled_ = false;
};

} // namespace Vexa_runtimecore::Network_analyst
