/*
 * A tree node for JSON null: it carries no data, only its type and fixed text.
 */
#pragma once

#include "common/json/JSON_value.h"

#include <string>

namespace Vexa_runtimecore::Common {

class JSON_null : public JSON_value
{
public:
    JSON_value_type get_type() const override { return value_null; }
    void write(std::string& out) const override { out.append("null"); }
};

} // namespace Vexa_runtimecore::Common
