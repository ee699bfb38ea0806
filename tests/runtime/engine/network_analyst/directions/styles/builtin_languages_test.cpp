// The built-in language documents: English in each of the three style
// folders, read from the embedded texts, with the id lists and quoted
// templates of tests/data and every string its style names; the seventeen
// languages of the list and no other code naming a document. The other
// languages' documents are checked one by one as data
// (language_document_case.cpp).

#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/directions/styles/builtin_documents.h"

#include "network_analyst/errors/Network_analyst_exception.h"

#include "directions_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace builtin_languages_test {

namespace Na = Vexa_runtimecore::Network_analyst;

// One row per style folder, and the tests below loop over the rows. The folder name selects a
// document, style_id is the id every document in that folder must carry, and the last two members
// describe the English document alone.
struct Folder
{
    const char* name;
    const char* style_id;
    std::size_t strings;
    // When false, the English document must have no lookups at all, rather than merely lacking
    // this one.
    bool has_exit_numbers;
};

const Folder folders[] = {
    { "plenar", "NA Plenar", 183, true },
    { "navigation", "NA Navigation", 180, true },
    { "campus", "NA Campus", 249, false },
};

std::vector<std::string> data_lines(const std::string& file)
{
    // The macro and "/english/" are adjacent string literals joined at compile time, so the macro
    // has to expand to a quoted literal without a trailing slash.
    return directions_test::data_lines(DIRECTIONS_TEST_DATA "/english/" + file);
}

std::unique_ptr<Na::Directions_language_resources> english(const Folder& folder)
{
    // builtin_language_text throws for a folder or code it does not recognise, where
    // builtin_language_document returns an empty text. Going through the throwing call means a
    // missing document ends the test with that exception instead of handing empty text to the
    // parser. Each call parses afresh and the caller owns the result.
    return Na::parse_language(Na::builtin_language_text(folder.name, "en"));
}

std::map<std::string, std::string> templates_of(const Na::Directions_language_resources& language)
{
    std::map<std::string, std::string> templates;
    for (const Na::Language_string& string : language.strings)
        templates.emplace(string.id, string.rule);
    return templates;
}

// Every string id a style names: instructions, sectors, cases, token
// resources, unit and group resources, landmarks.
std::set<std::string> named_string_ids(const Na::Directions_style_config& style)
{
    // A set, because several instructions or tokens may name the same string; its size therefore
    // counts distinct ids.
    std::set<std::string> ids;
    for (const auto& evaluator : style.evaluators) {
        for (const auto& instruction : evaluator.instructions) {
            ids.insert(instruction.string_id);
            // The keyed string is optional. Without this check an empty id would enter the set and
            // then be looked for in the language document.
            if (!instruction.keyed_string_id.empty())
                ids.insert(instruction.keyed_string_id);
        }
    }
    for (const auto& token : style.tokens.sector_tokens) {
        for (const auto& sector : token.range_sectors)
            ids.insert(sector.string_id);
        // These two sectors may go without a string, so empty ids are skipped. The range sectors
        // above are inserted unchecked, so an empty id there makes the caller's lookup fail.
        // Taking pointers avoids copying the sectors into the list.
        for (const Na::Sector_config* sector : { &token.none_sector, &token.other_sector }) {
            if (!sector->string_id.empty())
                ids.insert(sector->string_id);
        }
    }
    for (const auto& token : style.tokens.select_tokens) {
        for (const auto& token_case : token.cases)
            ids.insert(token_case.string_id);
    }
    for (const auto& token : style.tokens.system_tokens) {
        for (const auto& resource : token.resources)
            ids.insert(resource.string_id);
    }
    for (const auto& unit : style.formatting.units) {
        // A resource is a pair whose first half says which item it is for and whose second half is
        // the string id; only the second matters here.
        for (const auto& resource : unit.resources)
            ids.insert(resource.second);
    }
    for (const auto& group : style.formatting.groups) {
        for (const auto& resource : group->resources)
            ids.insert(resource.second);
    }
    for (const auto& landmark : style.landmarks)
        ids.insert(landmark.string_id);
    return ids;
}

