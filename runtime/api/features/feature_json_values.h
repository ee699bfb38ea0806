#pragma once

// The members of feature-service JSON as the feature values read them, and the
// comma-separated lists of their REST parameters.

#include "geometry/Geometry.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace VexaRuntimeQt {

// JSON true, or a number other than 0; anything else (a text, an object, a
// missing member) is false.
bool json_flag(const QVariant& value);

// The text as a JSON writer must see it: a null text (which the writer puts
// down as null) becomes the empty one.
QString text_value(const QString& text);

// The ids in decimal joined with "," (no blanks).
QString ids_text(const QList<qint64>& ids);
// The parts of the text split at ",", each a base-10 64-bit integer, 0 for a
// part that is not one. Linear in the text's length.
QList<qint64> ids_from_text(const QString& text);

// A spatial reference given as its JSON object, as a well-known id number or
// as the decimal text of one (the form the REST writers send): the reference,
// or an empty one for anything else (an id of 0 or below included).
SpatialReference spatial_reference_from_member(const QVariant& value);

// A geometry given as its JSON object or as the JSON text of one (the form
// the query writer sends): the geometry, or an empty one.
Geometry geometry_from_member(const QVariant& value);

} // namespace VexaRuntimeQt
