/*
 * Gathers the names of the streets adjacent to the maneuver's junction and lets the style's
 * generator word them. The list of known names starts with the incoming and outgoing roads and
 * grows with each name taken, so one search excludes both the route and repeats.
 */
#include "network_analyst/directions/text/Cross_names.h"

#include "network_analyst/directions/text/token_data.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

Cross_names::Cross_names(std::shared_ptr<Text_generator> names_generator)
    : names_generator_(std::move(names_generator))
{ }

std::string Cross_names::text(Token_context& context)
{
    const std::optional<std::int32_t> p = context.item.get_int(Item_property::toward_element);
    Recognition_data& data = context.recognition_data;
    Recognition_data::Evaluator_base* adjacencies = evaluator_named(data, "ADJACENCIES");
    // Element 0 has no junction before it to cross at.
    if (!p || *p < 1 || !adjacencies || data.name_field_indexes().empty())
        return {};
    Recognition_data::Evaluator_base& names = data.at(data.name_field_indexes().front());
    std::vector<std::string> known(1);
    // The route comes in on the element before the toward element: for p = 5, the name and the
    // adjacencies are those of element 4.
    names.string_value(*p - 1, known.front());
    std::string outgoing;
    names.string_value(context.item.get_int(Item_property::road_element).value_or(*p), outgoing);
    if (outgoing != known.back())
        known.push_back(std::move(outgoing));
    Recognition_data::Evaluator_base::Integers adjacent;
    adjacencies->integer_list_value(*p - 1, adjacent);
    Token_context nested = nested_names_context(context);
    for (const std::int32_t j : adjacent) {
        std::string name;
        names.adjacent_string_value(*p - 1, j, name);
        // Names are compared exactly, so two spellings that differ in case are both listed.
        if (name.empty() || std::find(known.begin(), known.end(), name) != known.end())
            continue;
        // Copies the name before the next line moves it away; the order matters.
        nested.text_parameters.push_back(name);
        known.push_back(std::move(name));
    }
    std::string out;
    return names_generator_->generate(nested, out) ? out : std::string();
}

} // namespace Vexa_runtimecore::Network_analyst
