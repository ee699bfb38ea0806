#pragma once

#include "geometry/Geometry.h"

#include <QList>
#include <QPointF>

namespace VexaRuntimeQt {

class Envelope;
class Multipath_impl;
class Point;
class Segment;

// Paths of connected vertices: the base of Polyline and Polygon. Path and
// vertex indexes are zero-based. Without an engine multipath (a converted
// value of another class) the point count reads -1, the path count 0, the
// vertices default values, and the edits do nothing.
//
// The edits that take a geometry take its spatial reference when this one
// has none. Engine errors of the edits reach the caller, except where an
// operation says it drops them.
class MultiPath : public Geometry
{
public:
    explicit MultiPath(Multipath_impl* impl);
    // Shares the other value's implementation whatever its class.
    explicit MultiPath(const Geometry& other);
    explicit MultiPath(Geometry&& other) noexcept;
    MultiPath(const MultiPath& other);
    MultiPath(MultiPath&& other) noexcept;
    MultiPath& operator=(const MultiPath& other);
    MultiPath& operator=(MultiPath&& other) noexcept;
    ~MultiPath() override;

    // Every vertex with x, y, z, m and the spatial reference.
    virtual QList<Point> points() const;
    // A default Point past the last vertex.
    virtual Point point(int i) const;
    // Drops the engine's errors; nothing past the last vertex.
    virtual void setQPoint(int i, const QPointF& q);
    virtual void setPoint(int i, const Point& p);
    virtual QPointF qpoint(int i) const;
    virtual int pointCount() const;

    int pathCount() const;
    // A polygon's vertex count; else the vertices less the paths plus the
    // closed paths.
    int segmentCount() const;
    // Of path p; 0 for no such path.
    int pathSize(int p) const;
    int pathStart(int p) const;
    // One past the path's last vertex.
    int pathEnd(int p) const;
    // -1 for no such path.
    int pathSegmentCount(int p) const;
    // -1 for no such vertex.
    int pathIndexFromPointIndex(int i) const;
    bool isClosedPath(int p) const;
    // Default values past the last vertex.
    Point xy(int i) const;
    Point xyz(int i) const;
    QPointF qxy(int i) const;
    void setXYZ(int i, const Point& p);

    // The start of a new path, whose first vertex the next lineTo adds.
    void startPath(double x, double y);
    // An empty p is the engine's invalid-argument error.
    void startPath(const Point& p);
    void lineTo(double x, double y);
    void lineTo(const Point& p);
    // Every path of other, each reversed when asked.
    void add(const MultiPath& other, bool reverse);
    // Path `path` of other (its last for a negative one; nothing past its end).
    void addPath(const MultiPath& other, int path, bool forward);
    // A closed path of its four corners; nothing for an empty envelope.
    void addEnvelope(const Envelope& e, bool reverse);
    // A line from the segment's start to its end, on a new path when asked
    // or when this multipath is empty.
    void addSegment(const Segment& s, bool startNewPath);
    // Path `path` of other before path beforePath (appended for a negative
    // one); nothing for an index past either end or from this very
    // multipath.
    void insertPath(int beforePath, const MultiPath& other, int path, bool forward);
    void insertPoints(
        int path, int beforeVertex, const MultiPath& other, int otherPath, int fromVertex, int count, bool forward);
    void insertPoint(int path, int beforeVertex, const Point& p);
    // The last path for a negative p; nothing past the end.
    void removePath(int p);
    // Negative indexes mean the last path and its last vertex; nothing past
    // the end.
    void removePoint(int path, int vertex);
    void reversePath(int p);
    void reverseAllPaths();
    void closeAllPaths();
    // Closes the last path; an empty multipath is the engine's error.
    void closePathWithLine();

protected:
    // Polyline and Polygon equality: the same class, path count, exact
    // coordinates and attributes, and equal spatial references.
    bool equals_multipath(const Geometry& other) const;
};

} // namespace VexaRuntimeQt
