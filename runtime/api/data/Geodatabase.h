#pragma once

#include "core/Object.h"

#include <QList>
#include <QString>

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Feature_cache;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class GeodatabaseFeatureTable;
class Geodatabase_impl;

// A mobile geodatabase file and its feature tables. Owns its implementation
// as its Qt child; the tables it lists are its children too.
class Geodatabase : public Object
{
    Q_OBJECT

public:
    Geodatabase(const QString& path, bool useAdvancedSymbology = false, QObject* parent = nullptr);
    // Over an engine cache that is already open (a service table's store).
    Geodatabase(std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache> cache, const QString& path,
        QObject* parent = nullptr);
    explicit Geodatabase(QObject* parent = nullptr);
    Geodatabase(Geodatabase_impl* impl, QObject* parent);
    ~Geodatabase() override;

    // Empty when nothing exists at the given path or it is a folder.
    QString path() const;
    bool useAdvancedSymbology() const;
    // Feature layers first, then plain tables; the same objects every call;
    // empty when the file is no geodatabase.
    QList<GeodatabaseFeatureTable*> geodatabaseFeatureTables() const;
    GeodatabaseFeatureTable* geodatabaseFeatureTableByLayerId(int layerId) const;
    // The name compared ignoring case.
    GeodatabaseFeatureTable* geodatabaseFeatureTable(const QString& tableName) const;

    // For the API's other packages.
    Geodatabase_impl* get_impl() const { return m_impl; }

private:
    Geodatabase_impl* m_impl;
};

} // namespace VexaRuntimeQt
