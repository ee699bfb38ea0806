// Checks one built-in language document (routing/res/na/<folder>/<id>.json,
// or a file named so in a folder named so) against its folder's English
// document of the resource tree and the language's table row:
//
// - it reads with the language reader, and the library finds the same text
//   for its folder and id;
// - the language id, the description (byte for byte) and the folder's style;
// - the string ids: the English ids with exactly the deviations listed;
// - the lookup mappings: the English ids and keys, each value one literal;
// - every string parses with the template parser over the style;
// - every string keeps the references and the nesting of its English rule
//   (template_shape.h): only literal texts change, groups may move; a
//   variable may stand for the string it names written out, or for a string
//   the language adds with the same references;
// - the literal texts, in every language but English: no English word of
//   the folder's English literals; at least 95 % of the words known to the
//   language's hunspell dictionary; the language's script, logical order and
//   blanks (language_checks.h). Words a check flags but the language keeps
//   are in its allow-list, each with a reason.
//
// Every problem is written out, one a line; the exit status is 1 when there
// is any. With --missing <folder of the resource tree> it lists instead the
// documents of the table's languages that the tree lacks.

#include "network_analyst/directions/config/Directions_language_reader.h"
#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/directions/styles/builtin_documents.h"
#include "network_analyst/directions/text/Template_parser.h"

#include "directions_test_files.h"
#include "hunspell_words.h"
#include "language_checks.h"
#include "template_shape.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace language_document_case {

namespace Na = Vexa_runtimecore::Network_analyst;
using namespace language_checks;

constexpr double least_known_share = 0.95;

