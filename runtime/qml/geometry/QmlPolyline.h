/*
 * Supplies the polyline that the inherited multipath code works on, through the two multiPath
 * overrides.
 */
#pragma once

#include "geometry/QmlMultiPath.h"

#include "geometry/Polyline.h"

// Open or closed paths.
class QmlPolyline : public QmlMultiPath
{
    Q_OBJECT

public:
    explicit QmlPolyline(QObject* parent = nullptr);
    QmlPolyline(const VexaRuntimeQt::Polyline& polyline, QObject* parent);
    ~QmlPolyline() override;

    // Refers to the member itself, so it must not outlive this object.
    VexaRuntimeQt::MultiPath& multiPath() override { return m_polyline; }
    const VexaRuntimeQt::MultiPath& multiPath() const override { return m_polyline; }

private:
    VexaRuntimeQt::Polyline m_polyline;
};
