#pragma once

#include "core/QmlObject.h"

#include "geometry/Proximity2DResult.h"

class QmlPoint;

// What a nearest-coordinate or nearest-vertex search found. Read-only.
class QmlProximity2DResult : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlPoint* coordinate READ coordinate CONSTANT)
    Q_PROPERTY(int vertexIndex READ vertexIndex CONSTANT)
    Q_PROPERTY(double distance READ distance CONSTANT)

public:
    explicit QmlProximity2DResult(QObject* parent = nullptr);
    QmlProximity2DResult(const VexaRuntimeQt::Proximity2DResult& result, QObject* parent);
    ~QmlProximity2DResult() override;

    // A new point on every read.
    QmlPoint* coordinate() const;
    int vertexIndex() const;
    double distance() const;

private:
    VexaRuntimeQt::Proximity2DResult m_result;
};
