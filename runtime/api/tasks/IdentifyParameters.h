#pragma once

#include "geometry/Envelope.h"
#include "geometry/Geometry.h"
#include "tasks/LayerMode.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Identify_parameters_impl;
class LayerInfo;
class LayerTimeOptions;
class TimeExtent;

// One identify request against a map service: the geometry to identify at,
// the map extent and size it was taken in, the tolerance in pixels (5), the
// layers (all), what to return (geometry, no z or m) and the layer
// definitions, time and dynamic layers. Copies are deep: a copy owns clones
// of the layer objects; objects handed to the setters stay the caller's.
class IdentifyParameters
{
public:
    IdentifyParameters();
    IdentifyParameters(const IdentifyParameters& other);
    IdentifyParameters& operator=(const IdentifyParameters& other);
    virtual ~IdentifyParameters();

    Geometry geometry() const;
    void setGeometry(const Geometry& value);
    Envelope mapExtent() const;
    void setMapExtent(const Envelope& value);
    LayerMode layerMode() const;
    void setLayerMode(LayerMode value);
    QList<int> layers() const;
    void setLayers(const QList<int>& value);
    int mapWidth() const;
    void setMapWidth(int value);
    int mapHeight() const;
    void setMapHeight(int value);
    int DPI() const;
    void setDPI(int value);
    int tolerance() const;
    void setTolerance(int value);
    int geometryPrecision() const;
    void setGeometryPrecision(int value);
    bool returnGeometry() const;
    void setReturnGeometry(bool value);
    bool returnZ() const;
    void setReturnZ(bool value);
    bool returnM() const;
    void setReturnM(bool value);
    QMap<int, QString> layerDefinitions() const;
    void setLayerDefinitions(const QMap<int, QString>& value);
    TimeExtent* timeExtent() const;
    void setTimeExtent(TimeExtent* value);
    QList<LayerTimeOptions*> layerTimeOptions() const;
    void setLayerTimeOptions(const QList<LayerTimeOptions*>& value);
    QList<LayerInfo*> dynamicLayers() const;
    void setDynamicLayers(const QList<LayerInfo*>& value);
    QString geodatabaseVersion() const;
    void setGeodatabaseVersion(const QString& value);

    // The JSON form: "layers" as "all", "visible:2,5" (no ids beside dynamic
    // layers), "mapExtent" with six decimals, "imageDisplay" "w,h,dpi",
    // "layerDefs" a JSON text, "time" the extent's text.
    QString toJson() const;
    // Reads that form back, with the Part's asymmetries ("layerDefs" not read,
    // "maxAllowableOffset" rounded, "time" a list); a missing or short
    // "mapExtent" or "imageDisplay" keeps the fields it would fill, and an
    // "imageDisplay" part beyond an int (4.06e46) keeps its own.
    void setJson(const QString& json);

    // For the API's other packages.
    Identify_parameters_impl* get_impl() const { return m_impl.get(); }

private:
    std::shared_ptr<Identify_parameters_impl> m_impl;
};

} // namespace VexaRuntimeQt
