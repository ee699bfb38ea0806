#include "cim_rasterizer/json/Plaxen_label_stacking_properties.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_exception.h"

#include <utility>

namespace Vexa_runtimecore::Terrix_rest::CIM {

using Common::JSON_token;

namespace {

constexpr Plaxen_literal stack_alignments[] = { { "ChooseBest", 0 }, { "ConstrainLeftOrRight", 1 },
    { "ConstrainLeft", 2 }, { "ConstrainRight", 3 }, { "ConstrainCenter", 4 }, { nullptr, 0 } };

void read_separators(Common::JSON_parser& parser, std::vector<Plaxen_stacking_separator>& separators)
{
    if (parser.current_token() == JSON_token::value_null)
        return;
    if (parser.current_token() != JSON_token::start_array)
        throw Common::JSON_object_expecting_start_array_exception(
            parser.current_token_text(), parser.current_offset(), Common::facility_common);
    std::vector<Plaxen_stacking_separator> read;
    for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        if (token != JSON_token::value_null)
            read.push_back(read_stacking_separator(parser));
    }
    if (!read.empty())
        separators = std::move(read);
}

} // namespace

Plaxen_label_stacking_properties Plaxen_label_stacking_properties::read_json(Common::JSON_parser& parser)
{
    return read_plaxen_object<Plaxen_label_stacking_properties>(
        parser, [](auto& record, const std::string& key, auto& json) { return read_member(record, key, json); });
}

bool read_member(Plaxen_label_stacking_properties& record, const std::string& key, Common::JSON_parser& parser)
{
    using Stacking = Plaxen_label_stacking_properties;
    static constexpr std::pair<const char*, std::int32_t Stacking::*> integers[]
        = { { "maximumNumberOfLines", &Stacking::maximum_number_of_lines },
              { "minimumNumberOfCharsPerLine", &Stacking::minimum_number_of_chars_per_line },
              { "maximumNumberOfCharsPerLine", &Stacking::maximum_number_of_chars_per_line } };
    if (key == "stackAlignment") {
        if (parser.current_token() != JSON_token::value_null)
            record.stack_alignment = read_plaxen_literal(parser, stack_alignments);
        return true;
    }
    if (key == "separators") {
        read_separators(parser, record.separators);
        return true;
    }
    return skip_plaxen_type(key, parser) || read_listed_member(parser, key, record, integers);
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
