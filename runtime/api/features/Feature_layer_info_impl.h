#pragma once

#include "core/Object_impl.h"
#include "features/EditFieldsInfo.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/Field.h"
#include "features/LayerRelationship.h"
#include "features/OwnershipBasedAccessControlForFeatures.h"
#include "geometry/Geometry.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

namespace VexaRuntimeQt {

class DrawingInfo;
class TimeInfo;

// The description of one layer or table of a feature service, as its layer
// resource reports it. The drawing and time infos are its Qt children; a
// second read replaces them with new children, the earlier ones staying
// until this object goes.
class Feature_layer_info_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Feature_layer_info_impl(QObject* parent = nullptr);
    ~Feature_layer_info_impl() override;

    // Every member copied; the drawing and time infos cloned as the copy's
    // children. Without parent.
    Feature_layer_info_impl* clone() const;

    // Reads the layer description; a non-empty url replaces the url.
    void read_json(const QString& json, const QString& url);

    // The field stored under the name exactly as given (the index holds the
    // names in lower case); an empty field when there is none.
    Field field(const QString& name) const;
    // The type of that id text; an empty type when there is none.
    FeatureType feature_type(const QString& type_id) const;
    // All types in the order of their id texts.
    QList<FeatureType> feature_types() const;

    QString url;
    int id = -1;
    QString name;
    bool default_visibility = false;
    int parent_layer_id = -1;
    QList<int> sub_layer_ids;
    Geometry extent;
    double min_scale = 0.0;
    double max_scale = 0.0;
    QString display_field;
    DrawingInfo* drawing_info = nullptr;
    QString geometry_type;
    QString object_id_field;
    QString global_id_field;
    QString type_id_field;
    bool has_attachments = false;
    QList<Field> fields;
    QHash<QString, int> field_index;
    QMap<QString, FeatureType> types;
    QString definition_expression;
    QList<FeatureTemplate> templates;
    QList<LayerRelationship> relationships;
    QString type;
    QString capabilities;
    bool allow_geometry_updates = true;
    bool data_versioned = false;
    TimeInfo* time_info = nullptr;
    EditFieldsInfo edit_fields_info;
    bool supports_rollback_on_failure_parameter = false;
    bool supports_statistics = false;
    bool supports_advanced_queries = false;
    OwnershipBasedAccessControlForFeatures ownership_based_access_control;
    bool enable_z_defaults = false;
    double z_default = 0.0;
    bool has_z = false;
    bool has_m = false;
};

} // namespace VexaRuntimeQt
