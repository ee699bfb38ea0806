#pragma once

#include "core/QmlObject.h"

#include <QPointer>

class QmlTimeExtent;
class QmlTimeOptions;
class QmlTimeReference;

namespace VexaRuntimeQt {
class TimeInfo;
} // namespace VexaRuntimeQt

// A service's time description. Made in QML it owns a new public time info,
// filled by json writes; made for a public one it only watches it.
class QmlTimeInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString startTimeField READ startTimeField CONSTANT)
    Q_PROPERTY(QString endTimeField READ endTimeField CONSTANT)
    Q_PROPERTY(QString trackIdField READ trackIdField CONSTANT)
    Q_PROPERTY(int timeInterval READ timeInterval CONSTANT)
    Q_PROPERTY(QmlEnums::TimeOptionsUnits timeIntervalUnits READ timeIntervalUnits CONSTANT)
    Q_PROPERTY(QmlTimeExtent* timeExtent READ timeExtent CONSTANT)
    Q_PROPERTY(QmlTimeReference* timeReference READ timeReference CONSTANT)
    Q_PROPERTY(QmlTimeOptions* exportOptions READ exportOptions CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlTimeInfo(QObject* parent = nullptr);
    QmlTimeInfo(QObject* rtObject, QObject* parent);
    ~QmlTimeInfo() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    QString startTimeField() const;
    QString endTimeField() const;
    QString trackIdField() const;
    int timeInterval() const;
    QmlEnums::TimeOptionsUnits timeIntervalUnits() const;
    // Non-owning wrappers, null while the info has none.
    QmlTimeExtent* timeExtent() const;
    QmlTimeOptions* exportOptions() const;
    // A new copy on each read.
    QmlTimeReference* timeReference() const;

private:
    QPointer<VexaRuntimeQt::TimeInfo> m_info;
};
