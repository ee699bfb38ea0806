#include "geocoding/configuration/grammar_section.h"

#include "geocoding/configuration/Configuration_loading.h"
#include "geocoding/configuration/value_expressions.h"

#include "common/text/utf_text.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

enum : std::uint8_t { grammar_section_id = 5 };

constexpr std::size_t symbol_bytes = 5;
constexpr std::size_t alternative_bytes = 2;
constexpr std::size_t element_bytes = 2;

bool bit(std::uint32_t flags, int n)
{
    return ((flags >> n) & 1) != 0;
}

// Stored 0 inherits; 1 and 2 stand as they are; 3 is mode 0.
std::uint8_t boundary_mode(std::uint32_t flags, int first_bit)
{
    static constexpr std::uint8_t modes[] = { 3, 1, 2, 0 };
    return modes[(flags >> first_bit) & 3];
}

class Grammar_reader
{
public:
    Grammar_reader(Configuration_loading& loading, Section_reader& reader)
        : loading_(loading)
        , contents_(loading.contents)
        , reader_(reader)
    { }

    void read()
    {
        const std::uint16_t root = reader_.u16();
        const std::uint16_t n = reader_.count(symbol_bytes);
        if (root > n)
            throw_malformed();
        file_symbols_ = n;
        auto& symbols = contents_.symbols;
        symbols.clear();
        symbols.reserve(n);
        for (std::uint16_t i = 0; i < n; ++i)
            symbols.push_back(std::make_unique<Symbol>());
        contents_.multi_field_root = root == 0 ? nullptr : symbols[root - 1].get();
        for (std::uint16_t i = 0; i < n; ++i)
            read_symbol(*symbols[i]);
        // A wrapper may name a symbol read after it.
        for (Symbol* wrapper : wrappers_)
            wrapper->name = wrapper->alternatives[0]->elements[0].symbol->name;
        for (auto& created : created_)
            symbols.push_back(std::move(created));
        for (auto& symbol : symbols)
            normalise_weights(*symbol);
    }

private:
    Symbol* file_symbol(std::uint32_t number) const
    {
        return contents_.symbols[checked_reference(number, file_symbols_)].get();
    }

    Symbol* create(Symbol::Kind kind)
    {
        created_.push_back(std::make_unique<Symbol>());
        created_.back()->kind = kind;
        return created_.back().get();
    }

    void read_symbol(Symbol& symbol)
    {
        const std::uint8_t flags = reader_.u8();
        symbol.name = reader_.narrow_text();
        symbol.tag = bit(flags, 0);
        symbol.terminal = bit(flags, 1);
        if (symbol.tag && symbol.terminal)
            throw_malformed();
        if (symbol.terminal && bit(flags, 2)) {
            const std::uint16_t table = reader_.u16();
            checked_reference(table, contents_.character_tables.size());
            loading_.character_table_numbers.emplace_back(&symbol, table);
        }
        if (bit(flags, 3))
            symbol.linked_symbol = file_symbol(reader_.u16());
        if (bit(flags, 4)) {
            const std::uint16_t dictionary = reader_.u16();
            if (dictionary == 0)
                throw_malformed();
            loading_.synonym_dictionary_numbers.emplace_back(&symbol, dictionary);
        }
        for (std::uint16_t k = reader_.count(alternative_bytes); k > 0; --k)
            symbol.alternatives.push_back(read_alternative());
    }

    std::unique_ptr<Grammar_alternative> read_alternative()
    {
        auto alternative = std::make_unique<Grammar_alternative>();
        const std::uint16_t flags = reader_.u16();
        const std::uint16_t reference = bit(flags, 0) ? reader_.u16() : 0;
        const std::u16string separators = bit(flags, 5) ? reader_.wide_text() : std::u16string();
        std::string search_name = bit(flags, 6) ? reader_.narrow_text() : std::string();
        const double weight = bit(flags, 7) ? reader_.f32() : 1.0;
        if (bit(flags, 8))
            alternative->name = reader_.narrow_text();
        const double threshold = bit(flags, 10) ? reader_.f32() : 0.0;
        if (bit(flags, 12))
            alternative->action = read_action();
        alternative->needs_extent = bit(flags, 11);
        if (threshold > 0.0) {
            alternative->has_threshold = true;
            alternative->threshold = threshold / 100.0;
        } else if (bit(flags, 9)) {
            alternative->has_threshold = true;
            alternative->threshold = -1.0;
        }
        if (reference != 0) {
            Grammar_element& element = alternative->elements.emplace_back();
            element.symbol = file_symbol(reference);
            element.weight = weight;
            element.search_name = std::move(search_name);
            element.left_mode = boundary_mode(flags, 1);
            element.right_mode = boundary_mode(flags, 3);
            if (!separators.empty())
                element.separator_class = std::make_unique<Charset>(separators, true);
            return alternative;
        }
        alternative->elements.resize(reader_.count(element_bytes));
        for (Grammar_element& element : alternative->elements)
            read_element(element);
        return alternative;
    }

