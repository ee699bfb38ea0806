#include "support/Locator_configuration_writer.h"

#include "support/street_reference_table.h"

#include "geocoding/common/Variant.h"

#include <algorithm>
#include <string>

using namespace Configuration_description;
using Vexa_runtimecore::Geocoding::Character_table;

namespace {

// Symbol numbers of the street grammar.
enum Grammar_symbol : std::uint16_t {
    single_line_symbol = 1,
    house_number_symbol,
    street_name_symbol,
    street_type_symbol,
    optional_type_symbol,
    city_symbol,
    optional_city_symbol,
    postal_code_symbol,
    optional_postal_symbol,
    prefix_symbol,
    optional_prefix_symbol,
    name_symbol,
    multi_field_symbol,
    // One tag per direction, then one per street type.
    direction_tag_symbol,
};

// The spellings of each direction; a tag groups them, so that "NORTH" typed
// for a stored "N" is the same prefix.
const std::vector<std::pair<const char*, std::vector<const char*>>>& directions()
{
    static const std::vector<std::pair<const char*, std::vector<const char*>>> spellings = {
        { "North", { "N", "NORTH" } },
        { "South", { "S", "SOUTH" } },
        { "East", { "E", "EAST" } },
        { "West", { "W", "WEST" } },
        { "Northeast", { "NE", "NORTHEAST" } },
        { "Northwest", { "NW", "NORTHWEST" } },
        { "Southeast", { "SE", "SOUTHEAST" } },
        { "Southwest", { "SW", "SOUTHWEST" } },
    };
    return spellings;
}

// The types of the known ones and those the data adds, in that order; a
// type the data writes that no spelling names is a type of its own,
// spelled as written in capitals.
std::vector<Street_type> street_types_of(const std::vector<std::u16string>& written_types)
{
    std::vector<Street_type> types = known_street_types();
    const auto capitals = [](const std::u16string& text) {
        std::string out = Vexa_runtimecore::Geocoding::Variant(text).to_utf8();
        for (char& c : out)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return out;
    };
    for (const std::u16string& written : written_types) {
        if (written.empty())
            continue;
        const std::string spelling = capitals(written);
        const bool known = std::any_of(types.begin(), types.end(), [&](const Street_type& type) {
            return std::find(type.spellings.begin(), type.spellings.end(), spelling) != type.spellings.end();
        });
        if (!known)
            types.push_back({ Vexa_runtimecore::Geocoding::Variant(written).to_utf8(), { spelling } });
    }
    return types;
}

std::uint16_t type_tag_symbol(std::size_t type)
{
    return std::uint16_t(direction_tag_symbol + directions().size() + type);
}

Symbol symbol(std::string symbol_name, std::vector<Alternative> alternatives = {})
{
    return named_symbol(std::move(symbol_name), std::move(alternatives));
}

// The symbol itself or nothing.
Symbol optional(std::string symbol_name, std::uint16_t of)
{
    return symbol(std::move(symbol_name), { sequence({ symbol_element(of) }), sequence({}) });
}

Grammar street_grammar(const std::vector<Street_type>& street_types)
{
    Grammar grammar;
    grammar.root = multi_field_symbol;
    // The street name opens the street search; the city after it reaches
    // the search through the table of open searches. The prefix and the
    // type are terminal symbols: they search no dictionary, so the search
    // needs no relationship of theirs, and are scored as parts of the
    // street by their tags ("ST" typed for a stored "STREET" is the same
    // type, "AVENUE" another).
    Element street_name = symbol_element(street_name_symbol, 7.0f);
    street_name.search_name = "Street";
    Alternative address = sequence({ symbol_element(house_number_symbol, 4.0f), street_name,
        symbol_element(optional_city_symbol, 1.0f), symbol_element(optional_postal_symbol, 1.0f) });
    address.name = "StreetAddress";
    address.threshold = 60.0f;
    address.action = Action { std::string("Address"), std::uint16_t(1), Value::component(".Street", 0, "") };
    Symbol street_type = symbol("StreetType");
    street_type.terminal = true;
    street_type.table = 1;
    Symbol prefix = symbol("Prefix");
    prefix.terminal = true;
    prefix.table = 1;
    std::vector<Symbol> tags;
    const auto add_tag
        = [&tags](Symbol& terminal, std::uint16_t number, const std::string& name, const auto& spellings) {
              terminal.alternatives.push_back(sequence({ symbol_element(number) }));
              Symbol tag = symbol(name);
              tag.tag = true;
              for (const auto& spelling : spellings)
                  tag.alternatives.push_back(sequence({ literal_element(spelling) }));
              tags.push_back(std::move(tag));
          };
    for (std::size_t d = 0; d < directions().size(); ++d)
        add_tag(prefix, std::uint16_t(direction_tag_symbol + d), directions()[d].first, directions()[d].second);
    for (std::size_t t = 0; t < street_types.size(); ++t)
        add_tag(street_type, type_tag_symbol(t), street_types[t].name, street_types[t].spellings);
    // The multi-field request: the street field holds the house number and
    // the street, then the city and the postal code fields follow.
    Alternative fields = sequence({ symbol_element(house_number_symbol, 4.0f), street_name, input_element(3), symbol_element(optional_city_symbol, 1.0f), input_element(4),
        symbol_element(optional_postal_symbol, 1.0f) });
    fields.name = "StreetAddress";
    fields.action = address.action;
    grammar.symbols = {
        symbol("SingleLine", { address }),
        // A number, or a number and the letter of a flat ("811C").
        symbol("HouseNumber",
            { sequence({ literal_element("`[0-9]+[A-Za-z]`") }), sequence({ literal_element("`[0-9]+`") }) }),
        symbol("StreetName",
            { sequence({ symbol_element(optional_prefix_symbol), symbol_element(name_symbol, 4.0f),
                symbol_element(optional_type_symbol) }) }),
        street_type,
        optional("OptionalType", street_type_symbol),
        symbol("City"),
        symbol("OptionalCity",
            { sequence({ literal_element(","), symbol_element(city_symbol) }),
                sequence({ symbol_element(city_symbol) }), sequence({}) }),
        symbol("PostalCode", { sequence({ literal_element("`[0-9]+`") }) }),
        optional("OptionalPostal", postal_code_symbol),
        prefix,
        optional("OptionalPrefix", prefix_symbol),
        symbol("Name"),
        symbol("MultiField", { fields }),
    };
    grammar.symbols.insert(grammar.symbols.end(), tags.begin(), tags.end());
    return grammar;
}

std::vector<Synonym_dictionary> street_synonyms(std::size_t extra_groups)
{
    Synonym_dictionary types;
    types.table = 1;
    for (const auto& group : std::vector<std::vector<std::string>> {
             { "AVENUE", "AVE", "AV" }, { "STREET", "ST", "STR" }, { "BOULEVARD", "BLVD", "BD" } }) {
        std::vector<Synonym_member> members;
        for (const std::string& text : group)
            members.push_back({ std::nullopt, text });
        types.groups.push_back(members);
    }
    for (std::size_t i = 0; i < extra_groups; ++i) {
        const std::string stem = "TYPE" + std::to_string(i);
        types.groups.push_back(
            { { std::nullopt, stem + "WAY" }, { std::nullopt, stem + "W" }, { std::nullopt, stem } });
    }
    return { types };
}

// The accented letters of Latin-1 and Latin Extended-A by the letter they
// fold to: upper-case forms, then lower-case ones.
struct Folded_letters
{
    const char16_t* base;
    const char16_t* upper;
    const char16_t* lower;
};

const std::vector<Folded_letters>& folded_letters()
{
    static const std::vector<Folded_letters> letters = {
        { u"A", u"ÀÁÂÃÄÅĀĂĄ", u"àáâãäåāăą" },
        { u"C", u"ÇĆĈĊČ", u"çćĉċč" },
        { u"D", u"ĎĐ", u"ďđ" },
        { u"E", u"ÈÉÊËĒĔĖĘĚ", u"èéêëēĕėęě" },
        { u"G", u"ĜĞĠĢ", u"ĝğġģ" },
        { u"H", u"ĤĦ", u"ĥħ" },
        { u"I", u"ÌÍÎÏĨĪĬĮİ", u"ìíîïĩīĭįı" },
        { u"J", u"Ĵ", u"ĵ" },
        { u"K", u"Ķ", u"ķ" },
        { u"L", u"ĹĻĽŁ", u"ĺļľł" },
        { u"N", u"ÑŃŅŇ", u"ñńņň" },
        { u"O", u"ÒÓÔÕÖØŌŎŐ", u"òóôõöøōŏő" },
        { u"R", u"ŔŖŘ", u"ŕŗř" },
        { u"S", u"ŚŜŞŠ", u"śŝşš" },
        { u"T", u"ŢŤŦ", u"ţťŧ" },
        { u"U", u"ÙÚÛÜŨŪŬŮŰŲ", u"ùúûüũūŭůűų" },
        { u"W", u"Ŵ", u"ŵ" },
        { u"Y", u"ÝŶŸ", u"ýÿŷ" },
        { u"Z", u"ŹŻŽ", u"źżž" },
    };
    return letters;
}

// The characters of a text as the tokens of a substitution rule.
std::u16string tokens(std::u16string_view characters)
{
    std::u16string spaced;
    for (const char16_t unit : characters) {
        if (!spaced.empty())
            spaced += u' ';
        spaced += unit;
    }
    return spaced;
}

// Thresholds on the scale of "SpellingSensitivity" (0 to 100): an entry
// applies while the sensitivity is at or below its threshold.
std::vector<Character_table> street_tables()
{
    // Up to the default sensitivity of 80 any letter of the data's scripts
    // may stand for another or be skipped, one error from the second letter
    // on: a typed street name with one wrong, dropped or doubled letter
    // still reaches its key.
    std::u16string letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                             u"ßÆæÞþÐð"
                             u"ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώ"
                             u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    for (const Folded_letters& folded : folded_letters())
        letters.append(folded.upper).append(folded.lower);
    Character_table defaults;
    defaults.name = "default";
    defaults.list_a = { { u"-'.", 100.0, 0.0, true }, { letters, 80.0, 0.0, true } };
    defaults.list_b = { { u"AEIOU", 100.0, 0.5, false } };
    defaults.list_c = { { u" ", 100.0, 0.0, true } };
    defaults.allowances = { { { 0, 1, 1, 1, 1, 2 }, 100.0 } };
    defaults.rules = { { u"PH", u"F", 100.0, 0.5, true, 1 }, { letters, letters, 80.0, 1.0, false, 2 } };
    Character_table scoring;
    scoring.name = "scoring";
    scoring.list_a = { { u"AEIOU", 100.0, 0.5, false } };
    scoring.list_b = { { u"LST", 100.0, 0.3, false } };
    scoring.rules = { { u"C", u"K", 100.0, 0.4, true, 2 } };
    // An accent left out is the same letter at any sensitivity, the first
    // letter too ("Epinette" for "Épinette"); in the scoring an accent left
    // out or typed costs a tenth of an edit.
    for (const Folded_letters& folded : folded_letters()) {
        const std::u16string lower_base(1, char16_t(folded.base[0] - u'A' + u'a'));
        defaults.rules.push_back({ folded.base, tokens(folded.upper), 100.0, 0.0, false, 1 });
        defaults.rules.push_back({ lower_base, tokens(folded.lower), 100.0, 0.0, false, 1 });
        scoring.rules.push_back(
            { std::u16string(folded.upper) + folded.lower, std::u16string(folded.base) + lower_base, 100.0, 0.1, true, 2 });
    }
    return { defaults, scoring };
}

Method method(std::string method_name, std::vector<Value> arguments, Properties parameters = {})
{
    return Method { std::move(method_name), std::move(parameters), std::move(arguments) };
}

Output_field output(std::uint8_t type_code, std::uint8_t source, std::string field_name)
{
    Output_field field;
    field.type_code = type_code;
    field.source = source;
    field.name = std::move(field_name);
    field.alias = field.name;
    return field;
}

Mapping street_mapping()
{
    Mapping mapping;
    mapping.geometry_code = 2;
    const Value input = Value::input();
    const auto column = [](Street_field field) { return Value::column_value(static_cast<std::uint16_t>(field + 1)); };
    // Texts are scored by the edit costs of the "scoring" table: a slip in a
    // name costs score, while the "default" table's skippable letters only
    // widen the search.
    const Properties scoring { { "CharacterTable", { "scoring" } } };
    mapping.reference_fields = {
        { "Prefix", false, prefix_symbol, std::nullopt },
        { "Street", true, name_symbol, method("CalculatePermutableScore", { input, column(street_name) }, scoring) },
        { "Type", false, street_type_symbol, std::nullopt },
        // Each record is one side of a segment, with that side's range.
        { "From", false, house_number_symbol,
            method("MatchHouseToRange", { input, column(street_from), column(street_to) }) },
        { "To", false, 0, std::nullopt },
        { "Side", false, 0, std::nullopt },
        { "City", false, city_symbol, method("CalculateScore", { input, column(street_city) }, scoring) },
        { "Postal", false, postal_code_symbol, std::nullopt },
        // The shape ids, which the data adds after the table's fields.
        { "Shape_id", false, 0, std::nullopt },
    };
    Output_field shape = output(7, 1, "Shape");
    shape.component = "Shape";
    shape.spatial_reference = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                              "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
    Output_field score = output(3, 1, "Score");
    score.component = "Score";
    Output_field address = output(0, 3, "Match_addr");
    address.formatter = 1;
    address.length = 120;
    Output_field street = output(0, 2, "StreetName");
    street.data_index = street_name;
    Output_field city_field = output(0, 2, "City");
    city_field.data_index = street_city;
    city_field.switch_property = "ShowCity";
    Output_field side = output(0, 2, "Side");
    side.data_index = street_side;
    mapping.output_fields = { shape, score, address, street, city_field, side };
    // Houses stand beside the street on their own side, forward and in
    // reverse alike, so that a place is nearest to the houses of its side.
    const Properties offsets { { "SideOffset", { std::to_string(street_house_side_offset) } }, { "SideOffsetUnits", { "Meters" } } };
    mapping.geometry_method = method("Interpolate",
        { Value::column_value(0), Value::component("Pct_along", 4, "50"), column(street_side) }, offsets);
    mapping.annotations
        = { { street_name, 1, true, "Street", "Street name", 0 }, { street_type, 0, false, "Type", "Street type", 0 },
              { street_city, 0, true, "City", "City name", 2 }, { street_from, 0, false, "From", "", 1 } };
    mapping.groups_a = { { street_name, street_city } };
    mapping.groups_b = { { street_name } };
    // A reverse answer is a new candidate, the house or the crossing, made
    // of the streets it was found on: its address reads them.
    Output_field house_address = address;
    house_address.formatter = 2;
    Output_field crossing_address = address;
    crossing_address.formatter = 3;
    Properties house_fields = offsets;
    house_fields.insert(
        house_fields.end(), { { "FromField", { "From" } }, { "ToField", { "To" } }, { "SideField", { "Side" } } });
    Reverse_definition houses { "Address", true, { house_address }, method("GenerateHousesFromRange", {}, house_fields) };
    Reverse_definition crossings { "Intersection", true, { crossing_address },
        method("ReverseGeocodeIntersections", {}, { { "FeatureNameFields", { "Street" } } }) };
    mapping.reverse_definitions = { houses, crossings };
    return mapping;
}

// The address of a geocoded candidate (the number the house range matched,
// then the street), of a house found by reverse geocoding (its number and its
// street, sub-candidate 1) and of a crossing of streets 1 and 2.
std::vector<Formatter> street_formatters()
{
    const auto column = [](Street_field field) { return Value::column_value(static_cast<std::uint16_t>(field + 1)); };
    const Formatter geocoded {
        { "", "", {}, Value::component("House", 0, "") },
        { " ", "", {}, column(street_prefix) },
        { " ", "", {}, column(street_name) },
        { " ", "", {}, column(street_type) },
        { ", ", "", {}, column(street_city) },
    };
    const Formatter house {
        { "", "", {}, Value::component("House", 0, "") },
        { " ", "", { 1 }, column(street_prefix) },
        { " ", "", { 1 }, column(street_name) },
        { " ", "", { 1 }, column(street_type) },
        { ", ", "", { 1 }, column(street_city) },
    };
    const Formatter crossing {
        { "", "", { 1 }, column(street_name) },
        { " ", "", { 1 }, column(street_type) },
        { " & ", "", { 2 }, column(street_name) },
        { " ", "", { 2 }, column(street_type) },
        { ", ", "", { 1 }, column(street_city) },
    };
    return { geocoded, house, crossing };
}

} // namespace

