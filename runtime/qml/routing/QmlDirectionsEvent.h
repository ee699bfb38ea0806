#pragma once

#include "core/QmlObject.h"

#include "routing/DirectionsEvent.h"
#include "routing/DirectionsString.h"

#include <QList>
#include <QQmlListProperty>

class QmlDirectionsString;
class QmlGeometry;

// An event along a direction (a time window, a border), a copy of the
// public value; its strings are read once, at the first read.
class QmlDirectionsEvent : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString eta READ eta CONSTANT)
    Q_PROPERTY(QmlGeometry* geometry READ geometry CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlDirectionsString> directionsStrings READ directionsStrings CONSTANT)

public:
    explicit QmlDirectionsEvent(QObject* parent = nullptr);
    QmlDirectionsEvent(const VexaRuntimeQt::DirectionsEvent& event, QObject* parent);
    ~QmlDirectionsEvent() override;

    QString eta() const;
    QmlGeometry* geometry() const;
    QQmlListProperty<QmlDirectionsString> directionsStrings();

private:
    VexaRuntimeQt::DirectionsEvent m_event;
    QList<VexaRuntimeQt::DirectionsString> m_strings;
};
