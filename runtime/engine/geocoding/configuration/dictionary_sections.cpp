#include "geocoding/configuration/dictionary_sections.h"

#include "geocoding/configuration/Configuration_loading.h"
#include "geocoding/search/Search_strategy_impl.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

enum : std::uint8_t { synonym_section_id = 4 };

constexpr std::size_t synonym_dictionary_bytes = 3;
constexpr std::size_t synonym_group_bytes = 2;
constexpr std::size_t synonym_member_bytes = 1;

std::shared_ptr<Search_strategy> strategy_over(const Configuration_contents& contents, std::uint32_t table_number)
{
    const Character_table& table
        = *contents.character_tables[checked_reference(table_number, contents.character_tables.size())];
    return std::make_shared<Search_strategy_impl>(&table, nullptr, 0.0);
}

// One group as a symbol whose alternatives are its members: a grammar
// symbol, a literal text, or nothing (the empty phrase).
void read_group(Section_reader& reader, Configuration_loading& loading, Synonym_dictionary& dictionary)
{
    Symbol group;
    std::vector<std::unique_ptr<Symbol>> literals;
    for (std::uint16_t m = reader.count(synonym_member_bytes); m > 0; --m) {
        const std::uint8_t flags = reader.u8();
        const std::uint16_t number = (flags & 1) != 0 ? reader.u16() : 0;
        std::u16string text = (flags & 2) != 0 ? reader.wide_text() : std::u16string();
        auto& alternative = group.alternatives.emplace_back(std::make_unique<Grammar_alternative>());
        if ((flags & 1) != 0) {
            auto& symbols = loading.contents.symbols;
            alternative->elements.emplace_back().symbol = symbols[checked_reference(number, symbols.size())].get();
        } else if ((flags & 2) != 0) {
            literals.push_back(std::make_unique<Symbol>());
            literals.back()->kind = Symbol::literal;
            literals.back()->literal_text = std::move(text);
            alternative->elements.emplace_back().symbol = literals.back().get();
        }
    }
    dictionary.start_group();
    enumerate_phrases(
        group, [&dictionary](const std::u16string& phrase, Symbol*) { dictionary.add_synonym(phrase); },
        loading.phrase_budget);
}

} // namespace

void read_synonym_dictionaries(Configuration_loading& loading)
{
    auto reader = loading.section(synonym_section_id);
    if (!reader)
        return;
    for (std::uint16_t n = reader->count(synonym_dictionary_bytes); n > 0; --n) {
        const std::uint8_t flags = reader->u8();
        auto dictionary = std::make_unique<Synonym_dictionary>((flags & 1) != 0);
        if ((flags & 2) != 0)
            dictionary->set_strategy(strategy_over(loading.contents, reader->u16()));
        for (std::uint16_t g = reader->count(synonym_group_bytes); g > 0; --g)
            read_group(*reader, loading, *dictionary);
        loading.contents.synonym_dictionaries.push_back(std::move(dictionary));
    }
}

void attach_variants_sources(Configuration_loading& loading)
{
    auto& dictionaries = loading.contents.synonym_dictionaries;
    for (const auto& [symbol, number] : loading.synonym_dictionary_numbers)
        symbol->variants_source = dictionaries[checked_reference(number, dictionaries.size())].get();
}

void build_terminal_dictionaries(Configuration_loading& loading)
{
    std::map<Symbol*, std::uint32_t> table_numbers(
        loading.character_table_numbers.begin(), loading.character_table_numbers.end());
    for (const auto& symbol : loading.contents.symbols) {
        if (!symbol->terminal)
            continue;
        auto dictionary = std::make_unique<Terminal_dictionary>();
        Terminal_dictionary& phrases = *dictionary;
        enumerate_phrases(
            *symbol, [&phrases](const std::u16string& phrase, Symbol* tag) { phrases.add_phrase(phrase, tag); },
            loading.phrase_budget);
        const auto table = table_numbers.find(symbol.get());
        if (table != table_numbers.end())
            dictionary->set_strategy(strategy_over(loading.contents, table->second));
        symbol->terminal_dictionary = std::move(dictionary);
    }
}

} // namespace Vexa_runtimecore::Geocoding
