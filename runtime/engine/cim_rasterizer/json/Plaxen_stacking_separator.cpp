#include "cim_rasterizer/json/Plaxen_stacking_separator.h"

#include <utility>

namespace Vexa_runtimecore::Terrix_rest::CIM {

bool read_member(Plaxen_stacking_separator& record, const std::string& key, Common::JSON_parser& parser)
{
    using Separator = Plaxen_stacking_separator;
    static constexpr std::pair<const char*, bool Separator::*> flags[] = { { "visible", &Separator::visible },
        { "splitForced", &Separator::split_forced }, { "splitAfter", &Separator::split_after } };
    static constexpr std::pair<const char*, std::string Separator::*> texts[]
        = { { "separator", &Separator::separator } };
    return skip_plaxen_type(key, parser) || read_listed_member(parser, key, record, texts)
        || read_listed_member(parser, key, record, flags);
}

Plaxen_stacking_separator read_stacking_separator(Common::JSON_parser& parser)
{
    return read_plaxen_object<Plaxen_stacking_separator>(
        parser, [](auto& record, const std::string& key, auto& json) { return read_member(record, key, json); });
}

} // namespace Vexa_runtimecore::Terrix_rest::CIM
