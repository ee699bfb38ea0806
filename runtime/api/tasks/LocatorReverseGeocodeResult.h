#pragma once

#include "core/Object.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"

#include <QMap>
#include <QString>

namespace VexaRuntimeQt {

class Locator_reverse_geocode_result_impl;

// The address found at a point: its components by name and the point it
// belongs to. Made without Qt parent; the receiver of its signal owns it.
class LocatorReverseGeocodeResult : public Object
{
    Q_OBJECT

public:
    explicit LocatorReverseGeocodeResult(QObject* parent = nullptr);
    ~LocatorReverseGeocodeResult() override;

    QMap<QString, QString> addressFields() const;
    void setAddressFields(const QMap<QString, QString>& addressFields);
    Point location() const;
    void setLocation(const Point& location);
    SpatialReference spatialReference() const;
    void setSpatialReference(const SpatialReference& spatialReference);

    // "address" (replacing the fields), "location", "spatialReference";
    // nothing projected.
    void fromJson(const QString& json);
    QString toString() const;

    Locator_reverse_geocode_result_impl* get_impl() const { return m_impl; }

private:
    Locator_reverse_geocode_result_impl* m_impl;
};

} // namespace VexaRuntimeQt
