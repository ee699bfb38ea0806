#pragma once

#include "core/Object.h"
#include "features/GenerateGeodatabaseParameters.h"
#include "features/SyncGeodatabaseParameters.h"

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
    // Why the file did not open as a mobile geodatabase, naming the file:
    // nothing there, a folder, or a file of another kind (a GeoPackage, no
    // SQLite file). Empty for an open geodatabase and for one made empty.
    QString loadError() const;
    // Feature layers first, then plain tables; the same objects every call;
    // empty when the file is no geodatabase.
    QList<GeodatabaseFeatureTable*> geodatabaseFeatureTables() const;
    GeodatabaseFeatureTable* geodatabaseFeatureTableByLayerId(int layerId) const;
    // The name compared ignoring case.
    GeodatabaseFeatureTable* geodatabaseFeatureTable(const QString& tableName) const;

    // The replica of a geodatabase generated from a sync-enabled service.
    // An unopened geodatabase has none: no sync, per geodatabase, no URL.
    bool isSyncEnabled() const;
    SyncModel syncModel() const;
    QString serviceUrl() const;
    // Edits since the last upload.
    bool hasLocalEdits() const;
    // The parameters that synchronise the replica as it stands.
    SyncGeodatabaseParameters syncGeodatabaseParameters() const;
    // The parameters that register a copy of this geodatabase as a replica.
    GenerateGeodatabaseParameters registerParameters() const;

    // For the API's other packages.
    Geodatabase_impl* get_impl() const { return m_impl; }

private:
    Geodatabase_impl* m_impl;
};

} // namespace VexaRuntimeQt
