/*
 * Turns template text into a tree of text generators by recursive descent. parse_element reads the
 * token its scanner already stands on and sends nested text to parse_sequence, which runs a fresh
 * scanner over it and calls parse_element for each token found. The contexts derived on the way
 * reach the same parser tables and generator cache, while each nested text gets its own scanner.
 */
#include "network_analyst/directions/text/template_grammar.h"

#include "network_analyst/directions/text/Attribute_token.h"
#include "network_analyst/directions/text/Constant_generator.h"
#include "network_analyst/directions/text/Lookup_generator.h"
#include "network_analyst/directions/text/Sequence_generator.h"
#include "network_analyst/directions/text/Template_parser.h"
#include "network_analyst/directions/text/template_functions.h"
#include "network_analyst/directions/text/template_messages.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

Template_scanner scanner_over(std::string_view text)
{
    return Template_scanner(text.data(), text.data() + text.size());
}

bool is_variable(std::int32_t kind)
{
    return kind == Template_token::variable || kind == Template_token::required_variable;
}

// A template without tokens is empty or blank and is named by nothing; a
// group without tokens by what stands between its parentheses.
template <typename Policy>
std::shared_ptr<Text_generator> parse_sequence(const Template_parse_context& context, bool whole_template)
{
    const std::string_view text = context.scanner->token_text();
    Template_scanner inner = scanner_over(text);
    // parse_element deepens the context too, so one nested group costs two levels: a group token
    // met at depth 3 is handled at 4 and its inner tokens are read from a context at 5.
    const Template_parse_context inner_context = context.deeper(text).over(inner);
    typename Sequence_generator<Policy>::Parts parts;
    while (inner.scan())
        parts.push_back(parse_element(inner_context));
    if (parts.empty())
        Template_message::fail(Template_message::failed_to_parse, whole_template ? std::string_view() : text);
    return std::make_shared<Sequence_generator<Policy>>(std::move(parts));
}

// The first element of a text; "Failed to parse string: " and the text when
// it holds none.
std::shared_ptr<Text_generator> first_element(const Template_parse_context& context, std::string_view text)
{
    Template_scanner scanner = scanner_over(text);
    // Only the first token becomes a generator; text after it is not looked at.
    if (!scanner.scan())
        Template_message::fail(Template_message::failed_to_parse, text);
    return parse_element(context.over(scanner));
}

// Expects the scanner on the key group, where parse_variable has moved it. The key and all values
// are parsed at once, so one blank value fails the whole mapping even if its key would never be
// looked up.
std::shared_ptr<Text_generator> parse_lookup(const Template_parse_context& context, const Lookup_mapping& mapping)
{
    const std::string_view key_text = context.scanner->token_text();
    std::shared_ptr<Text_generator> key_generator = first_element(context, key_text);
    Lookup_generator::Entries entries;
    for (const auto& [key, value] : mapping.pairs)
        entries.emplace_back(key, first_element(context, value));
    if (entries.empty())
        Template_message::fail(Template_message::failed_lookup_map, mapping.id);
    return std::make_shared<Lookup_generator>(entries, std::move(key_generator));
}

std::shared_ptr<Text_generator> parse_variable(const Template_parse_context& context)
{
    const std::int32_t kind = context.scanner->kind();
    const std::string name(context.scanner->token_text());
    // A lookup mapping takes precedence over a rule text of the same name.
    if (const Lookup_mapping* mapping = context.parser->lookup_mapping(name)) {
        // The key group is read even when the generator is cached, so it
        // never stays behind as an element of its own.
        context.scanner->scan();
        // The key group's text is part of the cache key, so one mapping used with two different
        // key groups gets two generators.
        const Generator_key key { kind, name, std::string(context.scanner->token_text()) };
        if (auto cached = context.cache->find(key))
            return cached;
        auto generator = parse_lookup(context, *mapping);
        context.cache->store(key, generator);
        return generator;
    }
    // This scanner is handed on without a scan(); parse_sequence takes its token_text() in that
    // state as the text of the rule.
    Template_scanner rule = scanner_over(context.parser->rule_text(name));
    const Template_parse_context rule_context = context.over(rule);
    return kind == Template_token::variable ? parse_template(rule_context) : parse_required_template(rule_context);
}

} // namespace

Template_parse_context Template_parse_context::deeper(std::string_view text) const
{
    // This also stops a rule that refers to itself: its generator is cached only once complete, so
    // each round misses the cache and goes deeper until the limit throws.
    if (depth >= max_depth)
        Template_message::fail(Template_message::failed_to_parse, text);
    Template_parse_context copy = *this;
    ++copy.depth;
    return copy;
}

std::shared_ptr<Text_generator> parse_element(const Template_parse_context& outer)
{
    const Template_parse_context context = outer.deeper(outer.scanner->token_text());
    const std::int32_t kind = context.scanner->kind();
    // References leave before the cache is consulted, because a key of kind and text would not
    // include the parameter group: "#Distance(1)" and "#Distance(2)" would share one entry.
    if (kind == Template_token::token_reference)
        return parse_function(context);
    const std::string text(context.scanner->token_text());
    // Lookup variables must bypass the key below, which lacks their key group; a hit there would
    // also leave that group unread.
    if (is_variable(kind) && context.parser->lookup_mapping(text))
        return parse_variable(context);
    const Generator_key key { kind, text, {} };
    if (auto cached = context.cache->find(key))
        return cached;
    std::shared_ptr<Text_generator> generator;
    switch (kind) {
    case Template_token::text:
    case Template_token::number:
        generator = std::make_shared<Constant_generator>(text);
        break;
    case Template_token::variable:
    case Template_token::required_variable:
        // Only variables backed by a rule text get here, since those with a mapping have returned
        // above.
        generator = parse_variable(context);
        break;
    case Template_token::identifier:
        generator = std::make_shared<Attribute_token>(text, Attribute_token::element);
        break;
    case Template_token::group:
        generator = parse_group(context);
        break;
    default:
        // Throwing here skips the store, so a failed token leaves no entry.
        throw std::runtime_error(Template_message::unknown_token);
    }
    // Later tokens of equal kind and text receive this same object, not a copy.
    context.cache->store(key, generator);
    return generator;
}

std::shared_ptr<Text_generator> parse_group(const Template_parse_context& context)
{
    return parse_sequence<Allow_empty>(context, false);
}

std::shared_ptr<Text_generator> parse_template(const Template_parse_context& context)
{
    return parse_sequence<Allow_empty>(context, true);
}

std::shared_ptr<Text_generator> parse_required_template(const Template_parse_context& context)
{
    return parse_sequence<Restrict_empty>(context, true);
}

std::shared_ptr<Text_generator> group_generator(const Template_parse_context& context, std::string_view text)
{
    // This is the key parse_element makes for a group token, so a template and a group with the
    // same text share one generator, whichever is built first.
    const Generator_key key { Template_token::group, std::string(text), {} };
    if (auto cached = context.cache->find(key))
        return cached;
    Template_scanner scanner = scanner_over(text);
    auto generator = parse_template(context.over(scanner));
    context.cache->store(key, generator);
    return generator;
}

std::shared_ptr<Text_generator> empty_placeholder()
{
    // Restrict_empty over a single empty constant is what makes the result count as failure.
    return std::make_shared<Sequence_generator<Restrict_empty>>(
        Sequence_generator<Restrict_empty>::Parts { std::make_shared<Constant_generator>(std::string()) });
}

} // namespace Vexa_runtimecore::Network_analyst
