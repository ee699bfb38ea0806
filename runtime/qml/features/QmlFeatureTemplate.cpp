#include "features/QmlFeatureTemplate.h"

#include "core/QmlJsonUtility.h"

using VexaRuntimeQt::FeatureTemplate;

QmlFeatureTemplate::QmlFeatureTemplate(QObject* parent)
    : QmlObject(parent)
{ }

QmlFeatureTemplate::QmlFeatureTemplate(const FeatureTemplate& featureTemplate, QObject* parent)
    : QmlObject(parent)
    , m_template(featureTemplate)
{ }

QmlFeatureTemplate::~QmlFeatureTemplate() = default;

QString QmlFeatureTemplate::runtimeJsonText() const
{
    return m_template.toJson();
}

void QmlFeatureTemplate::setJson(const QVariantMap& json)
{
    m_template.setJson(QmlJsonUtility::toJsonString(json));
}

QString QmlFeatureTemplate::name() const
{
    return m_template.name();
}

QString QmlFeatureTemplate::description() const
{
    return m_template.description();
}

QmlEnums::DrawingTool QmlFeatureTemplate::drawingTool() const
{
    return static_cast<QmlEnums::DrawingTool>(m_template.drawingTool());
}

QVariantMap QmlFeatureTemplate::prototype() const
{
    return m_template.prototype();
}

#include "moc_QmlFeatureTemplate.cpp"
