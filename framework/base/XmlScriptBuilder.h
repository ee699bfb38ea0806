#pragma once

#include "XmlConversionOptions.h"

#include <QJSValue>
#include <QString>

class QJSEngine;

// The XML to JSON conversion made straight as script objects of the engine:
// the shape XmlUtility::toVariantMap gives, as QML would get it from that
// map, with no map built first. A refused or malformed document gives an
// empty object and a log line.
class XmlScriptBuilder
{
public:
    static QJSValue build(QJSEngine& engine, const QString& xml, const XmlConversionOptions& options);
};
