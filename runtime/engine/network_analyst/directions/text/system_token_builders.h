#pragma once

#include "network_analyst/directions/text/Template_parse_context.h"
#include "network_analyst/directions/text/Text_generator.h"

#include <memory>
#include <string>

// The builders of the functions that read a system token definition of the
// style ("No system token: " and its id when there is none) and the
// language's strings it names.
namespace Vexa_runtimecore::Network_analyst {

// The tree of the string that the first resource of the definition names.
std::shared_ptr<Text_generator> first_resource_generator(const Template_parse_context& context, const char* token_id);
// The rule of that string parsed as a group.
std::shared_ptr<Text_generator> first_resource_group(const Template_parse_context& context, const char* token_id);
// "#StopSide" from the first (left) and second (right) resource.
std::shared_ptr<Text_generator> build_stop_side(const Template_parse_context& context);
// "#DistanceUnits" over the style's formatting units.
std::shared_ptr<Text_generator> build_distance_units(const Template_parse_context& context);

// A measuring token from the threshold, below-threshold and standard
// strings of the definition; Token is built from (threshold, below,
// standard) or, with an evaluator name, (name, threshold, below, standard).
struct Threshold_settings
{
    double threshold = 0.0;
    std::shared_ptr<Text_generator> below;
    std::shared_ptr<Text_generator> standard;
};
Threshold_settings threshold_settings(const Template_parse_context& context, const char* token_id);

template <typename Token, const char* Token_id>
std::shared_ptr<Text_generator> build_threshold_token(const Template_parse_context& context)
{
    Threshold_settings settings = threshold_settings(context, Token_id);
    return std::make_shared<Token>(settings.threshold, std::move(settings.below), std::move(settings.standard));
}

template <typename Token, const char* Token_id, const char* Evaluator_name>
std::shared_ptr<Text_generator> build_named_threshold_token(const Template_parse_context& context)
{
    Threshold_settings settings = threshold_settings(context, Token_id);
    return std::make_shared<Token>(
        Evaluator_name, settings.threshold, std::move(settings.below), std::move(settings.standard));
}

} // namespace Vexa_runtimecore::Network_analyst
