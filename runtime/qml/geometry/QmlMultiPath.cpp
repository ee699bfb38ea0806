/*
 * Reads and edits the paths of a multipath that the derived class supplies through multiPath(). A
 * typical mutator checks its arguments, copies the runtime value out of the argument wrapper and
 * passes a lambda to edit(), which runs it and emits geometryChanged once it has gone through.
 * Readers check the index first and fall back to an empty or neutral value. Checks on counts ask
 * the multipath afresh, so they hold only until the next edit.
 */
#include "geometry/QmlMultiPath.h"

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlPoint.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSegment.h"
#include "geometry/QmlVertexAttributes.h"

#include "geometry/Point.h"
#include "geometry/Segment.h"

using VexaRuntimeQt::MultiPath;
using VexaRuntimeQt::Point;

QmlMultiPath::QmlMultiPath(QObject* parent)
    : QmlGeometry(parent)
{ }

QmlMultiPath::~QmlMultiPath() = default;

// From the vertex attributes, not the vertices' z, which reads 0 without
// them.
bool QmlMultiPath::hasZ() const
{
    return QmlVertexAttributes::hasZ(geometry());
}

bool QmlMultiPath::hasM() const
{
    return QmlVertexAttributes::hasM(geometry());
}

int QmlMultiPath::pointCount() const
{
    // Clamped at 0, so a negative count from the runtime reaches neither scripts nor the index
    // checks built on it.
    return qMax(0, multiPath().pointCount());
}

int QmlMultiPath::segmentCount() const
{
    return qMax(0, multiPath().segmentCount());
}

int QmlMultiPath::pathCount() const
{
    return qMax(0, multiPath().pathCount());
}

bool QmlMultiPath::isPointIndex(int index) const
{
    return index >= 0 && index < pointCount();
}

bool QmlMultiPath::isPathIndex(int pathIndex) const
{
    return pathIndex >= 0 && pathIndex < pathCount();
}

QmlPoint* QmlMultiPath::point(int index) const
{
    // A bad index gives a new wrapper round an empty point, not null, so a script can read its
    // properties without a test.
    return newScriptOwnedPoint(isPointIndex(index) ? multiPath().point(index) : Point());
}

QPointF QmlMultiPath::qpoint(int index) const
{
    // (0, 0) can also be a real vertex; a caller that must tell the two apart has to compare the
    // index with pointCount.
    return isPointIndex(index) ? multiPath().qpoint(index) : QPointF();
}

void QmlMultiPath::setPoint(int index, QmlPoint* point)
{
    setVertex(index, point, &MultiPath::setPoint);
}

QmlPoint* QmlMultiPath::xy(int index) const
{
    return newScriptOwnedPoint(isPointIndex(index) ? multiPath().xy(index) : Point());
}

QPointF QmlMultiPath::qxy(int index) const
{
    return isPointIndex(index) ? multiPath().qxy(index) : QPointF();
}

QmlPoint* QmlMultiPath::xyz(int index) const
{
    return newScriptOwnedPoint(isPointIndex(index) ? multiPath().xyz(index) : Point());
}

void QmlMultiPath::setXYZ(int index, QmlPoint* point)
{
    setVertex(index, point, &MultiPath::setXYZ);
}

void QmlMultiPath::setVertex(int index, QmlPoint* point, void (MultiPath::*set)(int, const Point&))
{
    // A null point is the case in which setPoint and setXYZ signal nothing.
    if (!point)
        return;
    const Point value = point->pointValue();
    // The index test sits inside the lambda and the last argument is true, so geometryChanged goes
    // out for a bad index and also when the runtime refuses the point. An early return, as in the
    // other mutators, would lose that signal.
    edit(
        [&](MultiPath& paths) {
            if (isPointIndex(index))
                (paths.*set)(index, value);
        },
        true);
}

void QmlMultiPath::add(QmlMultiPath* sourcePath, bool reversePaths)
{
    if (!sourcePath)
        return;
    // Copied before the edit because sourcePath may be this object; the runtime would then read
    // from the multipath it is adding to.
    const MultiPath source = sourcePath->multiPath();
    edit([&](MultiPath& paths) { paths.add(source, reversePaths); });
}

void QmlMultiPath::addPath(QmlMultiPath* sourcePath, int sourcePathIndex, bool forward)
{
    // The index is checked against the source's paths, not this object's.
    if (!sourcePath || !sourcePath->isPathIndex(sourcePathIndex))
        return;
    const MultiPath source = sourcePath->multiPath();
    edit([&](MultiPath& paths) { paths.addPath(source, sourcePathIndex, forward); });
}

void QmlMultiPath::addEnvelope(QmlEnvelope* envelope, bool reverse)
{
    if (!envelope)
        return;
    const VexaRuntimeQt::Envelope value = envelope->envelope();
    edit([&](MultiPath& paths) { paths.addEnvelope(value, reverse); });
}

void QmlMultiPath::addSegment(QmlSegment* segment, bool startNewPath)
{
    if (!segment)
        return;
    const VexaRuntimeQt::Segment value = segment->segment();
    edit([&](MultiPath& paths) { paths.addSegment(value, startNewPath); });
}

void QmlMultiPath::reversePath(int pathIndex)
{
    if (!isPathIndex(pathIndex))
        return;
    edit([&](MultiPath& paths) { paths.reversePath(pathIndex); });
}

void QmlMultiPath::reverseAllPaths()
{
    // There is no index to check, so the call goes to the runtime even when there are no paths.
    edit([](MultiPath& paths) { paths.reverseAllPaths(); });
}

