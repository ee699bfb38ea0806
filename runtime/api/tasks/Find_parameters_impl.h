#pragma once

#include "core/Object_impl.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace VexaRuntimeQt {

class LayerInfo;

// The data of a FindParameters. Objects a caller hands in stay the caller's;
// clones a copy makes are the copy's, deleted with it unless given a parent;
// the dynamic layer infos the reader makes are its Qt children.
class Find_parameters_impl : public Object_impl
{
    Q_OBJECT

public:
    Find_parameters_impl();
    ~Find_parameters_impl() override;

    Find_parameters_impl* clone() const;

    bool is_empty() const;
    // The request map (texts); empty without a search text.
    QVariantMap to_variant_map() const;
    void from_json(const QString& json);

    QString search_text;
    bool contains_search_text = true;
    QStringList search_fields;
    SpatialReference output_spatial_ref;
    QMap<int, QString> layer_definitions;
    QList<int> layer_ids;
    bool return_geometry = true;
    double max_allowable_offset;
    int geometry_precision = -1;
    QList<LayerInfo*> dynamic_layers;
    bool return_z = false;
    bool return_m = false;
    QString geodatabase_version;

private:
    QList<QPointer<LayerInfo>> owned_;
};

} // namespace VexaRuntimeQt
