/*
 * Builds the wrapper around a default polyline or a copy of the given one.
 */
#include "geometry/QmlPolyline.h"

QmlPolyline::QmlPolyline(QObject* parent)
    : QmlMultiPath(parent)
{ }

QmlPolyline::QmlPolyline(const VexaRuntimeQt::Polyline& polyline, QObject* parent)
    : QmlMultiPath(parent)
    , m_polyline(polyline)
{ }

QmlPolyline::~QmlPolyline() = default;
