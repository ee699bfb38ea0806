#pragma once

// The value forms shared by the network-analysis encodings and the readers
// of a service's defaults.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace VexaRuntimeQt {

class NAFeatures;

// The collection's JSON as an object when it is one with members, else as
// its text (a coordinate list, "{}", "").
QVariant rest_features_value(const NAFeatures& features);

// "true" or "false".
QString rest_flag(bool value);

// Fixed notation, 14 digits after the point.
QString rest_fixed_14(double value);

// A JSON object text read into a map; anything else gives an empty map.
QVariantMap description_object(const QString& json);

// A JSON boolean, a number (not 0) or the text "true"/"false"; false for any
// other value.
bool description_flag(const QVariant& value);

// The elements of an array that are non-empty texts (numbers as their text),
// in order; nothing for a value that is no array.
QStringList description_texts(const QVariant& array);

} // namespace VexaRuntimeQt
