#pragma once

#include "features/Field.h"

#include "core/Object.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Feature_set_impl;
class Graphic;

// Features with the metadata of a feature service's feature set JSON
// (geometry type, spatial reference, fields, aliases, display and object-id
// fields, object ids). The graphics its reader makes belong to the set.
class FeatureSet : public Object
{
    Q_OBJECT

public:
    explicit FeatureSet(QObject* parent = nullptr);
    ~FeatureSet() override;

    QList<Graphic*> features() const;
    // Ownership unchanged; a graphic deleted later is skipped.
    void setFeatures(const QList<Graphic*>& features);
    QList<Field> fields() const;
    void setFields(const QList<Field>& fields);
    QVariantMap fieldAliases() const;
    QList<qint64> objectIds() const;
    QString objectIdFieldName() const;
    QString displayFieldName() const;
    // A GeometryType code.
    int geometryType() const;
    SpatialReference spatialReference() const;

    // -1: every feature.
    void setJson(const QString& json, const int& maxFeatures = -1);
    QString toJson() const;
    QString toString() const;

    // For the API's other packages.
    Feature_set_impl* get_impl() const { return m_impl; }

private:
    Feature_set_impl* m_impl;
};

} // namespace VexaRuntimeQt
