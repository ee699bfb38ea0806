#pragma once

#include "features/Feature.h"

namespace VexaRuntimeQt {

class GeodatabaseFeatureTable;
class Geodatabase_feature_impl;

// A feature of a geodatabase table: only the attributes that name the
// table's fields and a geometry of its type, in its spatial reference; its
// symbol is the one the table's renderer gives it.
class GeodatabaseFeature : public Feature
{
    Q_OBJECT

public:
    explicit GeodatabaseFeature(QObject* parent = nullptr);
    GeodatabaseFeature(const QVariantMap& attributes, GeodatabaseFeatureTable* table, const Geometry& geometry,
        QObject* parent = nullptr);
    GeodatabaseFeature(Geodatabase_feature_impl* impl, QObject* parent);
    ~GeodatabaseFeature() override;

    Feature* createInstance(QObject* parent = nullptr) const override;
    Symbol symbol() const override;
    // Null for a feature made without table.
    GeodatabaseFeatureTable* table() const;
};

} // namespace VexaRuntimeQt
