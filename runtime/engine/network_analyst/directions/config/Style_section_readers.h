#pragma once

#include "network_analyst/directions/config/Directions_json_reading.h"
#include "network_analyst/directions/config/Directions_style_config.h"

#include <vector>

// The readers of the sections of a style object. Each takes the parser on the
// section's value, appends what it reads to the style's record and leaves the
// parser on the value's last token; a value of another kind than the section's
// is skipped.
namespace Vexa_runtimecore::Network_analyst::Style_reading {

using Directions_json::JSON_parser;

// Rules: facts, recognizers, conflict rules, instruction evaluators.
void read_facts(JSON_parser& parser, std::vector<Fact_config>& facts);
void read_recognizers(JSON_parser& parser, std::vector<Recognizer_config>& recognizers);
void read_conflict_rules(JSON_parser& parser, std::vector<Conflict_rule_config>& rules);
void read_evaluators(JSON_parser& parser, std::vector<Instruction_evaluator_config>& evaluators);

// Tokens, and the parameters and resources that landmarks share with them.
void read_tokens(JSON_parser& parser, Tokens_config& tokens);
void read_params(JSON_parser& parser, std::vector<Param_config>& params);
void read_token_resources(JSON_parser& parser, std::vector<Resource_config>& resources);

// Formatting, network and landmarks.
void read_formatting(JSON_parser& parser, Formatting_config& formatting);
void read_network(JSON_parser& parser, Network_config& network);
void read_landmarks(JSON_parser& parser, std::vector<Landmark_config>& landmarks);

} // namespace Vexa_runtimecore::Network_analyst::Style_reading
