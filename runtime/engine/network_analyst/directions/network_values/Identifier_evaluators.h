#pragma once

#include "network_analyst/directions/evaluation/Traversal_result_access_evaluator.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// SID: the network source of element i's edge, of the edges met after it
// and of its junction.
class Sid_evaluator : public Traversal_result_access_evaluator
{
public:
    Sid_evaluator();
    void integer_value(std::int32_t i, std::int32_t& out) override;
    void adjacent_integer_value(std::int32_t i, std::int32_t j, std::int32_t& out) override;
    void integer_after(std::int32_t i, std::int32_t& out) override;
};

// OID: the source feature's object id of element i's edge, of the edges met
// after it and of its junction.
class Oid_evaluator : public Traversal_result_access_evaluator
{
public:
    Oid_evaluator();
    void int64_value(std::int32_t i, std::int64_t& out) override;
    void adjacent_int64_value(std::int32_t i, std::int32_t j, std::int64_t& out) override;
    // Not part of the read interface: only those holding an OID evaluator
    // reach it.
    void junction_int64_value(std::int32_t i, std::int64_t& out);
};

} // namespace Vexa_runtimecore::Network_analyst
