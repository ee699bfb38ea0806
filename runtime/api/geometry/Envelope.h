#pragma once

#include "geometry/Geometry.h"

namespace VexaRuntimeQt {

class Envelope_impl;
class Point;

// An axis-aligned rectangle. Its bounds are kept normalised (xmin <= xmax,
// ymin <= ymax); an empty envelope has NaN bounds and equals nothing.
class Envelope : public Geometry
{
public:
    // Empty.
    Envelope();
    explicit Envelope(const SpatialReference& sr);
    // Reversed bounds are swapped; a NaN bound makes the envelope empty.
    Envelope(double xmin, double ymin, double xmax, double ymax, const SpatialReference& sr = SpatialReference());
    explicit Envelope(Envelope_impl* impl);
    // Shares the other value's implementation whatever its class.
    explicit Envelope(const Geometry& other);
    explicit Envelope(Geometry&& other) noexcept;
    Envelope(const Envelope& other);
    Envelope(Envelope&& other) noexcept;
    Envelope& operator=(const Envelope& other);
    Envelope& operator=(Envelope&& other) noexcept;
    ~Envelope() override;

    // Another Envelope with equal bounds (NaN never equal) and an equal
    // spatial reference; z and m ranges are not compared.
    bool equals(const Geometry& other) const override;

    double xMin() const;
    double yMin() const;
    double xMax() const;
    double yMax() const;
    double width() const;
    double height() const;
    double centerX() const;
    double centerY() const;
    Point center() const;
    Point lowerLeft() const;
    Point lowerRight() const;
    Point upperLeft() const;
    Point upperRight() const;
    // Corner 0 (xmin, ymin), 1 (xmin, ymax), 2 (xmax, ymax), 3 (xmax, ymin)
    // with its z and m. Another index is the engine's out-of-range error, a
    // corner of an empty envelope its empty-geometry error.
    Point queryCornerByVal(int i) const;

    void setCoords(double xmin, double ymin, double xmax, double ymax);
    void normalize();
    void offset(double dx, double dy);
    // Grows by dx on both sides in x and dy in y; shrinking past the centre
    // empties the envelope.
    void inflate(double dx, double dy);
    // Moves the envelope (keeping its size) so that p is its centre.
    void centerAt(const Point& p);
    // Centred at p with that size; empty for an empty p.
    void centerAt(const Point& p, double width, double height);
    void mergeEnvelope(const Envelope& e);
    void mergePoint(const Point& p);
    // Becomes the common part with e: false, unchanged, when either is
    // empty; false, emptied, when they do not meet.
    bool intersect(const Envelope& e);
};

} // namespace VexaRuntimeQt
