/*
 * Carries 64-bit whole numbers as text, because script numbers are exact only up to 2^53.
 */
#include "tasks/QmlGPLong.h"

QmlGPLong::QmlGPLong(VexaRuntimeQt::GPLong* rtParameter, QObject* parent)
    : QmlGPValueParameter(rtParameter, parent)
{ }

QString QmlGPLong::shown(qint64 value)
{
    return QString::number(value, 10);
}

qint64 QmlGPLong::stored(const QString& value)
{
    return value.toLongLong(nullptr, 10);
}
