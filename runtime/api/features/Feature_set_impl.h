#pragma once

#include "features/Field.h"

#include "core/Object_impl.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Graphic;

// The data of a feature set as a feature service's query reply carries it.
// The graphics its reader makes are its Qt children; graphics given by a
// caller are held through QPointer, so one deleted meanwhile is skipped.
class Feature_set_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Feature_set_impl(QObject* parent = nullptr);
    ~Feature_set_impl() override;

    // The live graphics in order.
    QList<Graphic*> features() const;
    void set_features(const QList<Graphic*>& features);
    QList<Field> fields() const { return fields_; }
    // Then stores each Double and Date field's values again under the
    // field's exact name.
    void set_fields(const QList<Field>& fields);
    QVariantMap field_aliases() const { return field_aliases_; }
    // Derived from the features' object-id attribute when none were read,
    // and stored once derived.
    QList<qint64> object_ids();
    // The "objectIds" the last read found, never derived.
    QList<qint64> replied_object_ids() const { return replied_object_ids_; }
    QString object_id_field_name() const { return object_id_field_name_; }
    QString display_field_name() const { return display_field_name_; }
    int geometry_type() const { return geometry_type_; }
    SpatialReference spatial_reference() const { return spatial_reference_; }
    // For sets built from other sets (a result's combined barriers).
    void set_spatial_reference(const SpatialReference& sr) { spatial_reference_ = sr; }

    // The spatial reference is read before the features, which carry it;
    // "fields" and "objectIdFieldName" after them. At most `max_features`
    // features unless it is negative. The graphics a previous read made
    // and no one took are deleted. The text is parsed once; each feature's
    // members reach the engine readers as their own text.
    void from_json(const QString& json, int max_features);
    // Keys in sorted order.
    QString to_json_text();
    QString to_string() const;

private:
    // Deletes the graphics the last read made that are still this set's.
    void release_read_features();
    void normalize_field_values();

    QList<QPointer<Graphic>> features_;
    QList<QPointer<Graphic>> read_features_;
    QList<Field> fields_;
    QList<qint64> object_ids_;
    QList<qint64> replied_object_ids_;
    QString object_id_field_name_;
    SpatialReference spatial_reference_;
    int geometry_type_ = 0;
    QString display_field_name_;
    QVariantMap field_aliases_;
};

} // namespace VexaRuntimeQt
