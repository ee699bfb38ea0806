/*
 * Answers sign questions about a route element from one cache shared by all the evaluators here.
 * Each getter passes the element index straight to the cache and copies the result into the
 * caller's out parameter, so callers hold no pointer into the cache. Without a signpost the texts
 * and lists come back empty.
 */
#include "network_analyst/directions/network_values/Signpost_evaluators.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Signpost_evaluator_base::Signpost_evaluator_base(std::string name, std::shared_ptr<Signpost_cache> cache)
    : Evaluator_observer(std::move(name), 0)
    , cache_(std::move(cache))
{ }

Signpost_evaluator::Signpost_evaluator(std::shared_ptr<Signpost_cache> cache)
    : Signpost_evaluator_base("SIGN_ID", std::move(cache))
{ }

void Signpost_evaluator::integer_value(std::int32_t i, std::int32_t& out)
{
    // The cache's 64-bit identifier is narrowed to the interface's 32 bits; -1 comes through the
    // cast unchanged.
    out = static_cast<std::int32_t>(cache().signpost_id(i));
}

Signpost_exit_evaluator::Signpost_exit_evaluator(std::shared_ptr<Signpost_cache> cache)
    : Signpost_evaluator_base("EXIT_NAME", std::move(cache))
{ }

void Signpost_exit_evaluator::string_value(std::int32_t i, std::string& out)
{
    const Signpost_cache::Texts* texts = cache().signpost_texts(i);
    out = texts ? texts->exit_name : std::string();
}

Branch_evaluator::Branch_evaluator(std::shared_ptr<Signpost_cache> cache)
    : Signpost_evaluator_base("BRANCH", std::move(cache))
{ }

void Branch_evaluator::string_list_value(std::int32_t i, Texts& out)
{
    const Signpost_cache::Texts* texts = cache().signpost_texts(i);
    // Unqualified Texts is the list type of the out parameter; the struct of the same name belongs
    // to the cache and needs its qualifier.
    out = texts ? texts->branches : Texts {};
}

Destination_evaluator::Destination_evaluator(std::shared_ptr<Signpost_cache> cache)
    : Signpost_evaluator_base("DESTINATION", std::move(cache))
{ }

void Destination_evaluator::string_list_value(std::int32_t i, Texts& out)
{
    const Signpost_cache::Texts* texts = cache().signpost_texts(i);
    out = texts ? texts->destinations : Texts {};
}

} // namespace Vexa_runtimecore::Network_analyst
