#pragma once

#include "network_analyst/index/Network_index.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/view/Edge_barrier_intervals.h"
#include "network_analyst/view/Edge_cost_adjustment_pieces.h"
#include "network_analyst/view/Network_view_records.h"
#include "network_analyst/view/Restriction_state_cache.h"
#include "network_analyst/view/Transportation_network_evaluators.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// One solve's sight of a transportation network: directed edge eids, the
// source features behind elements, attribute values and costs with the
// solve's parameter values and cost adjustments. It keeps its own index
// reader, so one thread uses it at a time; the network outlives it.
class Transportation_network_view
{
public:
    // restrictions: the restriction attributes in force.
    Transportation_network_view(std::shared_ptr<Transportation_network> network, std::int32_t u_turn_policy,
        const std::vector<std::int32_t>* restrictions = nullptr,
        const std::vector<Attribute_parameter_value>* parameters = nullptr, const Barrier_elements* barriers = nullptr,
        const Cost_adjustments* adjustments = nullptr);
    Transportation_network_view(const Transportation_network_view&) = delete;
    Transportation_network_view& operator=(const Transportation_network_view&) = delete;

    const Transportation_network& network() const noexcept { return *network_; }
    const std::shared_ptr<Transportation_network>& shared_network() const noexcept { return network_; }
    // The view's own index reader, for its evaluators.
    Network_index& index() noexcept { return index_; }
    // The edge weight marking hyperedges.
    std::int32_t hyperedge_weight() const noexcept { return system_weight_ + 5; }
    Transportation_network_evaluators& evaluators() noexcept { return *evaluators_; }

    std::int32_t junction_count() const noexcept { return junction_count_; }
    std::int32_t edge_eid_count() const noexcept { return edge_eid_count_; }
    std::int32_t turn_count() const noexcept { return turn_count_; }
    std::int32_t source_count() const noexcept { return source_count_; }
    std::int32_t attribute_count() const noexcept { return static_cast<std::int32_t>(attributes_.size()); }
    std::int32_t get_attribute_usage_type(std::int32_t attribute) const;
    std::int32_t get_attribute_data_type(std::int32_t attribute) const;
    std::int32_t u_turn_policy() const noexcept { return u_turn_policy_; }
    // Below 0 prohibits, 1 has no effect, any other value penalises.
    double get_restriction_attribute_penalty_factor(std::int32_t attribute) const;

    // Source features and the geometry of edges.
    std::vector<Edge_position> get_edges_for_source_object(
        const Source_object_position& position, bool with_hyperedges);
    std::vector<Edge_range> get_edges_for_source_object(const Source_object_range& range);
    std::int64_t get_junction_for_source_object(const Source_object& object);
    Source_object get_source_object_for_edge(std::int64_t eid);
    Source_object get_source_object_for_junction(std::int64_t eid);
    Source_object get_source_object_for_turn(std::int64_t eid);
    Source_object_position get_source_object_position_for_edge(const Edge_position& position);
    Source_object_range get_source_object_range_for_edge(const Edge_range& range);
    std::pair<std::int64_t, std::int64_t> get_from_to_junctions(std::int64_t eid);
    std::pair<double, double> get_from_to_azimuths(std::int64_t eid);
    // True along the digitized direction (odd eids).
    bool get_edge_direction(std::int64_t eid) const;
    std::int64_t get_edge_in_other_direction(std::int64_t eid) const;
    // 0 in no turn, 1 in turns, 2 also inside multi-edge turns.
    std::int32_t get_turn_participation_type(std::int64_t eid);

