#pragma once

#include "geometry/MgrsConversionMode.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace VexaRuntimeQt {

class Envelope;
class Point;
class Spatial_reference_impl;
class Unit;

// A coordinate system, as every geometry carries one: a value over the
// engine's coordinate-system object. Copies share the implementation until
// one of them changes (copy-on-write): every geometry value carries a
// reference, so a copy costs a count, not an object. A reference whose unit
// was asked for keeps that unit to itself, and its copies are deep. A
// reference the engine cannot make is empty; nothing here throws, and an
// empty reference answers -1 ids, empty texts, a NaN tolerance, type 1 and a
// null unit.
class SpatialReference
{
public:
    SpatialReference();
    explicit SpatialReference(int wkid);
    // Coordinate-system text.
    explicit SpatialReference(const QString& wkt);
    // A local system in that unit; the reference keeps a clone of the unit,
    // so the caller may delete its own. A null unit gives an empty reference.
    explicit SpatialReference(const Unit* unit);
    // Over an implementation, taken as it is (null for a moved-from value).
    explicit SpatialReference(std::shared_ptr<Spatial_reference_impl> impl);
    SpatialReference(const SpatialReference& other);
    SpatialReference(SpatialReference&& other) noexcept;
    SpatialReference& operator=(const SpatialReference& other);
    SpatialReference& operator=(SpatialReference&& other) noexcept;
    ~SpatialReference();

    // Two empty references are equal; otherwise the engine decides (the same
    // system, vertical system and tolerances; local systems by their units).
    bool operator==(const SpatialReference& other) const;
    bool operator!=(const SpatialReference& other) const { return !(*this == other); }

    bool isEmpty() const;
    // Drops the engine object; the unit stays.
    void setEmpty();

    int wkid() const;
    int latestWkid() const;
    int oldWkid() const;
    QString wkt() const;
    QString extendedWkt(int verbosity) const;
    double tolerance() const;
    // 0 geographic, 2 projected, 1 any other (local, or empty).
    int coordinateSystemType() const;
    bool isWgs84() const;
    // By the latest id, so an older id of web Mercator counts.
    bool isAnyWebMercator() const;
    bool isPannable() const;
    // With a copy of this reference; empty when the system does not wrap.
    Envelope pannableExtent() const;
    // The geographic system of this one (itself when geographic); empty for
    // a local system.
    SpatialReference gcs() const;
    // Owned by this reference; the same object on every call. The first
    // call detaches a shared implementation (the unit may be changed), so
    // it is not made while another thread uses this same value.
    Unit* unit() const;

    // {"wkid":…,"wkt":"…"}; the empty text for an empty reference.
    QString toJson() const;
    // By "wkid" when it names a system, else by "wkt"; empty for anything
    // else. What toJson wrote reads back equal, a system without an id too.
    void fromJson(const QString& json);

    // One text per point (their own references are not read); an empty list
    // when the engine refuses. A mode outside 1 to 4 is automatic.
    QStringList toMilitaryGrid(
        MgrsConversionMode mode, int numOfDigits, bool rounding, bool addSpaces, const QList<Point>& points) const;
    // One point per text, each with a copy of this reference; an empty list
    // when the engine refuses a text.
    QList<Point> fromMilitaryGrid(const QStringList& mgrs, MgrsConversionMode mode) const;

    // For the API's other packages.
    const std::shared_ptr<Spatial_reference_impl>& get_impl() const { return m_impl; }
    // The engine object; null when empty.
    std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> get_spatial_reference() const;

private:
    const Vexa_runtimecore::Geometry::Spatial_reference* engine() const;
    // The implementation made this value's own before a change.
    void detach() const;

    // Mutable for unit(), which makes the unit on this value's own copy.
    mutable std::shared_ptr<Spatial_reference_impl> m_impl;
};

// A reference over an engine object received from the engine (null: empty).
SpatialReference spatial_reference_from_engine(std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> engine);

} // namespace VexaRuntimeQt
