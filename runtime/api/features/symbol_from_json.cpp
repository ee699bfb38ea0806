#include "features/symbol_from_json.h"

namespace VexaRuntimeQt {

Symbol symbol_from_json(const QString& json)
{
    // The symbols' own factory picks the class and swallows reader errors.
    return Symbol::fromJson(json);
}

} // namespace VexaRuntimeQt