    // Attribute values and costs; costs need a cost attribute.
    Attribute_value get_attribute_value(std::int32_t element_type, std::int64_t eid, std::int32_t attribute);
    double get_junction_cost(std::int64_t eid, std::int32_t attribute);
    double get_edge_cost(std::int64_t eid, std::int32_t attribute);
    double get_edge_cost(const Edge_range& range, std::int32_t attribute);
    double get_turn_cost(std::int64_t eid, std::int32_t attribute);
    // The time (milliseconds) and its direction go to the evaluators; stored
    // values do not depend on them.
    double get_junction_cost_at_time(
        std::int64_t eid, std::int32_t attribute, std::int64_t time, std::int32_t time_direction);
    double get_edge_cost_at_time(
        std::int64_t eid, std::int32_t attribute, std::int64_t time, std::int32_t time_direction);
    double get_edge_cost_at_time(
        const Edge_range& range, std::int32_t attribute, std::int64_t time, std::int32_t time_direction);
    double get_turn_cost_at_time(
        std::int64_t eid, std::int32_t attribute, std::int64_t time, std::int32_t time_direction);
    bool are_attribute_values_time_aware(std::int32_t attribute) const;
    // The local time at an edge eid: unchanged without a time-zone
    // attribute, else in the zone its along value names.
    std::int64_t convert_utc_time_to_local_time(std::int64_t edge_eid, std::int64_t time);
    // The same at a junction or an edge eid, and back to UTC.
    std::int64_t convert_utc_time_to_local_time(std::int32_t element_type, std::int64_t eid, std::int64_t time);
    std::int64_t convert_local_time_to_utc_time(std::int32_t element_type, std::int64_t eid, std::int64_t time);

    // Records the adjustment for every later cost of the edge eid.
    void adjust_cost_for_edge_range(const Edge_range& range, const Cost_adjustment& adjustment);

    // Traversability under the restrictions in force and the barriers.
    // -1 when the junction cannot be passed, else its penalty factor.
    double junction_is_traversable(std::int64_t junction);
    Traversable_edge_range get_traversable_edge_range(const Edge_position& position);
    // The edges a search can take from (forward) or into (backward) the
    // junction, reached over from_edge (-1 none), with a multi-edge turn
    // pending since turn_context (-1 none), up to a hierarchy level.
    void query_traversable_adjacencies(std::int64_t junction, std::int64_t from_edge, std::int64_t turn_context,
        bool forward, std::int32_t max_level, std::vector<Traversable_adjacency>& adjacencies);
    // Whether the junction of the last adjacency query has turns: only then
    // does what its adjacencies cost, and which are taken beyond the group
    // the U-turn policy removes, depend on the edge arrived over.
    bool junction_has_turns() const noexcept { return index_.junction_has_turn_records(); }
    // The number of places (adjacency records) of that junction's list, and
    // those of the first 31 that no arriving edge takes: their edge is
    // prohibited, blocked at the junction or above the level limit. Bit i
    // stands for place i (Traversable_adjacency::record).
    std::int32_t place_count() const noexcept { return index_.record_count(); }
    std::uint32_t closed_places() const noexcept { return closed_places_; }
    void add_barrier_for_edge_range(const Edge_range& range);

private:
    struct Attribute
    {
        std::int32_t usage_type;
        std::int32_t data_type;
        std::map<std::string, Attribute_value> parameter_values;
        std::string restriction_usage_parameter;
        double restriction_penalty_factor = -1;
        // Junction eid to {added, scale}.
        std::unordered_map<std::int64_t, std::pair<double, double>> junction_adjustments;
        std::unordered_map<std::int64_t, Edge_cost_adjustment_pieces> edge_adjustments;
    };

    // Restriction attribute lists by element type: junctions, edges, turns.
    using Restriction_lists = std::array<std::vector<std::int32_t>, 3>;

    void classify_restrictions(const std::vector<std::int32_t>& restrictions);
    void add_barriers(const Barrier_elements& barriers);
    bool restriction_holds(std::int32_t element_type, std::int64_t eid, std::int32_t attribute);
    bool any_restriction_holds(
        std::int32_t element_type, std::int64_t eid, const std::vector<std::int32_t>& attributes);
    double penalty_factor(std::int32_t element_type, std::int64_t eid);
    // The same two answers through the restriction state caches; the learn
    // functions ask the restrictions and keep the answer. The inline ones
    // are defined beside the adjacency query, their only caller's file:
    // every adjacency takes them.
    [[gnu::always_inline]] inline bool remaining_prohibition_holds(std::int32_t element_type, std::int64_t eid);
    [[gnu::always_inline]] inline double cached_penalty_factor(std::int32_t element_type, std::int64_t eid);
    [[gnu::noinline]] bool learn_remaining_prohibition(std::int32_t element_type, std::int64_t eid);
    [[gnu::noinline]] std::uint8_t learn_penalties(std::int32_t element_type, std::int64_t eid);
    // Forgets the cached states when evaluator parameters changed since.
    void refresh_restriction_states();
    [[gnu::always_inline]] inline bool is_junction_open(std::int64_t junction);
    [[gnu::always_inline]] inline Traversable_edge_range get_traversable_edge_range_unchecked(
        std::int64_t eid, double position);

