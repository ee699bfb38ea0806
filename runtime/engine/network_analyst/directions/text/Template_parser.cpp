/*
 * Looks up a language string by id and turns its rule into a shared generator tree, going through
 * the cache first. The public overload only assembles a parse context; the inner one does the
 * work, putting a scanner over the rule into that context before it calls parse_template.
 */
#include "network_analyst/directions/text/Template_parser.h"

#include "network_analyst/directions/text/Template_parse_context.h"
#include "network_analyst/directions/text/template_grammar.h"

namespace Vexa_runtimecore::Network_analyst {

Template_parser::Template_parser(const Directions_style_config& style, const Directions_language_resources& language)
    : style_(style)
    , language_(language)
{ }

std::shared_ptr<Text_generator> Template_parser::generator_for_string(const std::string& id, Recognition_data& registry)
{
    // A context needs some scanner; the inner overload swaps this empty one for the rule's before
    // parsing.
    Template_scanner none(nullptr, nullptr);
    const Template_parse_context context { &none, &cache_, &registry, &language_, &style_, this, 0 };
    return generator_for_string(id, context);
}

std::shared_ptr<Text_generator> Template_parser::generator_for_string(
    const std::string& id, const Template_parse_context& context)
{
    // The key of a variable naming the string: both share one generator.
    const Generator_key key { Template_token::variable, id, {} };
    if (auto cached = cache_.find(key))
        return cached;
    const std::string& rule = rule_text(id);
    Template_scanner scanner(rule.data(), rule.data() + rule.size());
    // The tree is stored only after its parse returns, so a string that names itself does not find
    // itself in the cache; the depth step taken here is what ends such a cycle. An exception skips
    // the store.
    auto generator = parse_template(context.deeper(rule).over(scanner));
    cache_.store(key, generator);
    return generator;
}

const std::string& Template_parser::rule_text(const std::string& id) const
{
    // Static because a reference is returned. An unknown id therefore parses as an empty rule.
    static const std::string none;
    for (const Language_string& string : language_.strings)
        if (string.id == id)
            return string.rule;
    return none;
}

const Lookup_mapping* Template_parser::lookup_mapping(const std::string& id) const
{
    for (const auto& mapping : language_.lookups)
        if (mapping->id == id)
            return mapping.get();
    return nullptr;
}

} // namespace Vexa_runtimecore::Network_analyst
