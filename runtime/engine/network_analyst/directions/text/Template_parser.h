#pragma once

#include "network_analyst/directions/config/Directions_language_resources.h"
#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/text/Generator_cache.h"
#include "network_analyst/directions/text/Text_generator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

struct Lookup_mapping;
struct Template_parse_context;

// Turns the templates of a language's strings into generator trees. Every
// generator built stays in the cache for the parser's life, so a string, a
// group or a token met many times is parsed once and shared. Failures are
// runtime errors with the messages of Template_message; the parser stays
// usable after them.
class Template_parser
{
public:
    // Both outlive the parser.
    Template_parser(const Directions_style_config& style, const Directions_language_resources& language);

    // The tree of the string with the id; registry gives the indexes of the
    // evaluators that tokens bind at build time.
    std::shared_ptr<Text_generator> generator_for_string(const std::string& id, Recognition_data& registry);
    // The same inside a parse, one step deeper than the context.
    std::shared_ptr<Text_generator> generator_for_string(const std::string& id, const Template_parse_context& context);

    // The rule of the language's first string with the id, or the empty text.
    const std::string& rule_text(const std::string& id) const;
    // The language's first lookup mapping with the id, or null.
    const Lookup_mapping* lookup_mapping(const std::string& id) const;

    const Directions_style_config& style() const noexcept { return style_; }
    const Directions_language_resources& language() const noexcept { return language_; }
    const Generator_cache& cache() const noexcept { return cache_; }

private:
    const Directions_style_config& style_;
    const Directions_language_resources& language_;
    Generator_cache cache_;
};

} // namespace Vexa_runtimecore::Network_analyst
