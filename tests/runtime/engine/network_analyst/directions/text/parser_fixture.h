#pragma once

// What the parser and template tests share: a built-in style with its
// English document, a registry of evaluators, and templates of the test's
// own added as strings of the language.

#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/directions/text/Template_parser.h"

#include "network_analyst/directions/text/Token_context.h"

#include "text_fixture.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace parser_fixture {

namespace Na = Vexa_runtimecore::Network_analyst;

// An evaluator with the values the test sets, by element or stop; a value
// it lacks is out of range, as for a stop the route does not have.
class Route_values final : public Na::Recognition_data::Evaluator_base
{
public:
    explicit Route_values(std::string name)
        : Evaluator_base(std::move(name), 0)
    { }

    void records_count(std::int32_t& out) override { out = count; }
    void string_value(std::int32_t i, std::string& out) override { out = value(strings, i); }
    void string_after(std::int32_t i, std::string& out) override { out = value(strings_after, i); }
    void adjacent_string_value(std::int32_t i, std::int32_t j, std::string& out) override
    {
        out = value(adjacent_strings, i * 1000 + j);
    }
    void string_list_value(std::int32_t i, Texts& out) override { out = value(string_lists, i); }
    void integer_list_value(std::int32_t i, Integers& out) override { out = value(integer_lists, i); }
    void integer_value(std::int32_t i, std::int32_t& out) override { out = value(integers, i); }
    void date_value(std::int32_t i, std::int64_t& out) override { out = value(dates, i); }
    void double_value(std::int32_t i, double& out) override { out = value(doubles, i); }
    void stop_double_value(std::int32_t k, double& out) override { out = value(stop_doubles, k); }
    void stop_string_value(std::int32_t k, std::string& out) override { out = value(stop_strings, k); }
    void stop_date_value(std::int32_t k, std::int64_t& out) override { out = value(stop_dates, k); }

    std::int32_t count = 0;
    std::map<std::int32_t, std::string> strings;
    std::map<std::int32_t, std::string> strings_after;
    // By element * 1000 + adjacency.
    std::map<std::int32_t, std::string> adjacent_strings;
    std::map<std::int32_t, Texts> string_lists;
    std::map<std::int32_t, Integers> integer_lists;
    std::map<std::int32_t, std::int32_t> integers;
    std::map<std::int32_t, std::int64_t> dates;
    std::map<std::int32_t, double> doubles;
    std::map<std::int32_t, double> stop_doubles;
    std::map<std::int32_t, std::string> stop_strings;
    std::map<std::int32_t, std::int64_t> stop_dates;

private:
    template <typename Value>
    Value value(const std::map<std::int32_t, Value>& values, std::int32_t index)
    {
        const auto found = values.find(index);
        if (found == values.end())
            check_index(index, 0);
        return found->second;
    }
};

struct Parser_fixture
{
    // folder: plenar, navigation or campus.
    explicit Parser_fixture(const char* folder = "plenar")
        : language(Na::parse_language(Na::builtin_language_text(folder, "en")))
        , style(Na::select_builtin_style(language->style_id))
    { }

    // The template as a new string of the language, "Test1", "Test2", ...
    std::shared_ptr<Na::Text_generator> parse(const std::string& rule)
    {
        const std::string id = "Test" + std::to_string(++tests_);
        add_string(id, rule);
        return parser().generator_for_string(id, registry());
    }

    void add_string(const std::string& id, const std::string& rule)
    {
        language->strings.insert(language->strings.begin(), { id, rule });
    }

    // One parser for the fixture's life, made on first use so that tests
    // can change the style and language first.
    Na::Template_parser& parser()
    {
        if (!parser_)
            parser_ = std::make_unique<Na::Template_parser>(*style, *language);
        return *parser_;
    }

    // The evaluators of contexts, which tokens bind when they are built.
    Na::Recognition_data& registry()
    {
        if (!registry_)
            registry_ = std::make_unique<Na::Recognition_data>(
                list, std::vector<std::string> { "NAME" }, std::vector<std::string> {});
        return *registry_;
    }

    // An evaluator at a fixed slot (the list grows with empty slots to
    // reach it), or appended when slot is -1. Before the first parse.
    Route_values& add(std::string name, std::int32_t slot = -1)
    {
        owned.push_back(std::make_unique<Route_values>(std::move(name)));
        text_fixture::place_evaluator(list, owned.back().get(), slot);
        return *owned.back();
    }

    // The text the template gives for the fixture's item and evaluators,
    // miles and minutes.
    std::pair<std::string, bool> generate(const std::string& rule)
    {
        auto generator = parse(rule);
        Na::Token_context context(item, registry(), 1, 7, 2, true);
        std::string out;
        const bool success = generator->generate(context, out);
        return { out, success };
    }

    std::unique_ptr<Na::Directions_language_resources> language;
    std::unique_ptr<Na::Directions_style_config> style;
    Na::Recognized_item item { 1, 2 };
    // Slot 0 is RECORDS_COUNT's, empty until a test adds it.
    Na::Recognition_data::Evaluator_list list { nullptr };
    std::vector<std::unique_ptr<Route_values>> owned;

private:
    int tests_ = 0;
    std::unique_ptr<Na::Recognition_data> registry_;
    std::unique_ptr<Na::Template_parser> parser_;
};

} // namespace parser_fixture
