#include "layers/QmlDataSource.h"

#include "core/QmlJsonUtility.h"

using VexaRuntimeQt::DataSource;

QmlDataSource::QmlDataSource(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_source(qobject_cast<DataSource*>(rtObject))
{ }

QmlDataSource::QmlDataSource(DataSource* owned, QObject* parent)
    : QmlObject(parent)
    , m_source(owned)
{
    owned->setParent(this);
}

QmlDataSource::~QmlDataSource() = default;

QObject* QmlDataSource::rtObject()
{
    return m_source;
}

const QObject* QmlDataSource::rtObject() const
{
    return m_source;
}

QString QmlDataSource::runtimeJsonText() const
{
    return m_source ? m_source->toJson() : QString();
}

void QmlDataSource::setJson(const QVariantMap& json)
{
    if (m_source)
        m_source->fromJson(QmlJsonUtility::toJsonString(json));
}

QmlEnums::DataSourceType QmlDataSource::dataSourceType() const
{
    return static_cast<QmlEnums::DataSourceType>(m_source ? m_source->dataSourceType() : 0);
}

#include "moc_QmlDataSource.cpp"
