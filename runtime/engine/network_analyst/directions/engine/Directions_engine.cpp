/*
 * Runs one solved route leg through a chain of steps and returns its directions items.
 * generate_leg is the entry and error boundary. run_leg settles the language, then the style
 * chosen by that language, primes the evaluators, recognizes the items, lets the landmarks add
 * theirs and has the text builder write them all. Language, style, evaluators and landmarks stay
 * held between legs, and the stale flags tell run_leg which set-up to redo. The heading at the end
 * of one leg is an input of the next.
 */
#include "network_analyst/directions/engine/Directions_engine.h"

#include "network_analyst/directions/engine/Network_leg_phases.h"

#include "network_analyst/directions/network_values/Directions_name_generator.h"
#include "network_analyst/directions/network_values/build_evaluators.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/errors/Network_analyst_exception.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/traversal/Traversal_result.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t invalid_settings_kind = 0;
constexpr std::int32_t directions_error_kind = 4;
constexpr std::int32_t invalid_language_detail = 26;

// Also raised when a pending text yields no resources and when a leg starts with no language held,
// so the message does not prove that the text was empty.
[[noreturn]] void throw_empty_language()
{
    throw Network_analyst_exception(invalid_settings_kind, "JSON-content is empty.",
        std::vector<Network_analyst_exception::Problem> { { invalid_language_detail, {} } });
}

// The units of the network attribute of that name; 0 when there is none.
std::int32_t attribute_units(const Geodatabase::Transportation_network& network, const std::string& name)
{
    const auto& definition = network.definition();
    const std::int32_t index = definition.attribute_index(name);
    return index < 0 ? 0 : definition.attributes[static_cast<std::size_t>(index)].units;
}

} // namespace

Directions_engine::Directions_engine(std::shared_ptr<Geodatabase::Transportation_network> network)
    : Directions_engine(std::move(network), nullptr)
{ }

Directions_engine::Directions_engine(
    std::shared_ptr<Geodatabase::Transportation_network> network, std::unique_ptr<Leg_phases> phases)
    : network_(std::move(network))
    , phases_(phases ? std::move(phases) : std::make_unique<Network_leg_phases>())
{ }

Directions_engine::~Directions_engine() = default;

void Directions_engine::set_language_text(const std::string& text)
{
    if (text.empty())
        throw_empty_language();
    // Replaces a text still waiting: of two texts set before a leg, the second alone is parsed.
    pending_language_text_ = text;
}

std::vector<Directions_item> Directions_engine::generate_leg(const Traversal_result& traversal, std::int32_t from_stop,
    std::int32_t to_stop, const std::vector<std::int32_t>& stop_sequence, const Route_settings& settings)
{
    // Leaves before any state is touched, so a pending language text keeps waiting and the
    // incoming heading stands.
    if (!settings.return_directions)
        return {};
    try {
        // The solver hands its own traversal; the evaluators cache their
        // adjacency queries in it.
        return run_leg(const_cast<Traversal_result&>(traversal), from_stop, to_stop, stop_sequence, settings);
    } catch (const Network_analyst_exception&) {
        // Passed on as it is: the handler below would replace its kind with 4 and keep just the
        // message.
        throw;
    } catch (const std::exception& failure) {
        throw Network_analyst_exception(directions_error_kind, failure.what());
    }
}

bool Directions_engine::update_language()
{
    bool changed = false;
    if (!pending_language_text_.empty()) {
        const std::string text = std::move(pending_language_text_);
        // Emptied before parsing, so a text that fails is not tried again; the next leg goes on
        // with the language held before, if there is one.
        pending_language_text_.clear();
        std::unique_ptr<Directions_language_resources> parsed = parse_language(text);
        if (!parsed)
            throw_empty_language();
        // Only the two ids count: a text with the same language and style ids leaves the held
        // resources in place.
        changed
            = !language_ || parsed->language_id != language_->language_id || parsed->style_id != language_->style_id;
        if (changed) {
            language_ = std::move(parsed);
            text_builder_stale_ = true;
        }
    }
    if (!language_)
        throw_empty_language();
    // Checked on every leg, not just after a change. A language with the same style id keeps the
    // style and its evaluators.
    if (style_ && style_->id != language_->style_id)
        drop_style();
    return changed;
}

