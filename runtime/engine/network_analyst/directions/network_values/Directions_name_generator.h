#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/evaluation/Leg_observer.h"
#include "network_analyst/directions/network_values/Field_value_evaluator.h"
#include "network_analyst/directions/network_values/Street_name.h"
#include "network_analyst/network/Network_directions.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

class Fix_unnamed_plugin;

// The street names of every element of a leg: one name per name field of
// the style ("NAME", then the alternates "ALT_NAME", "ALT_NAME2" ...), each
// composed of the parts the sources' street name fields give, duplicates of
// one street dropped, names in the directions language first, short gaps
// repaired, then smoothed along the route. Names of the edges met after an
// element and of the junctions are read on first request and kept for the
// element last asked about. One thread at a time.
class Directions_name_generator : public Leg_observer
{
public:
    Directions_name_generator(std::vector<std::string> name_fields,
        std::vector<std::map<std::int32_t, std::unique_ptr<Field_value_evaluator<Simple_field>>>> part_evaluators,
        Fix_unnamed_plugin* fix_unnamed);

    const std::vector<std::string>& name_fields() const noexcept { return name_fields_; }
    void set_preferred_language(std::string language) { preferred_language_ = std::move(language); }

    void prime(const Evaluation_context& context) override;

    const Street_name& element_names(std::int32_t i, std::int32_t n) const;
    const Street_name& adjacency_name(
        std::int32_t n, std::int32_t i, std::int32_t j, Recognition_data::Evaluator_base& eid);
    const Street_name& junction_name(std::int32_t n, std::int32_t i, Recognition_data::Evaluator_base& sid);

private:
    template <class Read>
    Street_name build_name(std::size_t field, Read read);

    std::vector<std::string> name_fields_;
    std::string preferred_language_;
    std::vector<std::map<std::int32_t, std::unique_ptr<Field_value_evaluator<Simple_field>>>> part_evaluators_;
    Fix_unnamed_plugin* fix_unnamed_;
    std::vector<Element_names> elements_;
    std::int32_t adjacency_element_ = -1;
    std::map<std::int32_t, Element_names> adjacencies_;
    std::int32_t junction_element_ = -1;
    std::vector<std::optional<Street_name>> junction_;
};

// The generator of a style's name attributes over the sources' street name
// fields: "Primary name is not defined at configuration file." without a
// NAME attribute, "Invalid index range of attribute names to access road
// names." for alternates whose numbers do not follow one another.
std::unique_ptr<Directions_name_generator> build_name_generator(const std::vector<Network_attribute_config>& attributes,
    const std::vector<Geodatabase::Source_directions>& sources, Fix_unnamed_plugin* fix_unnamed);

} // namespace Vexa_runtimecore::Network_analyst
