#pragma once

#include "features/QmlGraphic.h"

#include "routing/StopGraphic.h"

#include <QPointer>

// A graphic that carries what a route solve reads of a stop: name, route
// name, sequence and time window. Its graphic operations act on the stop
// itself (the base wraps the stop, not a graphic of its own). Once the
// public stop is gone it reads empty text and 0 and ignores writes.
class QmlStopGraphic : public QmlGraphic
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString routeName READ routeName WRITE setRouteName NOTIFY routeNameChanged)
    Q_PROPERTY(int sequence READ sequence WRITE setSequence NOTIFY sequenceChanged)
    Q_PROPERTY(QString timeWindowStart READ timeWindowStart WRITE setTimeWindowStart NOTIFY timeWindowStartChanged)
    Q_PROPERTY(QString timeWindowEnd READ timeWindowEnd WRITE setTimeWindowEnd NOTIFY timeWindowEndChanged)

public:
    // Declared in QML: a new public stop with an empty geometry, its child.
    explicit QmlStopGraphic(QObject* parent = nullptr);
    // For a public stop (not owned); made through the registry.
    QmlStopGraphic(QObject* rtObject, QObject* parent);
    ~QmlStopGraphic() override;

    VexaRuntimeQt::StopGraphic* stopGraphic() const { return m_stop; }
    void setJson(const QVariantMap& json) override;

    QString name() const;
    void setName(const QString& name);
    QString routeName() const;
    void setRouteName(const QString& routeName);
    int sequence() const;
    void setSequence(int sequence);
    QString timeWindowStart() const;
    void setTimeWindowStart(const QString& start);
    QString timeWindowEnd() const;
    void setTimeWindowEnd(const QString& end);

    // A new registered wrapper owning a copy of the stop; null once the
    // stop is gone.
    Q_INVOKABLE QmlGraphic* clone() const;

signals:
    void nameChanged();
    void routeNameChanged();
    void sequenceChanged();
    void timeWindowStartChanged();
    void timeWindowEndChanged();

private:
    void watchStop();
    void emitAllChanged();

    QPointer<VexaRuntimeQt::StopGraphic> m_stop;
    QMetaObject::Connection m_stopDestroyed;
};