// Landmarks and evaluators were built from the style, so they are released before it. The null
// style makes update_style rebuild even if the time attribute name is the same.
void Directions_engine::drop_style()
{
    landmarks_.reset();
    evaluators_.reset();
    style_.reset();
    text_builder_stale_ = true;
    recognition_stale_ = true;
}

// Needs a held language, which update_language ensures by throwing otherwise.
bool Directions_engine::update_style(const Route_settings& settings)
{
    if (style_ && settings.directions_time_attribute_name == cached_time_attribute_name_)
        return false;
    // Built aside and committed together: a failure keeps the previous
    // style, evaluators, landmarks and time attribute name.
    std::unique_ptr<Directions_style_config> style = select_builtin_style(language_->style_id);
    std::unique_ptr<Evaluators_manager> evaluators = build_evaluators(settings, network_, *style);
    std::unique_ptr<Leg_landmarks> landmarks = phases_->build_landmarks(*style, network_, settings);
    if (Directions_name_generator* names = evaluators->name_generator())
        names->set_preferred_language(language_->language_id);
    style_ = std::move(style);
    evaluators_ = std::move(evaluators);
    landmarks_ = std::move(landmarks);
    cached_time_attribute_name_ = settings.directions_time_attribute_name;
    text_builder_stale_ = true;
    recognition_stale_ = true;
    return true;
}

std::vector<Directions_item> Directions_engine::run_leg(Traversal_result& traversal, std::int32_t from_stop,
    std::int32_t to_stop, const std::vector<std::int32_t>& stop_sequence, const Route_settings& settings)
{
    update_language();
    update_style(settings);
    // With stops {3, 7, 9}, a leg from 7 gives true and a leg from 3 false; an empty sequence
    // gives false.
    const bool not_first_leg = !stop_sequence.empty() && from_stop != stop_sequence.front();
    evaluators_->prime(
        traversal, settings, from_stop, to_stop, stop_sequence, not_first_leg, leg_start_value, incoming_heading_);
    Recognition_data data(evaluators_->evaluators(), evaluators_->name_fields(), evaluators_->restriction_names());
    const std::int32_t network_length_units
        = attribute_units(*network_, network_->definition().directions.length_attribute_name);
    if (text_builder_stale_) {
        text_builder_.reset(*style_, *language_);
        // Cleared after the reset has succeeded, so a throw there makes the next leg repeat it.
        text_builder_stale_ = false;
    }
    if (recognition_stale_) {
        phases_->configure(*style_, data, network_length_units);
        recognition_stale_ = false;
    }
    Leg_items items = phases_->recognize(data);
    if (landmarks_)
        landmarks_->add_items(data, items);

    Directions_units units;
    units.length_unit = settings.directions_length_units;
    units.time_units = attribute_units(*network_, settings.directions_time_attribute_name);
    units.network_length_units = network_length_units;
    units.use_time = settings.start_time.has_value() && !settings.directions_time_attribute_name.empty();
    // Flattens the lists in element order: {{a, b}, {}, {c}} becomes a, b, c. The pointers do not
    // own, so items must outlive the build call, and landmarks must already be added to be
    // written.
    std::vector<Recognized_item*> order;
    for (const auto& element_items : items)
        for (const auto& item : element_items)
            order.push_back(item.get());
    std::vector<Directions_item> output
        = text_builder_.build(data, order, units, phases_->item_geometry(data, settings, network_));
    // Reached once the text is built, so a leg that fails earlier leaves the heading as it was.
    update_incoming_heading(traversal, not_first_leg);
    return output;
}

void Directions_engine::update_incoming_heading(const Traversal_result& traversal, bool not_first_leg)
{
    if (traversal.elements.empty())
        return;
    const Traversal_element& last = traversal.elements.back();
    if (last.edge_eid < 0)
        return;
    const auto [from_azimuth, to_azimuth] = traversal.view().get_from_to_azimuths(last.edge_eid);
    (void)from_azimuth;
    // A later leg that ends on a point of its last edge keeps the heading
    // it came in with.
    if (!not_first_leg || std::fabs(last.from_position - last.to_position) > 0.0)
        incoming_heading_ = to_azimuth;
}

} // namespace Vexa_runtimecore::Network_analyst
