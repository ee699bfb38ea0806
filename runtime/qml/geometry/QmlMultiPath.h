#pragma once

#include "geometry/QmlGeometry.h"

#include "core/QmlBoundary.h"

#include "geometry/MultiPath.h"

#include <QPointF>

class QmlSegment;

// The paths of a polyline or polygon, edited and read path by path. Every
// mutator emits the base geometryChanged. Indexes are checked before the
// public multipath sees them: a path or point outside the multipath changes
// nothing and signals nothing (setPoint and setXYZ still signal, as they
// always have), and the readers answer empty points, (0, 0), 0, false or -1.
class QmlMultiPath : public QmlGeometry
{
    Q_OBJECT
    Q_PROPERTY(int pointCount READ pointCount)
    Q_PROPERTY(int segmentCount READ segmentCount)
    Q_PROPERTY(int pathCount READ pathCount)

public:
    explicit QmlMultiPath(QObject* parent = nullptr);
    ~QmlMultiPath() override;

    virtual VexaRuntimeQt::MultiPath& multiPath() = 0;
    virtual const VexaRuntimeQt::MultiPath& multiPath() const = 0;
    VexaRuntimeQt::Geometry& geometry() override { return multiPath(); }
    const VexaRuntimeQt::Geometry& geometry() const override { return multiPath(); }
    bool hasZ() const override;
    bool hasM() const override;

    int pointCount() const;
    int segmentCount() const;
    int pathCount() const;

    Q_INVOKABLE QmlPoint* point(int index) const;
    Q_INVOKABLE QPointF qpoint(int index) const;
    Q_INVOKABLE void setPoint(int index, QmlPoint* point);
    Q_INVOKABLE QmlPoint* xy(int index) const;
    Q_INVOKABLE QPointF qxy(int index) const;
    Q_INVOKABLE QmlPoint* xyz(int index) const;
    Q_INVOKABLE void setXYZ(int index, QmlPoint* point);
    Q_INVOKABLE void add(QmlMultiPath* sourcePath, bool reversePaths);
    Q_INVOKABLE void addPath(QmlMultiPath* sourcePath, int sourcePathIndex, bool forward);
    Q_INVOKABLE void addEnvelope(QmlEnvelope* envelope, bool reverse);
    Q_INVOKABLE void addSegment(QmlSegment* segment, bool startNewPath);
    Q_INVOKABLE void reversePath(int pathIndex);
    Q_INVOKABLE void reverseAllPaths();
    Q_INVOKABLE void removePath(int pathIndex);
    Q_INVOKABLE void removePoint(int pathIndex, int pointIndex);
    Q_INVOKABLE void startPath(double x, double y);
    Q_INVOKABLE void startPath(QmlPoint* point);
    Q_INVOKABLE void lineTo(double x, double y);
    Q_INVOKABLE void lineTo(QmlPoint* point);
    Q_INVOKABLE bool isClosedPath(int pathIndex) const;
    Q_INVOKABLE void closeAllPaths();
    Q_INVOKABLE void closePathWithLine();
    Q_INVOKABLE void insertPath(int pathIndex, QmlMultiPath* sourcePath, int sourcePathIndex, bool forward);
    Q_INVOKABLE void insertPoints(int pathIndex, int beforePointIndex, QmlMultiPath* sourcePath, int sourcePathIndex,
        int sourcePointIndexFrom, int sourcePointCount, bool forward);
    Q_INVOKABLE void insertPoint(int pathIndex, int beforePointIndex, QmlPoint* point);
    Q_INVOKABLE int pathSegmentCount(int pathIndex) const;
    Q_INVOKABLE int pathSize(int pathIndex) const;
    Q_INVOKABLE int pathStart(int pathIndex) const;
    Q_INVOKABLE int pathEnd(int pathIndex) const;
    Q_INVOKABLE int pathIndexFromPointIndex(int pointIndex) const;

protected:
    bool isPointIndex(int index) const;
    bool isPathIndex(int pathIndex) const;
    // Runs the edit on the public multipath and signals. The indexes are
    // checked before, so what the engine still refuses (an empty point, a
    // path to close on an empty multipath) is refused before any change and
    // signals nothing, unless the operation always signals.
    template <typename Edit>
    void edit(Edit&& change, bool signalAlways = false);

private:
    // setPoint and setXYZ: `set` writes the point's value at a vertex index;
    // signals even when the index is out of range.
    void setVertex(int index, QmlPoint* point, void (VexaRuntimeQt::MultiPath::*set)(int, const VexaRuntimeQt::Point&));
};

template <typename Edit>
void QmlMultiPath::edit(Edit&& change, bool signalAlways)
{
    if (!QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { change(multiPath()); }, QmlBoundary::Report::Silent)
        && !signalAlways)
        return;
    emit geometryChanged();
}
