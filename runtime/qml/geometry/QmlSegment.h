/*
 * Gives segment wrappers their shared properties without storing a segment itself. Geometry access
 * and the end-point accessors all go through the pure virtual segment(), so the subclass holds the
 * engine segment and decides its kind.
 */
#pragma once

#include "geometry/QmlGeometry.h"

#include "geometry/Segment.h"

// One segment between two end points. The end-point setters emit their own
// property's signal only, not geometryChanged.
class QmlSegment : public QmlGeometry
{
    Q_OBJECT
    Q_PROPERTY(QmlPoint* startXY READ startXY WRITE setStartXY NOTIFY startXYChanged)
    Q_PROPERTY(QmlPoint* startXYZ READ startXYZ WRITE setStartXYZ NOTIFY startXYZChanged)
    Q_PROPERTY(double startX READ startX NOTIFY startXYChanged)
    Q_PROPERTY(double startY READ startY NOTIFY startXYChanged)
    Q_PROPERTY(QmlPoint* endXY READ endXY WRITE setEndXY NOTIFY endXYChanged)
    Q_PROPERTY(double endX READ endX NOTIFY endXYChanged)
    Q_PROPERTY(double endY READ endY NOTIFY endXYChanged)

public:
    explicit QmlSegment(QObject* parent = nullptr);
    ~QmlSegment() override;

    // Must return the same segment on each call, since a setter writes through one reference and a
    // later read asks for another. Not to be called while this base is being constructed or
    // destroyed, when no override is in place.
    virtual VexaRuntimeQt::Segment& segment() = 0;
    virtual const VexaRuntimeQt::Segment& segment() const = 0;
    VexaRuntimeQt::Geometry& geometry() override { return segment(); }
    const VexaRuntimeQt::Geometry& geometry() const override { return segment(); }
    bool hasZ() const override;
    bool hasM() const override;

    QmlPoint* startXY() const;
    void setStartXY(QmlPoint* point);
    QmlPoint* startXYZ() const;
    void setStartXYZ(QmlPoint* point);
    double startX() const;
    double startY() const;
    QmlPoint* endXY() const;
    void setEndXY(QmlPoint* point);
    double endX() const;
    double endY() const;

    Q_INVOKABLE QmlPoint* queryStart() const;
    Q_INVOKABLE QmlPoint* queryEnd() const;

signals:
    // The setters emit without comparing, so writing the same point twice signals twice.
    void startXYChanged();
    void startXYZChanged();
    void endXYChanged();
};
