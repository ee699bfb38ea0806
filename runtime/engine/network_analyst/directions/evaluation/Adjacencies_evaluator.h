#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// ADJACENCIES: the ways on at the junction after element i. Edges met from
// the element's own edge are continuations, those met from the next
// element's edge entries; the reverse of the own edge is never a
// continuation, the reverse of the next edge never an entry, and each
// direction of a source feature counts once. An edge or its turn closed by
// one of the settings' restrictions is restricted.
class Adjacencies_evaluator : public Traversal_result_access_evaluator
{
public:
    Adjacencies_evaluator();

    void prime(const Evaluation_context& context) override;
    // The indexes of the continuations, ascending.
    void integer_list_value(std::int32_t i, Integers& out) override;
    // The number of continuations.
    void integer_value(std::int32_t i, std::int32_t& out) override;

    // The lists of element i, computed once per change of element.
    struct Lists
    {
        Integers entries_open;
        Integers entries_restricted;
        Integers continuations_open;
        Integers continuations_restricted;
    };
    const Lists& lists(std::int32_t i);

private:
    void compute(std::int32_t i);
    // A runtime error "Invalid restriction attribute index." for a
    // restriction value that is not a boolean.
    bool is_restricted(std::int64_t edge_eid, std::int64_t turn_eid) const;

    std::vector<std::int32_t> restrictions_;
    Lists lists_;
    std::int32_t element_ = -1;
};

} // namespace Vexa_runtimecore::Network_analyst
