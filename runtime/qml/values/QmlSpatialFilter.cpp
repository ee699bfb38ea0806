/*
 * Lets QML read and edit a spatial filter held in m_filter. Geometries are translated at the
 * border: a read builds a fresh script object, a write takes the value out of the one given. The
 * relationship is stored once and read as a number or as text.
 */
#include "values/QmlSpatialFilter.h"

#include "core/QmlLogging.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "geometry/QmlScriptOwned.h"

using VexaRuntimeQt::Geometry;
using VexaRuntimeQt::SpatialFilter;

QmlSpatialFilter::QmlSpatialFilter(QObject* parent)
    : QmlObject(parent)
{ }

QmlSpatialFilter::QmlSpatialFilter(const SpatialFilter& filter, QObject* parent)
    : QmlObject(parent)
    , m_filter(filter)
{ }

QmlSpatialFilter::~QmlSpatialFilter() = default;

QmlGeometry* QmlSpatialFilter::geometry() const
{
    const Geometry geometry = m_filter.geometry();
    if (geometry.isEmpty())
        return nullptr;
    // The wrapper has no parent and is handed to the script engine. It holds a copy, so editing it
    // leaves the filter alone until it is assigned back.
    return qmlScriptOwned(QmlGeometryFactory::create(geometry, nullptr));
}

void QmlSpatialFilter::setGeometry(QmlGeometry* geometry)
{
    // Null is stored as an empty geometry, which geometry() turns back into null.
    m_filter.setGeometry(geometry ? Geometry(geometry->geometry()) : Geometry());
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << static_cast<int>(m_filter.geometry().type());
    // Emitted on every write, since geometries are not compared here.
    emit geometryChanged();
}

QmlEnums::SpatialRelationship QmlSpatialFilter::spatialRelationship() const
{
    return static_cast<QmlEnums::SpatialRelationship>(m_filter.spatialRelationship());
}

void QmlSpatialFilter::setSpatialRelationship(QmlEnums::SpatialRelationship relationship)
{
    if (relationship == spatialRelationship())
        return;
    m_filter.setSpatialRelationship(static_cast<VexaRuntimeQt::SpatialRelationship>(relationship));
    emit spatialRelationshipChanged();
}

QString QmlSpatialFilter::spatialRelationshipString() const
{
    return VexaRuntimeQt::spatialRelationshipToString(m_filter.spatialRelationship());
}
