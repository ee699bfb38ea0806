/*
 * Keeps a style's evaluators in one list and brings them, with the helpers they share, to the
 * start of a new leg. Evaluators are registered first, either into a fixed slot found by name or
 * at the end of the list, and prime is then called once per leg. It packs the leg's data into one
 * context and hands it on in an order that lets later pieces read from earlier ones.
 */
#include "network_analyst/directions/network_values/Evaluators_manager.h"

#include "network_analyst/records/Route_settings.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

// owned_ and evaluators_ run in parallel, one holding the objects and the other the plain pointers
// handed out. A fixed slot nobody has filled is null in both.
Evaluators_manager::Evaluators_manager()
    : owned_(fixed_names.size())
    , evaluators_(fixed_names.size(), nullptr)
{ }

Evaluators_manager::~Evaluators_manager() = default;

// The position in fixed_names is the slot, so LENGTH gives 5 and a name not in the list gives -1.
std::int32_t Evaluators_manager::fixed_slot(std::string_view name)
{
    const auto found = std::find(fixed_names.begin(), fixed_names.end(), name);
    return found == fixed_names.end() ? -1 : static_cast<std::int32_t>(found - fixed_names.begin());
}

void Evaluators_manager::add_observer(std::unique_ptr<Evaluator_observer> evaluator)
{
    // Taken before the move, which leaves the unique_ptr null.
    Recognition_data::Evaluator_base* base = evaluator.get();
    const std::int32_t slot = fixed_slot(evaluator->name());
    if (slot < 0) {
        owned_.push_back(std::move(evaluator));
        evaluators_.push_back(base);
        return;
    }
    // This destroys the former occupant, so references that add returned for it dangle; the plain
    // pointer is replaced right after to keep the lists in step.
    owned_[static_cast<std::size_t>(slot)] = std::move(evaluator);
    evaluators_[static_cast<std::size_t>(slot)] = base;
}

const std::vector<std::string>& Evaluators_manager::name_fields() const
{
    static const std::vector<std::string> none;
    return name_generator_ ? name_generator_->name_fields() : none;
}

void Evaluators_manager::set_fix_unnamed(std::unique_ptr<Fix_unnamed_plugin> plugin, Leg_observer& length_observer)
{
    // The length observer is kept by address and not owned, so it has to stay alive for as long as
    // prime is called.
    fix_unnamed_ = std::move(plugin);
    fix_unnamed_length_ = &length_observer;
}

void Evaluators_manager::set_name_generator(std::unique_ptr<Directions_name_generator> generator)
{
    name_generator_ = std::move(generator);
}

void Evaluators_manager::set_signpost_cache(std::shared_ptr<Signpost_cache> cache)
{
    signpost_cache_ = std::move(cache);
}

void Evaluators_manager::set_azimuth_calculator(std::unique_ptr<Azimuth_calculator> calculator)
{
    azimuth_calculator_ = std::move(calculator);
}

void Evaluators_manager::prime(Traversal_result& traversal, const Route_settings& settings, std::int32_t from_stop,
    std::int32_t to_stop, std::vector<std::int32_t> stop_sequence, bool not_first_leg, double leg_start_value,
    double incoming_heading)
{
    Evaluation_context context;
    context.traversal = &traversal;
    context.settings = &settings;
    context.from_stop = from_stop;
    context.to_stop = to_stop;
    context.stop_sequence = std::move(stop_sequence);
    context.not_first_leg = not_first_leg;
    context.leg_start_value = leg_start_value;
    context.incoming_heading = incoming_heading;

    if (fix_unnamed_ && fix_unnamed_length_)
        fix_unnamed_length_->prime(context);
    if (name_generator_)
        name_generator_->prime(context);
    if (signpost_cache_)
        signpost_cache_->set_traversal(traversal);
    if (azimuth_calculator_)
        azimuth_calculator_->prepare(traversal);
    // The observers come after the shared pieces, which by now hold this leg's data. Unfilled
    // fixed slots are skipped.
    for (const std::unique_ptr<Evaluator_observer>& observer : owned_)
        if (observer)
            observer->prime(context);
    restriction_names_ = settings.restriction_attribute_names;
}

} // namespace Vexa_runtimecore::Network_analyst
