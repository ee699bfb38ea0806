/*
 * Declares a read-only view of a time zone and its daylight saving flag, both changed from QML
 * only by writing json. The value is a plain member, so the getters need no null test.
 */
#pragma once

#include "core/QmlObject.h"

#include "core/TimeReference.h"

// The time zone of a service's times, an own copy of the public value.
class QmlTimeReference : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString timeZone READ timeZone NOTIFY timeReferenceChanged)
    Q_PROPERTY(bool respectsDaylightSaving READ respectsDaylightSaving NOTIFY timeReferenceChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlTimeReference(QObject* parent = nullptr);
    QmlTimeReference(const VexaRuntimeQt::TimeReference& reference, QObject* parent);
    ~QmlTimeReference() override;

    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    QString timeZone() const { return m_reference.timeZone(); }
    bool respectsDaylightSaving() const { return m_reference.respectsDaylightSaving(); }

signals:
    // Shared by both properties, because one JSON write can change them together.
    void timeReferenceChanged();

private:
    VexaRuntimeQt::TimeReference m_reference;
};
