#pragma once

#include "network_analyst/directions/evaluation/Evaluator_observer.h"
#include "network_analyst/directions/network_values/Signpost_cache.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The signpost evaluators share one cache, which the evaluators manager
// opens and hands every leg's traversal.
class Signpost_evaluator_base : public Evaluator_observer
{
public:
    Signpost_evaluator_base(std::string name, std::shared_ptr<Signpost_cache> cache);

protected:
    Signpost_cache& cache() const noexcept { return *cache_; }

private:
    std::shared_ptr<Signpost_cache> cache_;
};

// SIGN_ID: the signpost at element i as the interface's int32; -1 when none.
class Signpost_evaluator : public Signpost_evaluator_base
{
public:
    explicit Signpost_evaluator(std::shared_ptr<Signpost_cache> cache);
    void integer_value(std::int32_t i, std::int32_t& out) override;
};

// EXIT_NAME: the exit name of element i's signpost, empty when none.
class Signpost_exit_evaluator : public Signpost_evaluator_base
{
public:
    explicit Signpost_exit_evaluator(std::shared_ptr<Signpost_cache> cache);
    void string_value(std::int32_t i, std::string& out) override;
};

// BRANCH: the branch texts of element i's signpost.
class Branch_evaluator : public Signpost_evaluator_base
{
public:
    explicit Branch_evaluator(std::shared_ptr<Signpost_cache> cache);
    void string_list_value(std::int32_t i, Texts& out) override;
};

// DESTINATION: the destination texts of element i's signpost.
class Destination_evaluator : public Signpost_evaluator_base
{
public:
    explicit Destination_evaluator(std::shared_ptr<Signpost_cache> cache);
    void string_list_value(std::int32_t i, Texts& out) override;
};

} // namespace Vexa_runtimecore::Network_analyst
