#include "features/QmlFeatureType.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlDomain.h"
#include "features/QmlDomainFactory.h"
#include "features/QmlFeatureTemplate.h"

#include "features/Domain.h"

#include <QQmlEngine>

using VexaRuntimeQt::FeatureTemplate;
using VexaRuntimeQt::FeatureType;

QmlFeatureType::QmlFeatureType(QObject* parent)
    : QmlObject(parent)
{ }

QmlFeatureType::QmlFeatureType(const FeatureType& featureType, QObject* parent)
    : QmlObject(parent)
    , m_type(featureType)
{ }

QmlFeatureType::~QmlFeatureType() = default;

QString QmlFeatureType::runtimeJsonText() const
{
    return m_type.toJson();
}

void QmlFeatureType::setJson(const QVariantMap& json)
{
    m_type.setJson(QmlJsonUtility::toJsonString(json));
}

QString QmlFeatureType::featureTypeId() const
{
    return m_type.featureTypeId();
}

QString QmlFeatureType::name() const
{
    return m_type.name();
}

QVariantMap QmlFeatureType::domains()
{
    if (m_domains.isEmpty()) {
        const QMap<QString, VexaRuntimeQt::Domain*> domains = m_type.domains();
        for (auto it = domains.cbegin(); it != domains.cend(); ++it) {
            QmlDomain* wrapper = QmlDomainFactory::create(it.value(), this);
            if (wrapper)
                QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::CppOwnership);
            m_domains.insert(it.key(), QVariant::fromValue(static_cast<QObject*>(wrapper)));
        }
    }
    return m_domains;
}

QQmlListProperty<QmlFeatureTemplate> QmlFeatureType::templates()
{
    fillTemplates();
    return QQmlListProperty<QmlFeatureTemplate>(
        this, this, &QmlFeatureType::templateCount, &QmlFeatureType::templateAt);
}

void QmlFeatureType::fillTemplates()
{
    if (m_templates.isEmpty())
        m_templates = m_type.templates();
}

int QmlFeatureType::templateCount(QQmlListProperty<QmlFeatureTemplate>* list)
{
    auto* self = static_cast<QmlFeatureType*>(list->data);
    self->fillTemplates();
    return self->m_templates.size();
}

QmlFeatureTemplate* QmlFeatureType::templateAt(QQmlListProperty<QmlFeatureTemplate>* list, int index)
{
    auto* self = static_cast<QmlFeatureType*>(list->data);
    self->fillTemplates();
    const FeatureTemplate value
        = index >= 0 && index < self->m_templates.size() ? self->m_templates.at(index) : FeatureTemplate();
    auto* wrapper = new QmlFeatureTemplate(value, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

#include "moc_QmlFeatureType.cpp"
