#pragma once

#include "core/QmlObject.h"

#include <QDateTime>
#include <QPointer>

namespace VexaRuntimeQt {
class TimeExtent;
} // namespace VexaRuntimeQt

// An interval of time, closed at both ends. Made in QML it owns a new
// all-time extent; made for a public extent it only watches it, and reads as
// an invalid interval once its owner has freed it.
class QmlTimeExtent : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime endDate READ endDate WRITE setEndDate NOTIFY endDateChanged)
    Q_PROPERTY(QDateTime startDate READ startDate WRITE setStartDate NOTIFY startDateChanged)

public:
    explicit QmlTimeExtent(QObject* parent = nullptr);
    QmlTimeExtent(QObject* rtObject, QObject* parent);
    ~QmlTimeExtent() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString toText() const override;

    VexaRuntimeQt::TimeExtent* timeExtent() const { return m_extent; }

    QDateTime endDate() const;
    void setEndDate(const QDateTime& end);
    QDateTime startDate() const;
    void setStartDate(const QDateTime& start);

    Q_INVOKABLE bool intersects(const QDateTime& dateTime) const;
    Q_INVOKABLE bool intersects(QmlTimeExtent* timeExtent) const;
    // New extents owned by the script engine; this one is left as it is.
    Q_INVOKABLE QmlTimeExtent* offset(int years, int months, int days) const;
    Q_INVOKABLE QmlTimeExtent* offset(int hours, int minutes, int seconds, int milliseconds) const;
    Q_INVOKABLE QmlTimeExtent* offset(
        int years, int months, int days, int hours, int minutes, int seconds, int milliseconds) const;

signals:
    void endDateChanged();
    void startDateChanged();

private:
    // Adopts a new extent of its own (a Qt child).
    QmlTimeExtent(VexaRuntimeQt::TimeExtent* owned, QObject* parent, bool);

    QPointer<VexaRuntimeQt::TimeExtent> m_extent;
};