const std::vector<Street_type>& known_street_types()
{
    static const std::vector<Street_type> types = {
        { "Avenue", { "AVENUE", "AVE", "AV" } },
        { "Street", { "STREET", "ST", "STR" } },
        { "Boulevard", { "BOULEVARD", "BLVD", "BD" } },
        { "Road", { "ROAD", "RD" } },
        { "Drive", { "DRIVE", "DR" } },
        { "Lane", { "LANE", "LN" } },
        { "Parkway", { "PARKWAY", "PKWY", "PKY" } },
        { "Court", { "COURT", "CT" } },
        { "Place", { "PLACE", "PL" } },
        { "Way", { "WAY", "WY" } },
        { "Terrace", { "TERRACE", "TER", "TERR" } },
        { "Circle", { "CIRCLE", "CIR" } },
        { "Crescent", { "CRESCENT", "CRES" } },
        { "Highway", { "HIGHWAY", "HWY" } },
        { "Square", { "SQUARE", "SQ" } },
        { "Trail", { "TRAIL", "TRL" } },
        { "Alley", { "ALLEY", "ALY" } },
        { "Plaza", { "PLAZA", "PLZ" } },
        { "Loop", { "LOOP" } },
        { "Row", { "ROW" } },
    };
    return types;
}

Configuration street_locator_configuration(std::size_t extra_groups, const std::vector<std::u16string>& written_types)
{
    Configuration configuration;
    configuration.properties
        = Properties { { "MinimumMatchScore", { "85" } }, { "StreetAddress", { "true" } }, { "ShowCity", { "true" } },
              { "Locator.Name", { "Streets" } }, { "Locator.Keywords", { "street", "address" } } };
    configuration.input_fields = std::vector<Input_field> {
        { 0, "SingleLine", "Single Line Input", single_line_symbol, false, { "Address" } },
        { 1, "Street", "Street or Intersection", 0, true, { "Addr", "Address1" } },
        { 1, "City", "City", 0, false, {} },
        { 1, "ZIP", "ZIP Code", 0, false, { "Postal", "PostalCode" } },
    };
    configuration.mapping = street_mapping();
    configuration.synonyms = street_synonyms(extra_groups);
    configuration.grammar = street_grammar(street_types_of(written_types));
    configuration.formatters = street_formatters();
    configuration.character_tables = street_tables();
    return configuration;
}
