/*
 * Holds the ellipse value and lends it to the base's accessors through fields(), so a property set
 * from QML lands directly in what parameters() returns.
 */
#pragma once

#include "geometry/QmlGeodesicParameters.h"

#include "geometry/GeodesicEllipseParameters.h"

// What a geodesic ellipse is built from: the shared geodesic properties.
class QmlGeodesicEllipseParameters : public QmlGeodesicParameters
{
    Q_OBJECT

public:
    explicit QmlGeodesicEllipseParameters(QObject* parent = nullptr);
    QmlGeodesicEllipseParameters(const VexaRuntimeQt::GeodesicEllipseParameters& parameters, QObject* parent);
    ~QmlGeodesicEllipseParameters() override;

    // The reference lasts only as long as this object.
    const VexaRuntimeQt::GeodesicEllipseParameters& parameters() const { return m_parameters; }

protected:
    VexaRuntimeQt::GeodesicParameters& fields() override { return m_parameters; }
    const VexaRuntimeQt::GeodesicParameters& fields() const override { return m_parameters; }

private:
    VexaRuntimeQt::GeodesicEllipseParameters m_parameters;
};
