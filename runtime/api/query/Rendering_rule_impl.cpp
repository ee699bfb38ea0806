#include "query/Rendering_rule_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"

namespace VexaRuntimeQt {

Rendering_rule_impl::Rendering_rule_impl(QObject* parent)
    : Object_impl(parent)
{ }

Rendering_rule_impl::~Rendering_rule_impl() = default;

QString Rendering_rule_impl::to_json() const
{
    QVariantMap map;
    if (!raster_function.isEmpty())
        map.insert(QStringLiteral("rasterFunction"), raster_function);
    if (!raster_function_arguments.isEmpty()) {
        map.insert(QStringLiteral("rasterFunctionArguments"), raster_function_arguments);
    } else if (!raster_function_arguments_text.isEmpty()) {
        // Text that is no JSON object goes as the text itself.
        QVariantMap arguments;
        if (json_to_variant_map(arguments, raster_function_arguments_text) && !arguments.isEmpty())
            map.insert(QStringLiteral("rasterFunctionArguments"), arguments);
        else
            map.insert(QStringLiteral("rasterFunctionArguments"), raster_function_arguments_text);
    }
    if (!variable_name.isEmpty())
        map.insert(QStringLiteral("variableName"), variable_name);
    return variant_map_to_json(map);
}

} // namespace VexaRuntimeQt
