/*
 * Reads the tokens section, and the parameter and resource lists that landmarks use as well. A
 * token's type may come after its other members, so read_tokens gathers everything in one
 * Token_entry and add_token sorts it into the list for its type when the element ends. Parts that
 * do not belong to the type are dropped there, but they have been read and checked by then: a
 * select token holding a sector without a span type still fails. The entry is reset at the start
 * of each token, since the previous one was moved from.
 */
#include "network_analyst/directions/config/Style_section_readers.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst::Style_reading {

using namespace Directions_json;

namespace {

// Everything a token entry may carry; the token's type decides what is kept.
struct Token_entry
{
    std::string id;
    // A token that gives no type is kept as a system token.
    Token_type type = Token_type::eTTSystem;
    Token_feed_type feed_type = Token_feed_type::eTFTAzimuth;
    // The default is a range sector with no string id; it stays when the document gives no sector
    // of this kind.
    Sector_config none_sector;
    Sector_config other_sector;
    std::vector<Sector_config> range_sectors;
    std::vector<Case_config> cases;
    std::vector<Param_config> params;
    std::vector<Resource_config> resources;
};

// The "resources" of a sector or a case: each "stringId" replaces the string
// id, entries without one change nothing.
void read_string_id_resources(JSON_parser& parser, std::string& string_id)
{
    // The entries leave no record of their own, so the start and end callbacks have nothing to do.
    // The entries "A", one without a stringId, and "B" leave "B"; an empty list leaves the text as
    // it was.
    read_object_elements(
        parser, [] {},
        [&](std::string_view member) {
            if (member == "stringId")
                read_string(parser, string_id);
            else
                skip_value(parser);
        },
        [] {});
}

// Sectors are sorted as they are read: the last none and the last other
// sector stand, range sectors are appended in order.
void read_sectors(JSON_parser& parser, Token_entry& token)
{
    // Only an array starts the two single sectors afresh. A value of another kind is skipped and
    // must not wipe what an earlier array gave.
    if (parser.current_token() == JSON_token::start_array) {
        token.none_sector = Sector_config();
        token.other_sector = Sector_config();
    }
    Sector_config sector;
    bool has_span_type = false;
    read_object_elements(
        parser,
        [&] {
            // The sector was moved from at the end of the previous element, so it is assigned anew
            // rather than reused as it is.
            sector = Sector_config();
            has_span_type = false;
        },
        [&](std::string_view member) {
            if (member == "spanType") {
                // Only a string counts as giving the span type. Once it is up the flag stays up,
                // so a later spanType of another kind does not undo it.
                has_span_type = has_span_type || parser.current_token() == JSON_token::value_string;
                read_enum(parser, sector.span_type);
            } else if (member == "from")
                sector.from = parser.current_double();
            else if (member == "to")
                sector.to = parser.current_double();
            else if (member == "maneuverType")
                read_enum(parser, sector.maneuver_type);
            else if (member == "resources")
                read_string_id_resources(parser, sector.string_id);
            else
                skip_value(parser);
        },
        [&] {
            // The default span type is eSSTRange, so without this check a sector that lacks the
            // member would pass as a range.
            if (!has_span_type)
                throw_required_item_empty("sectors.spanType");
            // The sectors none, range, other, range end as one none sector, one other sector and
            // two range sectors. The switch has no default branch: a new span type needs its own
            // case, or its sectors are lost without an error.
            switch (sector.span_type) {
            case Sector_span_type::eSSTNone:
                token.none_sector = std::move(sector);
                break;
            case Sector_span_type::eSSTOther:
                token.other_sector = std::move(sector);
                break;
            case Sector_span_type::eSSTRange:
                token.range_sectors.push_back(std::move(sector));
                break;
            }
        });
}

void read_cases(JSON_parser& parser, std::vector<Case_config>& cases)
{
    // The value is not checked against a table here, so a misspelt case name gets through the
    // reading.
    read_object_elements(
        parser, [&] { cases.emplace_back(); },
        [&](std::string_view member) {
            Case_config& token_case = cases.back();
            if (member == "value")
                read_string(parser, token_case.value);
            else if (member == "maneuverType")
                read_enum(parser, token_case.maneuver_type);
            else if (member == "resources")
                read_string_id_resources(parser, token_case.string_id);
            else
                skip_value(parser);
        },
        [] {});
}

// Takes over the contents of the entry, which the caller must reset before using it again. A token
// type without a case here would vanish without an error.
void add_token(Token_entry&& entry, Tokens_config& tokens)
{
    switch (entry.type) {
    case Token_type::eTTSector:
        // The values follow the field order of Sector_token_config. The none and other sectors
        // have the same type, so swapping them would still compile.
        tokens.sector_tokens.push_back({ std::move(entry.id), entry.type, entry.feed_type, std::move(entry.none_sector),
            std::move(entry.other_sector), std::move(entry.range_sectors) });
        break;
    case Token_type::eTTSelect:
        // Keeps the feed type and the cases; sectors, parameters and resources are dropped.
        tokens.select_tokens.push_back({ std::move(entry.id), entry.type, entry.feed_type, std::move(entry.cases) });
        break;
    case Token_type::eTTPosition:
        // Position tokens keep only their parameters. Feed type and resources are dropped.
        tokens.position_tokens.push_back({ std::move(entry.id), entry.type, std::move(entry.params) });
        break;
    case Token_type::eTTSystem:
        // System tokens are the one kind that keeps resources of its own.
        tokens.system_tokens.push_back(
            { std::move(entry.id), entry.type, std::move(entry.params), std::move(entry.resources) });
        break;
    }
}

} // namespace

