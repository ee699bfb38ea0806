#pragma once

#include "geometry/operators/Operator_factory_local.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Vexa_runtimecore::Geometry {

// The one factory that exists: it makes every operator the engine has when it
// is built and never changes its table afterwards, so any number of threads
// read it without a lock.
class OperatorFactoryLocalImpl final : public Operator_factory_local
{
public:
    OperatorFactoryLocalImpl();

    bool is_operator_supported(Operator_type type) const override;
    std::shared_ptr<Operator> get_operator(Operator_type type) const override;

private:
    void add(std::shared_ptr<Operator> op);

    std::unordered_map<std::int32_t, std::shared_ptr<Operator>> operators_;
};

} // namespace Vexa_runtimecore::Geometry
