/*
 * Wraps a runtime multipoint for scripts and shows it to the shared geometry code through
 * geometry(). Scripts name points by index, and each read builds a new wrapper, so two reads of
 * one index give different objects.
 */
#pragma once

#include "geometry/QmlGeometry.h"

#include "geometry/MultiPoint.h"

// A set of points. Every mutator emits the base geometryChanged, also when
// the multipoint ignored the call; a null argument changes and signals
// nothing.
class QmlMultiPoint : public QmlGeometry
{
    Q_OBJECT
    Q_PROPERTY(int pointCount READ pointCount)

public:
    explicit QmlMultiPoint(QObject* parent = nullptr);
    QmlMultiPoint(const VexaRuntimeQt::MultiPoint& multiPoint, QObject* parent);
    ~QmlMultiPoint() override;

    // Refers to the member itself. Code that changes the multipoint through this reference has to
    // emit geometryChanged on its own.
    VexaRuntimeQt::Geometry& geometry() override { return m_multiPoint; }
    const VexaRuntimeQt::Geometry& geometry() const override { return m_multiPoint; }
    bool hasZ() const override;
    bool hasM() const override;

    const VexaRuntimeQt::MultiPoint& multiPoint() const { return m_multiPoint; }
    int pointCount() const;

    Q_INVOKABLE QmlPoint* point(int index) const;
    Q_INVOKABLE void setPoint(int index, QmlPoint* point);
    Q_INVOKABLE void setXY(int index, double x, double y);
    Q_INVOKABLE void add(QmlPoint* point);
    Q_INVOKABLE void add(double x, double y);
    Q_INVOKABLE void add(double x, double y, double z);
    // Takes the points from fromPointIndex up to, but not including, toPointIndex; a negative end
    // means all the rest.
    Q_INVOKABLE void addMultipoint(QmlMultiPoint* multiPoint, int fromPointIndex, int toPointIndex);
    Q_INVOKABLE void insertPoint(int beforePointIndex, QmlPoint* point);
    Q_INVOKABLE void removePoint(int pointIndex);

private:
    // True from 0 to pointCount() - 1; the methods that take a single index rely on it.
    bool isPointIndex(int index) const;

    VexaRuntimeQt::MultiPoint m_multiPoint;
};
