#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The kind of a renderer, the engine renderer's own code.
enum RendererType : int {
    RendererTypeNone = 0,
    RendererTypeSimple = 1,
    RendererTypeUniqueValue = 2,
    RendererTypeClassBreaks = 3,
    RendererTypeDictionary = 4,
};

// The renderer JSON "type" of a code ("simple", "uniqueValue", "classBreaks",
// "dictionary"); empty for any other code.
QString renderer_type_name(int type);

} // namespace VexaRuntimeQt
