/*
 * Constructs the line wrapper, either with a default line or from a given one.
 */
#include "geometry/QmlLine.h"

QmlLine::QmlLine(QObject* parent)
    : QmlSegment(parent)
{ }

QmlLine::QmlLine(const VexaRuntimeQt::Line& line, QObject* parent)
    : QmlSegment(parent)
    , m_line(line)
{ }

QmlLine::~QmlLine() = default;
