#pragma once

#include "network_analyst/records/Route_stop.h"
#include "network_analyst/search/Junction_marks.h"
#include "network_analyst/search/Label_store.h"
#include "network_analyst/sequencing/Cost_matrix_settings.h"
#include "network_analyst/sequencing/Matrix.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The least costs from every origin stop to every destination stop over a
// network view: one label-setting search per origin that answers all
// destinations at once and stops when nothing cheaper can still arrive.
// With the hierarchy, backward searches from the destinations first leave
// buckets where they climb to the main roads, so that the forward searches,
// kept on the main roads, meet them there. Cells without a path keep their
// value. One thread at a time; the view is only read.
class Cost_matrix_calculator
{
public:
    // cancel: set by another thread to stop before the next single search;
    // null never cancels.
    Cost_matrix_calculator(Geodatabase::Transportation_network_view& view, const std::atomic<bool>* cancel);
    Cost_matrix_calculator(const Cost_matrix_calculator&) = delete;
    Cost_matrix_calculator& operator=(const Cost_matrix_calculator&) = delete;

    // Cell (r, c) becomes the plain cost of the least penalised path from
    // origin r to destination c. hierarchy_junctions: where a hierarchical
    // search may leave the main roads (those near barriers).
    void compute(const std::vector<Route_stop>& origins, const std::vector<Route_stop>& destinations,
        const Cost_matrix_settings& settings, const std::unordered_set<std::int64_t>& hierarchy_junctions,
        Matrix<double>& matrix);

private:
    enum Phase : int { forward_phase, backward_phase };

    // From the end of an edge (after its end junction) to a destination.
    struct Bucket_entry
    {
        std::int32_t destination;
        double cost;
        double key;
    };

    void check_cancel() const;
    void run_backward(const std::vector<Route_stop>& destinations);
    void run_forward(std::int32_t origin, const Route_stop& stop, Matrix<double>& matrix);
    // True when the location has a traversable direction; labels only when
    // asked. destination: its index in the backward phase, else -1.
    bool seed(const Route_stop& stop, std::int32_t destination, bool labels);
    bool seed_edge(const Geodatabase::Edge_position& entry, std::int32_t destination, bool labels);
    // Unless paid is false, the junction's cost is the label's.
    bool seed_junction(std::int64_t junction, std::int32_t destination, bool labels, bool paid = true);
    void expand(const Search_label& label);
    // True when a backward label should leave a bucket; lowers the level cap
    // after enough transitions.
    bool level_rule(const Search_label& label);
    void add_bucket(const Search_label& label, std::int32_t destination);
    void scan(const Search_label& label, Matrix<double>& matrix);
    void scan_edge_targets(const Search_label& label, Matrix<double>& matrix);
    void offer_cell(std::int32_t destination, double key, double cost, Matrix<double>& matrix);
    void fix_bound(const Matrix<double>& matrix);

    bool timed() const noexcept { return time_dependent_ && phase_ == forward_phase; }
    std::int64_t time_after(double cost) const;
    double junction_cost(std::int64_t junction, double before);
    double edge_cost(const Geodatabase::Edge_range& range, double before);
    double turn_cost(std::int64_t turn, double before);

    Geodatabase::Transportation_network_view* view_;
    const std::atomic<bool>* cancel_;
    Phase phase_ = forward_phase;
    std::int32_t cost_attribute_ = -1;
    bool time_dependent_ = false;
    std::int64_t start_time_ = 0;
    double seconds_per_cost_unit_ = -1;
    Label_store labels_;
    Junction_marks priced_;
    std::vector<Geodatabase::Traversable_adjacency> adjacencies_;
    std::vector<Geodatabase::Traversable_adjacency> turn_adjacencies_;
    double bound_;
    std::int32_t reachable_destinations_ = -1;
    std::int32_t remaining_destinations_ = -1;
    std::int32_t current_origin_ = -1;
    double origin_position_ = 0;
    // Along the digitized direction, by destination.
    std::vector<double> destination_positions_;
    std::vector<double> best_keys_;
    std::unordered_set<std::int64_t> hierarchy_junctions_;
    std::unordered_multimap<std::int64_t, std::int32_t> junction_targets_;
    std::unordered_multimap<std::int64_t, std::int32_t> edge_targets_;
    std::unordered_multimap<std::int64_t, Bucket_entry> buckets_;
    bool use_hierarchy_ = true;
    std::int32_t top_level_ = INT_MAX;
    std::int32_t level_cap_ = INT_MAX;
    static constexpr std::int32_t transition_threshold = 16;
    static constexpr std::int32_t examined_threshold = 2000;
    std::int32_t transitions_ = 0;
    std::int32_t examined_ = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