    void apply_parameter_value(const Attribute_parameter_value& parameter);
    void apply_junction_cost_adjustment(const Junction_cost_adjustment& adjustment);

    void check_junction_eid(std::int64_t eid, const char* operation) const;
    void check_edge_eid(std::int64_t eid, const char* operation) const;
    void check_turn_eid(std::int64_t eid, const char* operation) const;
    void check_element_eid(std::int32_t element_type, std::int64_t eid, const char* operation) const;
    void check_edge_position(const Edge_position& position, const char* operation) const;
    void check_edge_range(const Edge_range& range, const char* operation) const;
    void check_source_object(std::int32_t source_index, std::int64_t object_id, const char* operation) const;
    void check_attribute_index(std::int32_t attribute, const char* operation) const;
    // The time-zone list index of a junction or an edge eid; 0 without a
    // time-zone attribute.
    std::int32_t time_zone_of_element(std::int32_t element_type, std::int64_t eid, const char* operation);
    void check_cost_attribute(std::int32_t attribute, const char* operation) const;

    // The feature's pieces with hyperedges, and the one of an edge number.
    const Network_index::Edge_info& piece_of_edge(std::int64_t eid, const char* operation);
    // A moment and its direction, for the evaluators; null asks for the
    // value without time.
    struct Moment
    {
        std::int64_t time;
        std::int32_t direction;
    };
    Transportation_network_evaluator* evaluator_for(
        std::int32_t element_type, std::int64_t eid, std::int32_t attribute);
    double evaluated_cost(Transportation_network_evaluator& evaluator, std::int64_t eid, const Moment* moment);
    double junction_cost(std::int64_t eid, std::int32_t attribute, const Moment* moment);
    double edge_range_cost(const Edge_range& range, std::int32_t attribute, const Moment* moment);
    double turn_cost(std::int64_t eid, std::int32_t attribute, const Moment* moment);

    std::shared_ptr<Transportation_network> network_;
    Network_index index_;
    std::int32_t source_count_;
    std::int32_t junction_count_;
    std::int32_t edge_eid_count_;
    std::int32_t turn_count_;
    std::vector<Attribute> attributes_;
    std::unique_ptr<Transportation_network_evaluators> evaluators_;
    // 2A: from-azimuth 2A + 2, to-azimuth 2A + 3, one of several edges of
    // its feature 2A + 4, in turns 2A + 6, inside multi-edge turns 2A + 7.
    std::int32_t system_weight_;
    std::int32_t time_zone_weight_ = -1;
    std::int32_t u_turn_policy_;
    std::vector<Network_index::Edge_info> pieces_;
    std::vector<std::int32_t> restrictions_;
    Restriction_lists prohibiting_;
    Restriction_lists penalising_;
    // The prohibiting restrictions the index does not hold as bits.
    Restriction_lists remaining_prohibiting_;
    std::array<Restriction_state_cache, 3> restriction_states_;
    // By element type and penalty mask of the caches: the product of the
    // factors of the penalising restrictions that hold, in list order.
    std::array<std::array<double, Restriction_state_cache::penalty_mask + 1>, 3> penalty_products_ {};
    std::uint64_t seen_parameter_changes_ = 0;
    std::unordered_set<std::int64_t> junction_barriers_;
    std::uint32_t closed_places_ = 0;
    std::unordered_map<std::int64_t, Edge_barrier_intervals> edge_barriers_;
};

} // namespace Vexa_runtimecore::Geodatabase