void QmlMultiPath::removePath(int pathIndex)
{
    if (!isPathIndex(pathIndex))
        return;
    edit([&](MultiPath& paths) { paths.removePath(pathIndex); });
}

// Negative indexes name the last path and the path's last point.
void QmlMultiPath::removePoint(int pathIndex, int pointIndex)
{
    // With 3 paths, -1 becomes path 2. With none it becomes -1, which the next test refuses.
    const int path = pathIndex < 0 ? pathCount() - 1 : pathIndex;
    if (!isPathIndex(path))
        return;
    const int size = pathSize(path);
    // The same rule inside the path: with 5 points, -1 becomes vertex 4; with 0 points it becomes
    // -1 and the method returns without a signal.
    const int vertex = pointIndex < 0 ? size - 1 : pointIndex;
    if (vertex < 0 || vertex >= size)
        return;
    edit([&](MultiPath& paths) { paths.removePoint(path, vertex); });
}

void QmlMultiPath::startPath(double x, double y)
{
    edit([&](MultiPath& paths) { paths.startPath(x, y); });
}

void QmlMultiPath::startPath(QmlPoint* point)
{
    if (!point)
        return;
    const Point value = point->pointValue();
    edit([&](MultiPath& paths) { paths.startPath(value); });
}

void QmlMultiPath::lineTo(double x, double y)
{
    // Whether a path has been started is not tested here. If the runtime refuses the call, edit()
    // reports nothing and emits nothing.
    edit([&](MultiPath& paths) { paths.lineTo(x, y); });
}

void QmlMultiPath::lineTo(QmlPoint* point)
{
    if (!point)
        return;
    const Point value = point->pointValue();
    edit([&](MultiPath& paths) { paths.lineTo(value); });
}

bool QmlMultiPath::isClosedPath(int pathIndex) const
{
    // The index test comes first, so the runtime is not asked about a missing path, which counts
    // as not closed.
    return isPathIndex(pathIndex) && multiPath().isClosedPath(pathIndex);
}

void QmlMultiPath::closeAllPaths()
{
    edit([](MultiPath& paths) { paths.closeAllPaths(); });
}

void QmlMultiPath::closePathWithLine()
{
    if (pathCount() == 0)
        return;
    edit([](MultiPath& paths) { paths.closePathWithLine(); });
}

void QmlMultiPath::insertPath(int pathIndex, QmlMultiPath* sourcePath, int sourcePathIndex, bool forward)
{
    // pathIndex may equal pathCount(), which puts the new path at the end: with 2 paths, 0, 1 and
    // 2 are accepted. Unlike add and addPath, this method does not take the object itself as
    // source.
    if (!sourcePath || sourcePath == this || pathIndex < 0 || pathIndex > pathCount()
        || !sourcePath->isPathIndex(sourcePathIndex))
        return;
    const MultiPath source = sourcePath->multiPath();
    edit([&](MultiPath& paths) { paths.insertPath(pathIndex, source, sourcePathIndex, forward); });
}

void QmlMultiPath::insertPoints(int pathIndex, int beforePointIndex, QmlMultiPath* sourcePath, int sourcePathIndex,
    int sourcePointIndexFrom, int sourcePointCount, bool forward)
{
    // beforePointIndex may equal the path's size, meaning after its last point. The count is
    // compared with size minus start because start plus count could overflow. With a source path
    // of 5 points, a start of 3 allows at most 2 points; a start of 6 leaves -1, which any count
    // that passed the earlier test exceeds.
    if (!sourcePath || !isPathIndex(pathIndex) || beforePointIndex < 0 || beforePointIndex > pathSize(pathIndex)
        || !sourcePath->isPathIndex(sourcePathIndex) || sourcePointIndexFrom < 0 || sourcePointCount < 0
        || sourcePointCount > sourcePath->pathSize(sourcePathIndex) - sourcePointIndexFrom)
        return;
    const MultiPath source = sourcePath->multiPath();
    edit([&](MultiPath& paths) {
        paths.insertPoints(
            pathIndex, beforePointIndex, source, sourcePathIndex, sourcePointIndexFrom, sourcePointCount, forward);
    });
}

void QmlMultiPath::insertPoint(int pathIndex, int beforePointIndex, QmlPoint* point)
{
    // The path's size is accepted and means appending; in an empty path, 0 is the one index that
    // passes.
    if (!point || !isPathIndex(pathIndex) || beforePointIndex < 0 || beforePointIndex > pathSize(pathIndex))
        return;
    const Point value = point->pointValue();
    edit([&](MultiPath& paths) { paths.insertPoint(pathIndex, beforePointIndex, value); });
}

int QmlMultiPath::pathSegmentCount(int pathIndex) const
{
    return isPathIndex(pathIndex) ? multiPath().pathSegmentCount(pathIndex) : 0;
}

int QmlMultiPath::pathSize(int pathIndex) const
{
    return isPathIndex(pathIndex) ? multiPath().pathSize(pathIndex) : 0;
}

int QmlMultiPath::pathStart(int pathIndex) const
{
    // 0 is also a valid point index, so the result alone does not show that the path exists;
    // compare pathIndex with pathCount for that.
    return isPathIndex(pathIndex) ? multiPath().pathStart(pathIndex) : 0;
}

int QmlMultiPath::pathEnd(int pathIndex) const
{
    return isPathIndex(pathIndex) ? multiPath().pathEnd(pathIndex) : 0;
}

int QmlMultiPath::pathIndexFromPointIndex(int pointIndex) const
{
    // -1 and not 0, because 0 names the first path.
    return isPointIndex(pointIndex) ? multiPath().pathIndexFromPointIndex(pointIndex) : -1;
}

#include "moc_QmlMultiPath.cpp"
