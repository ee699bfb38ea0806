#pragma once

#include "core/Object_impl.h"
#include "geometry/Envelope.h"
#include "geometry/Geometry.h"
#include "tasks/LayerMode.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

namespace VexaRuntimeQt {

class LayerInfo;
class LayerTimeOptions;
class TimeExtent;

// The data of an IdentifyParameters. The objects a caller hands in stay the
// caller's; the clones a copy makes and the objects the JSON reader makes are
// this record's, deleted with it unless given a parent meanwhile.
class Identify_parameters_impl : public Object_impl
{
    Q_OBJECT

public:
    Identify_parameters_impl();
    ~Identify_parameters_impl() override;

    // Every field copied; the time extent cloned as the copy's child, the
    // layer objects cloned for the copy to own.
    Identify_parameters_impl* clone() const;

    QString to_json_text() const;
    void from_json(const QString& json);

    // The layer-mode word: "all", "visible" or "top".
    static QString layer_mode_word(int mode);

    Geometry geometry;
    Envelope map_extent;
    int layer_mode = LayerModeAllLayers;
    QList<int> layers;
    int map_width = 0;
    int map_height = 0;
    int dpi = 0;
    int tolerance = 5;
    bool return_geometry = true;
    double max_allowable_offset = 0.0;
    QMap<int, QString> layer_definitions;
    bool return_z = false;
    bool return_m = false;
    QPointer<TimeExtent> time_extent;
    QList<LayerTimeOptions*> layer_time_options;
    QList<LayerInfo*> dynamic_layers;
    int geometry_precision = -1;
    QString geodatabase_version;

private:
    void own(QObject* object);

    QList<QPointer<QObject>> owned_;
};

} // namespace VexaRuntimeQt