TEST(Builtin_languages, embedded_documents_are_the_files_of_the_resource_tree)
{
    for (const Folder& folder : folders) {
        const std::string file = directions_test::file_text(
            std::string(DIRECTIONS_STYLES_SOURCE "/resources/routing/res/na/") + folder.name + "/en.json");
        // Checked first so that an empty file is reported by folder name, not as a mismatch of a
        // whole document.
        ASSERT_FALSE(file.empty()) << folder.name;
        EXPECT_EQ(Na::builtin_language_text(folder.name, "en"), file) << folder.name;
    }
}

TEST(Builtin_languages, english_documents_hold_the_listed_strings)
{
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.name);
        const auto language = english(folder);
        EXPECT_EQ(language->language_id, "en");
        EXPECT_EQ(language->description, "English");
        EXPECT_EQ(language->style_id, folder.style_id);
        ASSERT_EQ(language->strings.size(), folder.strings);
        std::vector<std::string> ids;
        for (const Na::Language_string& string : language->strings)
            ids.push_back(string.id);
        // Sorting makes the order of strings in the document irrelevant, but the list file must
        // itself be in std::string order, with upper case before lower case. Both sides are
        // vectors, so an id repeated in the document alone is a difference.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, data_lines(std::string(folder.name) + "_ids.txt"));
        if (!folder.has_exit_numbers) {
            EXPECT_TRUE(language->lookups.empty());
            continue;
        }
        // Fatal, because the next line indexes the list. It leaves the whole test, so later
        // folders go unchecked.
        ASSERT_EQ(language->lookups.size(), 1u);
        const Na::Lookup_mapping& exits = *language->lookups[0];
        EXPECT_EQ(exits.id, "ExitNumberString");
        EXPECT_EQ(exits.default_value, "");
        const char* words[]
            = { "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth" };
        ASSERT_EQ(exits.pairs.size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            // Keys count from 1 while the index counts from 0: i = 0 expects "1" paired with
            // "{first}", and i = 9 expects "10" paired with "{tenth}".
            EXPECT_EQ(exits.pairs[i].first, std::to_string(i + 1));
            EXPECT_EQ(exits.pairs[i].second, std::string("{") + words[i] + "}");
        }
    }
}

TEST(Builtin_languages, quoted_templates_byte_for_byte)
{
    std::vector<std::map<std::string, std::string>> documents;
    for (const Folder& folder : folders)
        documents.push_back(templates_of(*english(folder)));
    const std::vector<std::string> rows = data_lines("quoted_templates.txt");
    // The row count is pinned because a shortened data file would otherwise pass with fewer
    // templates checked.
    EXPECT_EQ(rows.size(), 33u);
    for (const std::string& row : rows) {
        // Only the first tab separates id from template, so any later tab belongs to the template
        // and is compared with it.
        const std::size_t tab = row.find('\t');
        ASSERT_NE(tab, std::string::npos) << row;
        const std::string id = row.substr(0, tab);
        const std::string expected = row.substr(tab + 1);
        int found = 0;
        for (const auto& templates : documents) {
            const auto it = templates.find(id);
            // A quoted id need not be in all three documents, but each one that has it must hold
            // the same text. The count afterwards fails a row whose id is in none of them.
            if (it == templates.end())
                continue;
            EXPECT_EQ(it->second, expected) << id;
            ++found;
        }
        EXPECT_GT(found, 0) << id;
    }
}

TEST(Builtin_languages, every_string_a_style_names_is_in_its_english_document)
{
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.name);
        const auto language = english(folder);
        // The language names the style it belongs to.
        const auto style = Na::select_builtin_style(language->style_id);
        const std::map<std::string, std::string> templates = templates_of(*language);
        const std::set<std::string> named = named_string_ids(*style);
        // Guards the loop below, which would pass without checking anything if no ids were
        // collected.
        EXPECT_GT(named.size(), 50u);
        for (const std::string& id : named)
            EXPECT_EQ(templates.count(id), 1u) << id;
    }
}

