#pragma once

#include "core/QmlObject.h"

#include "tasks/LocatorFieldInfo.h"

// One field of a locator's description, over a copy of its own.
class QmlLocatorFieldInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString alias READ alias CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(bool isRequired READ isRequired CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlLocatorFieldInfo(QObject* parent = nullptr);
    QmlLocatorFieldInfo(const VexaRuntimeQt::LocatorFieldInfo& field, QObject* parent);
    ~QmlLocatorFieldInfo() override;

    QString toText() const override;
    // Read by the public reader; the properties are constant, so nothing
    // is emitted.
    void setJson(const QVariantMap& json) override;

    QString alias() const { return m_field.alias(); }
    QString name() const { return m_field.name(); }
    QString type() const { return m_field.type(); }
    bool isRequired() const { return m_field.isRequired(); }

private:
    VexaRuntimeQt::LocatorFieldInfo m_field;
};
