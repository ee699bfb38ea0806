#pragma once

#include "common/json/JSON_parser.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <string>

namespace VexaRuntimeQt {

// The members of one feature or graphic object, each container as its own
// text span for the engine reader that takes it: the feature readers parse
// the text once, and a feature set hands over each feature's object without
// writing it out again.
struct Feature_json_parts
{
    // Members of the object (a feature set skips an empty one).
    int member_count = 0;
    // The "attributes" object; absent, or of another kind, clears them.
    std::optional<std::string> attributes;
    // The "geometry" object; absent or of another kind keeps the geometry.
    std::optional<std::string> geometry;
    // A non-empty "symbol" object.
    std::optional<QString> symbol;
    std::optional<QVariant> draw_order;
    std::optional<QVariant> visible;
    std::optional<QVariant> selected;

    // From the object whose start token is current, through its end. A
    // repeated key keeps its last value. False (with what was read before)
    // for another token or malformed text. Never throws.
    bool read(Vexa_runtimecore::Common::JSON_parser& parser);
    // From a whole text; false when it is no object.
    bool read(const QString& json);
};

} // namespace VexaRuntimeQt
