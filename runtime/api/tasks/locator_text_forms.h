#pragma once

#include "geometry/Point.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// A number as the locators' text forms write it: general format, six
// significant digits.
QString locator_number_text(double value);
// "[(name,value)(name,value)]", names in ascending order.
QString locator_pairs_text(const QMap<QString, QString>& pairs);
// "x, y", or nothing for an empty point.
QString locator_point_text(const Point& point);
// Every value of a JSON object as text.
QMap<QString, QString> text_map_of(const QVariant& object);

} // namespace VexaRuntimeQt
