#include "common/json/JSON_string.h"

#include "common/json/JSON_quoting.h"

namespace Vexa_runtimecore::Common {

void JSON_string::write(std::string& out) const
{
    append_json_quoted_string(value_, out);
}

} // namespace Vexa_runtimecore::Common