// Checks both ways of asking for a document: one answers a refusal with an empty text, the other
// with an exception. An exception of another type is not caught here and fails the calling test.
void expect_not_recognized(const std::string& folder, const std::string& code)
{
    SCOPED_TRACE(folder + " " + code);
    EXPECT_TRUE(Na::builtin_language_document(folder, code).empty());
    try {
        Na::builtin_language_text(folder, code);
        ADD_FAILURE() << "a document";
    } catch (const Na::Network_analyst_exception& failure) {
        EXPECT_EQ(failure.type(), 0);
        // Must hold before the first problem is read on the next line.
        ASSERT_EQ(failure.problems().size(), 1u);
        EXPECT_EQ(failure.problems()[0].kind, 26);
        EXPECT_EQ(failure.analyst_message(), "Language was not recognized.");
    }
}

TEST(Builtin_languages, the_seventeen_languages_and_nothing_else_name_a_document)
{
    const std::vector<std::string> table = { "ar", "de", "en", "es", "fr", "he", "it", "ja", "ko", "lt", "nl", "pl",
        "pt-BR", "pt-PT", "ru", "sv", "zh-CN" };
    // Compares order as well as content, so moving a language within the list fails too.
    EXPECT_EQ(
        std::vector<std::string>(Na::builtin_directions_languages.begin(), Na::builtin_directions_languages.end()),
        table);
    const std::filesystem::path tree = DIRECTIONS_STYLES_SOURCE "/resources/routing/res/na";
    for (const Folder& folder : folders) {
        // Each language of the table answers with its document; one whose
        // document is not there yet is refused like an unknown code.
        for (const std::string& code : table) {
            const std::filesystem::path file = tree / folder.name / (code + ".json");
            // The file's presence decides the expectation, so both mismatches are caught: a file
            // that was not embedded, and an embedded document that has no file.
            if (std::filesystem::exists(file))
                EXPECT_EQ(Na::builtin_language_document(folder.name, code), directions_test::file_text(file)) << code;
            else
                expect_not_recognized(folder.name, code);
        }
        // Codes outside the table, however near, never reach a document.
        for (const char* code : { "EN", "en-US", "en_US", "de_DE", "de-DE", "pt-br", "pt", "zh", "zh-TW", "../en",
                 "./en", "en/../en", "en.json", "plenar/en", "en ", " en", "", "en\n" })
            expect_not_recognized(folder.name, code);
        // The explicit length keeps the NUL as a third character. Built from the bare literal, the
        // string would stop at the NUL and become "en", which is a recognised code.
        expect_not_recognized(folder.name, std::string("en\0", 3));
        // Every document of the resource tree is a language of the table,
        // named by its id, of the folder's style.
        for (const auto& entry : std::filesystem::directory_iterator(tree / folder.name)) {
            const auto language = Na::parse_language(directions_test::file_text(entry.path()));
            // Ties the id inside the document to its file name, as "pt-BR" to "pt-BR.json". Every
            // entry of the folder is parsed, so a stray file there fails the test as well.
            EXPECT_EQ(language->language_id + ".json", entry.path().filename().string());
            EXPECT_NE(std::find(table.begin(), table.end(), language->language_id), table.end()) << entry.path();
            EXPECT_EQ(language->style_id, folder.style_id);
        }
    }
    // Folder names are matched as exactly as codes: a capital, a trailing slash or a path that
    // would lead to the same directory is refused, even with the valid code "en".
    for (const char* folder : { "Plenar", "../plenar", "plenar/", "./plenar", "", "documents", "na/plenar" })
        expect_not_recognized(folder, "en");
}

} // namespace builtin_languages_test
