#include "features/FeatureTemplate.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/Feature_template_impl.h"
#include "features/Graphic.h"
#include "features/feature_json_values.h"
#include "map/service_json_members.h"
#include "vocabulary/latin1_literal.h"

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String template_name_key { "name"_latin1 };
constexpr QLatin1String template_description_key { "description"_latin1 };
constexpr QLatin1String template_drawing_tool_key { "drawingTool"_latin1 };
constexpr QLatin1String template_prototype_key { "prototype"_latin1 };
constexpr QLatin1String template_attributes_key { "attributes"_latin1 };

} // namespace

FeatureTemplate::FeatureTemplate()
    : m_impl(std::make_shared<Feature_template_impl>())
{ }

FeatureTemplate::FeatureTemplate(const FeatureTemplate& other)
    : m_impl(std::make_shared<Feature_template_impl>(*other.m_impl))
{ }

FeatureTemplate& FeatureTemplate::operator=(const FeatureTemplate& other)
{
    if (this != &other)
        m_impl = std::make_shared<Feature_template_impl>(*other.m_impl);
    return *this;
}

FeatureTemplate::~FeatureTemplate() = default;

QString FeatureTemplate::name() const
{
    return m_impl->name;
}

QString FeatureTemplate::description() const
{
    return m_impl->description;
}

DrawingTool FeatureTemplate::drawingTool() const
{
    return m_impl->drawing_tool;
}

QVariantMap FeatureTemplate::prototype() const
{
    return m_impl->prototype;
}

QString FeatureTemplate::toJson() const
{
    return variant_map_to_json({
        { template_name_key, text_value(m_impl->name) },
        { template_description_key, text_value(m_impl->description) },
        { template_drawing_tool_key, drawing_tool_to_text(m_impl->drawing_tool) },
        { template_prototype_key, QVariantMap { { template_attributes_key, m_impl->prototype } } },
    });
}

void FeatureTemplate::setJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    m_impl->name = map.value(template_name_key).toString();
    m_impl->description = map.value(template_description_key).toString();
    m_impl->drawing_tool = drawing_tool_from_text(map.value(template_drawing_tool_key).toString());
    const QString prototype = member_object_json(map, template_prototype_key);
    if (!prototype.isEmpty()) {
        // The prototype is a feature: its attributes take the feature
        // reader's value conversions.
        Graphic graphic;
        graphic.setJson(prototype);
        m_impl->prototype = graphic.attributes();
    }
}

bool FeatureTemplate::isEmpty() const
{
    return !m_impl
        || (m_impl->name.isEmpty() && m_impl->description.isEmpty() && m_impl->prototype.isEmpty()
            && m_impl->drawing_tool == DrawingToolNoTool);
}

} // namespace VexaRuntimeQt