class Problems
{
public:
    void add(const std::string& where, const std::string& what) { lines_.push_back(where + ": " + what); }
    bool empty() const { return lines_.empty(); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

std::map<std::string, std::string> rules_of(const Na::Directions_language_resources& language, Problems& problems)
{
    std::map<std::string, std::string> rules;
    for (const Na::Language_string& string : language.strings) {
        if (!rules.emplace(string.id, string.rule).second)
            problems.add(string.id, "the id is there twice");
    }
    return rules;
}

void check_ids(const std::map<std::string, std::string>& rules, const std::map<std::string, std::string>& english,
    const Id_changes& changes, Problems& problems)
{
    for (const auto& [id, rule] : english) {
        const bool removed = changes.removed.count(id) > 0;
        if (!removed && rules.count(id) == 0)
            problems.add(id, "missing (the English document has it)");
        if (removed && rules.count(id) > 0)
            problems.add(id, "must not be there (the language leaves it out)");
    }
    for (const auto& [id, rule] : rules) {
        if (english.count(id) == 0 && changes.added.count(id) == 0)
            problems.add(id, "not an id of the English document");
    }
    for (const std::string& id : changes.added) {
        if (rules.count(id) == 0)
            problems.add(id, "missing (the language adds it)");
    }
}

void check_lookups(const Na::Directions_language_resources& language, const Na::Directions_language_resources& english,
    Problems& problems)
{
    if (language.lookups.size() != english.lookups.size()) {
        problems.add("lookupMapping",
            std::to_string(language.lookups.size()) + " mappings, English has "
                + std::to_string(english.lookups.size()));
        return;
    }
    for (std::size_t m = 0; m < english.lookups.size(); ++m) {
        const Na::Lookup_mapping& seen = *language.lookups[m];
        const Na::Lookup_mapping& expected = *english.lookups[m];
        const std::string where = "lookupMapping " + expected.id;
        if (seen.id != expected.id)
            problems.add(where, "has the id " + seen.id);
        if (seen.pairs.size() != expected.pairs.size()) {
            problems.add(where,
                std::to_string(seen.pairs.size()) + " pairs, English has " + std::to_string(expected.pairs.size()));
            continue;
        }
        for (std::size_t p = 0; p < seen.pairs.size(); ++p) {
            if (seen.pairs[p].first != expected.pairs[p].first)
                problems.add(where, "key " + seen.pairs[p].first + " where English has " + expected.pairs[p].first);
            const std::vector<std::string> literals = literals_of(seen.pairs[p].second);
            if (literals.size() != 1 || literals[0].empty() || seen.pairs[p].second.front() != '{'
                || seen.pairs[p].second.back() != '}')
                problems.add(
                    where, "the value of " + seen.pairs[p].first + " is not one literal text: " + seen.pairs[p].second);
        }
    }
}

void check_parsing(const Na::Directions_language_resources& language, Problems& problems)
{
    const auto style = Na::select_builtin_style(language.style_id);
    Na::Recognition_data::Evaluator_list evaluators;
    Na::Recognition_data registry(evaluators, {}, {});
    Na::Template_parser parser(*style, language);
    for (const Na::Language_string& string : language.strings) {
        try {
            if (!parser.generator_for_string(string.id, registry))
                problems.add(string.id, "the parser gives no generator");
        } catch (const std::exception& error) {
            problems.add(string.id, std::string("does not parse: ") + error.what());
        }
    }
}

void check_shapes(const Na::Directions_language_resources& language, const Na::Directions_language_resources& english,
    const std::map<std::string, std::string>& rules, const std::map<std::string, std::string>& english_rules,
    Problems& problems)
{
    const auto style = Na::select_builtin_style(english.style_id);
    const template_shape::Shape_reader english_reader(*style, english);
    const template_shape::Shape_reader reader(*style, language);
    for (const auto& [id, rule] : rules) {
        const auto english_rule = english_rules.find(id);
        if (english_rule == english_rules.end())
            continue;
        try {
            const template_shape::Template_shape expected = english_reader.shape_of(english_rule->second);
            const template_shape::Template_shape seen = reader.shape_of(rule);
            if (seen.references == expected.references && seen.structure == expected.structure)
                continue;
            // The same once strings named by variables are written out: the
            // language names strings of its own, or writes out one it lacks.
            if (reader.shape_of(rule, true).structure == english_reader.shape_of(english_rule->second, true).structure)
                continue;
            const std::string difference = template_shape::reference_difference(expected, seen);
            if (!difference.empty())
                problems.add(id, "references differ from English: " + difference);
            else
                problems.add(
                    id, "groups differ from English: " + seen.structure + " where English has " + expected.structure);
        } catch (const std::exception&) {
            // A rule the scanner refuses is reported by the parsing check.
        }
    }
}

struct Literal
{
    std::string where;
    std::string text;
};

std::vector<Literal> literals_of_document(const Na::Directions_language_resources& language)
{
    std::vector<Literal> literals;
    for (const Na::Language_string& string : language.strings) {
        try {
            for (const std::string& text : literals_of(string.rule))
                literals.push_back({ string.id, text });
        } catch (const std::exception&) {
            // Reported by the parsing check.
        }
    }
    for (const auto& lookup : language.lookups) {
        for (const auto& pair : lookup->pairs) {
            for (const std::string& text : literals_of(pair.second))
                literals.push_back({ lookup->id + " " + pair.first, text });
        }
    }
    return literals;
}

void check_words(const Na::Directions_language_resources& language, const Na::Directions_language_resources& english,
    const Language_row& row, Problems& problems)
{
    const Allow_list allowed = allow_list(row.id);
    for (const std::string& problem : allowed.problems)
        problems.add("allow-list", problem);
    const std::set<std::string> english_set = english_words(english);
    const std::vector<Literal> literals = literals_of_document(language);
    std::vector<std::string> texts;
    for (const Literal& literal : literals) {
        for (const std::string& word : english_left_in(literal.text, english_set, allowed))
            problems.add(literal.where, "English word left: " + word + " (in \"" + literal.text + "\")");
        for (const std::string& problem : literal_problems(literal.text, row, allowed))
            problems.add(literal.where, problem + " (in \"" + literal.text + "\")");
        texts.push_back(literal.text);
    }
    if (row.dictionary.empty())
        return;
    const hunspell_words::Spelling spelling = hunspell_words::spelling_of(texts, row.dictionary);
    std::set<std::string> unknown;
    std::size_t unknown_count = 0;
    for (const std::string& word : spelling.unknown) {
        if (allowed.allows(word))
            continue;
        unknown.insert(word);
        ++unknown_count;
    }
    const double known = spelling.words == 0 ? 1.0 : 1.0 - static_cast<double>(unknown_count) / spelling.words;
    std::string listed;
    for (const std::string& word : unknown)
        listed += " " + word;
    if (known < least_known_share)
        problems.add("words",
            std::to_string(unknown_count) + " of " + std::to_string(spelling.words) + " words unknown to "
                + row.dictionary + " (at least 95 % must be known):" + listed);
    else if (!unknown.empty())
        std::cout << "words unknown to " << row.dictionary << " (" << unknown_count << " of " << spelling.words
                  << ", within the 5 %):" << listed << '\n';
}

int check_document(const std::filesystem::path& path)
{
    const std::string folder = path.parent_path().filename().string();
    const std::string id = path.stem().string();
    Problems problems;
    const std::vector<Language_row> rows = language_rows();
    const Language_row* row = find_language(rows, id);
    if (row == nullptr || style_id_of(folder).empty()) {
        std::cerr << path << ": not a language of languages.txt in a style folder\n";
        return 1;
    }
    const std::string text = directions_test::file_text(path);
    try {
        if (Na::builtin_language_text(folder, id) != text)
            problems.add("library", "the compiled document differs from the file");
    } catch (const std::exception& error) {
        problems.add("library", std::string("does not find the document: ") + error.what());
    }

    const auto language = Na::parse_language(text);
    // Always the English document of the resource tree, so a document
    // checked elsewhere is held to the real one.
    const auto english
        = Na::parse_language(directions_test::file_text(std::filesystem::path(resource_tree()) / folder / "en.json"));
    if (language->language_id != id)
        problems.add("language", "the id is \"" + language->language_id + "\"");
    if (language->description != row->description)
        problems.add(
            "language", "the description is \"" + language->description + "\", not \"" + row->description + "\"");
    if (language->style_id != style_id_of(folder))
        problems.add("style", "the id is \"" + language->style_id + "\", not \"" + style_id_of(folder) + "\"");
    else {
        const std::map<std::string, std::string> rules = rules_of(*language, problems);
        Problems ignored;
        const std::map<std::string, std::string> english_rules = rules_of(*english, ignored);
        check_ids(rules, english_rules, id_changes(folder, id), problems);
        check_lookups(*language, *english, problems);
        check_parsing(*language, problems);
        check_shapes(*language, *english, rules, english_rules, problems);
        if (id != "en")
            check_words(*language, *english, *row, problems);
    }

    for (const std::string& line : problems.lines())
        std::cout << line << '\n';
    std::cout << folder << '/' << id << ": " << language->strings.size() << " strings, "
              << (problems.empty() ? "all checks pass" : std::to_string(problems.lines().size()) + " problems") << '\n';
    return problems.empty() ? 0 : 1;
}

int list_missing(const std::filesystem::path& tree)
{
    int missing = 0;
    for (const char* folder : Na::builtin_directions_folders) {
        for (const char* id : Na::builtin_directions_languages) {
            const std::filesystem::path document = tree / folder / (std::string(id) + ".json");
            if (!std::filesystem::exists(document)) {
                std::cout << "missing: " << folder << '/' << id << ".json\n";
                ++missing;
            }
        }
    }
    std::cout << missing << " of " << Na::builtin_directions_folders.size() * Na::builtin_directions_languages.size()
              << " documents missing\n";
    return missing == 0 ? 0 : 1;
}

} // namespace language_document_case

int main(int argc, char** argv)
{
    try {
        if (argc == 3 && std::string(argv[1]) == "--missing")
            return language_document_case::list_missing(argv[2]);
        if (argc == 2)
            return language_document_case::check_document(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << '\n';
        return 1;
    }
    std::cerr << "usage: " << argv[0] << " <routing/res/na/<folder>/<id>.json> | --missing <routing/res/na>\n";
    return 2;
}
