#include "symbology/renderer_from_json.h"

#include "symbology/ClassBreaksRenderer.h"
#include "symbology/DictionaryRenderer.h"
#include "symbology/SimpleRenderer.h"
#include "symbology/UniqueValueRenderer.h"

#include "core/json_to_variant.h"

#include <exception>

namespace VexaRuntimeQt {

namespace {

// A new default renderer of the kind the type names; null for none.
Renderer* default_renderer_of_type(const QString& type, QObject* parent)
{
    const auto is = [&](const char* name) { return type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("simple"))
        return new SimpleRenderer(parent);
    if (is("uniqueValue"))
        return new UniqueValueRenderer(parent);
    if (is("classBreaks"))
        return new ClassBreaksRenderer(parent);
    if (is("dictionary"))
        return new DictionaryRenderer(parent);
    return nullptr;
}

} // namespace

Renderer* renderer_from_json(const QString& json, QObject* parent)
{
    QVariantMap members;
    json_to_variant_map(members, json);
    Renderer* renderer = nullptr;
    try {
        renderer = default_renderer_of_type(members.value(QStringLiteral("type")).toString(), parent);
        if (renderer)
            renderer->fromJson(json);
    } catch (const std::exception&) {
        // The renderer as far as the reader got.
    }
    return renderer;
}

} // namespace VexaRuntimeQt
