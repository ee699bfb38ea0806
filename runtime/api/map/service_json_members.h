#pragma once

// The members of a service description as its readers take them: a missing or
// unreadable member gives the empty text, false or 0, and a nested object is
// handed on as JSON text only when it holds something.
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace VexaRuntimeQt {

QString member_text(const QVariantMap& map, const QString& key);
bool member_bool(const QVariantMap& map, const QString& key);
int member_int32(const QVariantMap& map, const QString& key);
qint64 member_int64(const QVariantMap& map, const QString& key);
double member_double(const QVariantMap& map, const QString& key);
// The member's object as JSON text; empty when it is missing, not an object
// or an empty one.
QString member_object_json(const QVariantMap& map, const QString& key);
// 'g' with six digits, as the descriptions print their numbers.
QString number_text(double value);

} // namespace VexaRuntimeQt
