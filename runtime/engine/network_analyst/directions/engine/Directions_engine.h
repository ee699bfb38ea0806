#pragma once

#include "network_analyst/directions/config/Directions_language_resources.h"
#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/engine/Leg_phases.h"
#include "network_analyst/directions/network_values/Evaluators_manager.h"
#include "network_analyst/directions/text/Directions_item.h"
#include "network_analyst/directions/text/Directions_text_builder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {
class Transportation_network;
}

namespace Vexa_runtimecore::Network_analyst {

class Traversal_result;
struct Route_settings;

// Turns one solved route leg into its directions items: the evaluators are
// primed with the leg, the maneuvers recognized, resolved and given their
// instructions, landmarks added, and every item written in the language.
// The route solver owns one per solver and serialises every call; nothing
// here locks. Every failure is a Network_analyst_exception: set-up failures
// of the language and style as such, anything else as a directions error
// (kind 4) carrying the caught text.
class Directions_engine
{
public:
    // Recognition, landmarks and item geometry over the network itself.
    explicit Directions_engine(std::shared_ptr<Geodatabase::Transportation_network> network);
    // Other phases; null stands for the network's own.
    Directions_engine(std::shared_ptr<Geodatabase::Transportation_network> network, std::unique_ptr<Leg_phases> phases);
    ~Directions_engine();

    // A language document's text, parsed at the next leg. The empty text is
    // refused (kind 0, detail 26, "JSON-content is empty."), the engine
    // unchanged.
    void set_language_text(const std::string& text);

    // The leg's items, empty when the settings ask for no directions. The
    // traversal is the solver's own (not const): the evaluators remember
    // their last adjacency queries in it.
    std::vector<Directions_item> generate_leg(const Traversal_result& traversal, std::int32_t from_stop,
        std::int32_t to_stop, const std::vector<std::int32_t>& stop_sequence, const Route_settings& settings);

    // Set by the solver before each leg; handed to the evaluators unchanged.
    double leg_start_value = 0.0;

    // The heading at the end of the last leg, degrees.
    double incoming_heading() const noexcept { return incoming_heading_; }
    // Null until a language or style is held.
    const Directions_language_resources* language() const noexcept { return language_.get(); }
    const Directions_style_config* style() const noexcept { return style_.get(); }
    const Directions_text_builder& text_builder() const noexcept { return text_builder_; }

private:
    std::vector<Directions_item> run_leg(Traversal_result& traversal, std::int32_t from_stop, std::int32_t to_stop,
        const std::vector<std::int32_t>& stop_sequence, const Route_settings& settings);
    // Parses the pending text; true when the language changed.
    bool update_language();
    // Rebuilds style, evaluators and landmarks when the time attribute
    // changed or no style is held; true when it did.
    bool update_style(const Route_settings& settings);
    void drop_style();
    void update_incoming_heading(const Traversal_result& traversal, bool not_first_leg);

    std::shared_ptr<Geodatabase::Transportation_network> network_;
    std::unique_ptr<Leg_phases> phases_;
    std::unique_ptr<Directions_language_resources> language_;
    // The style, its evaluators and its landmarks recognizer: replaced
    // together or not at all.
    std::unique_ptr<Directions_style_config> style_;
    std::unique_ptr<Evaluators_manager> evaluators_;
    std::unique_ptr<Leg_landmarks> landmarks_;
    std::string cached_time_attribute_name_;
    Directions_text_builder text_builder_;
    // What a failed leg left undone for the next: the text builder's reset
    // after a language or style change, the recognition set-up of a new
    // style.
    bool text_builder_stale_ = true;
    bool recognition_stale_ = true;
    std::string pending_language_text_;
    double incoming_heading_ = 0.0;
};

} // namespace Vexa_runtimecore::Network_analyst
