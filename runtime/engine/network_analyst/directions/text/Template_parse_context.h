#pragma once

#include "network_analyst/directions/config/Directions_language_resources.h"
#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/text/Generator_cache.h"
#include "network_analyst/directions/text/Template_scanner.h"

#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst {

class Template_parser;

// What every parse step is given, by value: the scanner of the text being
// parsed, standing on the current token, and the parser's shared state.
// A nested text is parsed over a new scanner and a copy of the rest.
struct Template_parse_context
{
    // How deep parse steps may nest: a template naming itself ("@A" in A)
    // or a text of thousands of parentheses fails instead of exhausting the
    // stack. The built-in templates nest about ten steps deep.
    static constexpr std::int32_t max_depth = 64;

    Template_scanner* scanner;
    Generator_cache* cache;
    // The evaluators' registry: their indexes by name.
    Recognition_data* registry;
    const Directions_language_resources* language;
    const Directions_style_config* style;
    Template_parser* parser;
    std::int32_t depth = 0;

    // This context over another scanner.
    Template_parse_context over(Template_scanner& other) const
    {
        Template_parse_context copy = *this;
        copy.scanner = &other;
        return copy;
    }
    // One step deeper; past max_depth "Failed to parse string: " and the
    // text being parsed.
    Template_parse_context deeper(std::string_view text) const;
};

} // namespace Vexa_runtimecore::Network_analyst
