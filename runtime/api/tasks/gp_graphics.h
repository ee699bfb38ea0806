#pragma once

#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QObject;

namespace VexaRuntimeQt {

class Graphic;

// The graphics of a record set's "features": one per non-empty object, read
// with the spatial reference, children of the parent.
QList<Graphic*> graphics_from_features(const QVariant& features, const SpatialReference& sr, QObject* parent);
// Copies of the graphics (attributes and geometry), children of the parent.
QList<Graphic*> copies_of_graphics(const QList<Graphic*>& graphics, QObject* parent);
// {"features": [...]} of the graphics, each written without spatial
// reference; an empty map without graphics.
QVariantMap features_value(const QList<Graphic*>& graphics);
// The spatial reference of a non-empty "spatialReference" object; empty
// otherwise.
SpatialReference spatial_reference_member(const QVariant& member);

} // namespace VexaRuntimeQt
