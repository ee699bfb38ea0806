#pragma once

#include "network_analyst/directions/text/Template_parse_context.h"
#include "network_analyst/directions/text/Text_generator.h"

#include <memory>
#include <string_view>
#include <vector>

// The functions of token references ("#StopName", "#Distance(1)"): the
// built-in table first, then the style's sector, select and position tokens.
namespace Vexa_runtimecore::Network_analyst {

struct Template_function
{
    // Builds from a context whose scanner stands on the reference, or on
    // the parameter group of a function that has one.
    using Builder = std::shared_ptr<Text_generator> (*)(const Template_parse_context&);

    bool has_parameters;
    Builder build;
    std::string_view name;
};

// The 44 built-in functions in their fixed order; made once, safely under
// threads, and only read afterwards.
const std::vector<Template_function>& template_functions();

// The generator of the token reference the scanner stands on.
std::shared_ptr<Text_generator> parse_function(const Template_parse_context& context);

// A name the table lacks, as a token the style defines; built anew at
// every occurrence.
std::shared_ptr<Text_generator> build_style_token(const Template_parse_context& context, const std::string& name);

} // namespace Vexa_runtimecore::Network_analyst
