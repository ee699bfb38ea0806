#pragma once

#include "network_analyst/directions/evaluation/Azimuth_calculator.h"
#include "network_analyst/directions/evaluation/Evaluator_observer.h"
#include "network_analyst/directions/network_values/Directions_name_generator.h"
#include "network_analyst/directions/network_values/Fix_unnamed_plugin.h"
#include "network_analyst/directions/network_values/Signpost_cache.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

class Traversal_result;
struct Route_settings;

// Owns the evaluators of one style and network and the pieces they share,
// and primes them all at the start of every leg. The first 14 list entries
// are fixed slots, one per name below; the rest follow in registration
// order. One thread at a time.
class Evaluators_manager
{
public:
    using Observer_base = Leg_observer;
    static constexpr std::array<std::string_view, 14> fixed_names { "RECORDS_COUNT", "STOPS", "STOP_NAME", "STOP_TYPE",
        "STOP_SIDE", "LENGTH", "TIME", "SID", "OID", "EID", "POSITION_DIFFERENCE", "CUMULATIVE_LENGTH", "SHAPE",
        "ROADGROUP" };

    Evaluators_manager();
    Evaluators_manager(const Evaluators_manager&) = delete;
    Evaluators_manager& operator=(const Evaluators_manager&) = delete;
    ~Evaluators_manager();

    // The slot of a fixed name, -1 for any other.
    static std::int32_t fixed_slot(std::string_view name);

    // An evaluator of a fixed name replaces (and destroys) the occupant of
    // its slot; any other is appended. The manager keeps it.
    template <class Evaluator>
    Evaluator& add(std::unique_ptr<Evaluator> evaluator)
    {
        Evaluator& added = *evaluator;
        add_observer(std::move(evaluator));
        return added;
    }

    const Recognition_data::Evaluator_list& evaluators() const noexcept { return evaluators_; }
    const std::vector<std::string>& restriction_names() const noexcept { return restriction_names_; }
    // Empty before the generator is set.
    const std::vector<std::string>& name_fields() const;
    Directions_name_generator* name_generator() const noexcept { return name_generator_.get(); }
    Fix_unnamed_plugin* fix_unnamed() const noexcept { return fix_unnamed_.get(); }
    const std::shared_ptr<Signpost_cache>& signpost_cache() const noexcept { return signpost_cache_; }
    Azimuth_calculator* azimuth_calculator() const noexcept { return azimuth_calculator_.get(); }

    // length_observer is the plugin's LENGTH evaluator, primed before the
    // name generator reads lengths through the plugin.
    void set_fix_unnamed(std::unique_ptr<Fix_unnamed_plugin> plugin, Leg_observer& length_observer);
    void set_name_generator(std::unique_ptr<Directions_name_generator> generator);
    void set_signpost_cache(std::shared_ptr<Signpost_cache> cache);
    void set_azimuth_calculator(std::unique_ptr<Azimuth_calculator> calculator);

    // The unnamed-gap repair's LENGTH first, the name generator, the
    // signposts and azimuths of the traversal, every evaluator in slot
    // order, then the settings' restriction names.
    void prime(Traversal_result& traversal, const Route_settings& settings, std::int32_t from_stop,
        std::int32_t to_stop, std::vector<std::int32_t> stop_sequence, bool not_first_leg, double leg_start_value,
        double incoming_heading);

private:
    void add_observer(std::unique_ptr<Evaluator_observer> evaluator);

    // Declared before the evaluators, which refer to them, so that they
    // outlive them.
    std::unique_ptr<Fix_unnamed_plugin> fix_unnamed_;
    Leg_observer* fix_unnamed_length_ = nullptr;
    std::unique_ptr<Directions_name_generator> name_generator_;
    std::shared_ptr<Signpost_cache> signpost_cache_;
    std::unique_ptr<Azimuth_calculator> azimuth_calculator_;
    std::vector<std::unique_ptr<Evaluator_observer>> owned_;
    Recognition_data::Evaluator_list evaluators_;
    std::vector<std::string> restriction_names_;
};

} // namespace Vexa_runtimecore::Network_analyst