void read_params(JSON_parser& parser, std::vector<Param_config>& params)
{
    read_object_elements(
        parser, [&] { params.emplace_back(); },
        [&](std::string_view member) {
            Param_config& param = params.back();
            if (member == "name") {
                // A name outside the table is no error: the parameter keeps
                // the first name (landmarks write "distanceThreshold").
                if (parser.current_token() == JSON_token::value_string)
                    enum_from_name(parser.current_string(), param.name);
                else
                    skip_value(parser);
            } else if (member == "value")
                read_string(parser, param.value);
            else
                skip_value(parser);
        },
        [&] {
            // A value is required although a name is not: the entry {"value":"50"} is kept under
            // SignID, while {"name":"Threshold"} fails.
            if (params.back().value.empty())
                throw_required_item_empty("param.value");
        });
}

void read_token_resources(JSON_parser& parser, std::vector<Resource_config>& resources)
{
    // An entry without a string id is accepted here, so a caller that needs one must check for it.
    // An entry without a key stays Unkeyed.
    read_object_elements(
        parser, [&] { resources.emplace_back(); },
        [&](std::string_view member) {
            Resource_config& resource = resources.back();
            if (member == "stringId")
                read_string(parser, resource.string_id);
            else if (member == "key")
                read_enum(parser, resource.key);
            else
                skip_value(parser);
        },
        [] {});
}

void read_tokens(JSON_parser& parser, Tokens_config& tokens)
{
    // One entry serves all tokens. The section may hold the four token types in any mix; order is
    // kept only within the list of each type.
    Token_entry entry;
    read_object_elements(
        parser, [&] { entry = Token_entry(); },
        [&](std::string_view member) {
            if (member == "id")
                read_string(parser, entry.id);
            else if (member == "type")
                read_enum(parser, entry.type);
            else if (member == "feedType")
                read_enum(parser, entry.feed_type);
            else if (member == "sectors")
                read_sectors(parser, entry);
            else if (member == "cases")
                read_cases(parser, entry.cases);
            else if (member == "params")
                read_params(parser, entry.params);
            else if (member == "resources")
                read_token_resources(parser, entry.resources);
            else
                skip_value(parser);
        },
        [&] { add_token(std::move(entry), tokens); });
}

} // namespace Vexa_runtimecore::Network_analyst::Style_reading
