#include "routing/QmlLocatorFieldInfo.h"

#include "core/QmlJsonUtility.h"

QmlLocatorFieldInfo::QmlLocatorFieldInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlLocatorFieldInfo::QmlLocatorFieldInfo(const VexaRuntimeQt::LocatorFieldInfo& field, QObject* parent)
    : QmlObject(parent)
    , m_field(field)
{ }

QmlLocatorFieldInfo::~QmlLocatorFieldInfo() = default;

QString QmlLocatorFieldInfo::toText() const
{
    return m_field.toString();
}

void QmlLocatorFieldInfo::setJson(const QVariantMap& json)
{
    m_field.fromJson(QmlJsonUtility::toJsonString(json));
}

#include "moc_QmlLocatorFieldInfo.cpp"
