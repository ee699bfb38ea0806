#pragma once

#include <QObject>
#include <QString>

namespace VexaRuntimeQt {

class Renderer;

// A new renderer of the kind the JSON's "type" names, compared ignoring case
// ("simple", "uniqueValue", "classBreaks", "dictionary"), with the Qt parent,
// filled by the engine reader of that kind as far as it got (its errors are
// dropped). Null for a text without such a type. Never throws.
Renderer* renderer_from_json(const QString& json, QObject* parent);

} // namespace VexaRuntimeQt
