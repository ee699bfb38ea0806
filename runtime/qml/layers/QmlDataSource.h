#pragma once

#include "core/QmlObject.h"

#include "features/DataSource.h"

#include <QPointer>

// Data of a service's workspace that a dynamic sub-layer draws from, read
// and written as the service's JSON. Each kind made in QML owns a new public
// source of its kind; one made for a public source only watches it.
class QmlDataSource : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QmlEnums::DataSourceType dataSourceType READ dataSourceType CONSTANT)

public:
    // For a public source (not owned).
    QmlDataSource(QObject* rtObject, QObject* parent);
    ~QmlDataSource() override;

    VexaRuntimeQt::DataSource* rtDataSource() const { return m_source; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString runtimeJsonText() const override;
    // Emits nothing.
    void setJson(const QVariantMap& json) override;

    QmlEnums::DataSourceType dataSourceType() const;

protected:
    // For the kinds declared in QML: takes the new public source as a child.
    QmlDataSource(VexaRuntimeQt::DataSource* owned, QObject* parent);

private:
    QPointer<VexaRuntimeQt::DataSource> m_source;
};