    std::unique_ptr<Grammar_action> read_action()
    {
        auto action = std::make_unique<Grammar_action>();
        const std::uint8_t flags = reader_.u8();
        if (bit(flags, 1))
            action->name = reader_.narrow_text();
        if (bit(flags, 0)) {
            const std::uint16_t formatter = reader_.u16();
            if (formatter != 0)
                action->formatter
                    = contents_
                          .candidate_formatters[checked_reference(formatter, contents_.candidate_formatters.size())]
                          .get();
        }
        action->row = std::make_unique<Virtual_row_impl>();
        action->value = read_value_expression(reader_, loading_);
        action->value->set_host(action->row.get());
        return action;
    }

    void read_element(Grammar_element& element)
    {
        const std::uint16_t flags = reader_.u16();
        const std::uint16_t number = bit(flags, 0) ? reader_.u16() : 0;
        if (bit(flags, 5))
            // An empty set throws std::invalid_argument "Invalid parameters".
            element.separator_class = std::make_unique<Charset>(reader_.wide_text(), true);
        if (bit(flags, 6))
            element.search_name = reader_.narrow_text();
        element.weight = bit(flags, 7) ? reader_.f32() : 1.0;
        Symbol* linked = bit(flags, 9) ? file_symbol(reader_.u16()) : nullptr;
        const std::u16string literal = bit(flags, 10) ? reader_.wide_text() : std::u16string();
        element.left_mode = boundary_mode(flags, 1);
        element.right_mode = boundary_mode(flags, 3);
        if (bit(flags, 8)) {
            const auto entry = loading_.input_field_index_by_entry.find(number - 1u);
            if (number == 0 || entry == loading_.input_field_index_by_entry.end())
                throw_malformed();
            element.symbol = create(Symbol::input_field);
            element.weight = entry->second;
        } else if (number != 0) {
            Symbol* target = file_symbol(number);
            element.symbol = linked == nullptr ? target : wrap(*target, *linked);
        } else {
            if (literal.empty())
                throw_malformed();
            Symbol* symbol = create(Symbol::literal);
            Common::utf16_to_utf8(literal, symbol->name);
            if (literal.size() > 2 && literal.front() == u'`' && literal.back() == u'`')
                symbol->expression
                    = std::make_unique<Regular_expression>(std::u16string_view(literal).substr(1, literal.size() - 2));
            else
                symbol->literal_text = literal;
            symbol->linked_symbol = linked;
            if (linked == nullptr)
                element.weight = 0.0;
            element.symbol = symbol;
        }
    }

    // A symbol of the target's name that matches the target and names the
    // linked symbol.
    Symbol* wrap(Symbol& target, Symbol& linked)
    {
        Symbol* wrapper = create(Symbol::nonterminal);
        wrappers_.push_back(wrapper);
        wrapper->linked_symbol = &linked;
        auto alternative = std::make_unique<Grammar_alternative>();
        alternative->elements.emplace_back().symbol = &target;
        wrapper->alternatives.push_back(std::move(alternative));
        return wrapper;
    }

    static void normalise_weights(Symbol& symbol)
    {
        for (auto& alternative : symbol.alternatives) {
            double sum = 0.0;
            for (const Grammar_element& element : alternative->elements)
                if (element.symbol != nullptr && element.symbol->kind == Symbol::nonterminal)
                    sum += element.weight;
            if (sum <= 0.0)
                continue;
            for (Grammar_element& element : alternative->elements)
                if (element.symbol != nullptr && element.symbol->kind == Symbol::nonterminal)
                    element.weight /= sum;
        }
    }

    Configuration_loading& loading_;
    Configuration_contents& contents_;
    Section_reader& reader_;
    std::size_t file_symbols_ = 0;
    std::vector<std::unique_ptr<Symbol>> created_;
    std::vector<Symbol*> wrappers_;
};

} // namespace

void read_grammar(Configuration_loading& loading)
{
    auto reader = loading.section(grammar_section_id);
    if (reader)
        Grammar_reader(loading, *reader).read();
}

void build_built_in_symbols(Configuration_contents& contents)
{
    Symbol& terminator = contents.terminator_symbol;
    terminator.name = "TERMINATOR";
    terminator.kind = Symbol::literal;
    terminator.literal_text.assign(1, u'\xFFFF');

    Symbol& text = contents.text_symbol;
    text.name = "$TEXT";
    text.kind = Symbol::nonterminal;
    text.alternatives.clear();
    auto alternative = std::make_unique<Grammar_alternative>();
    alternative->elements.resize(2);
    alternative->elements[1].symbol = &terminator;
    for (Grammar_element& element : alternative->elements)
        element.left_mode = 2;
    text.alternatives.push_back(std::move(alternative));
}

} // namespace Vexa_runtimecore::Geocoding
