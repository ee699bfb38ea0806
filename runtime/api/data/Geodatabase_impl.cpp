/*
 * Opens a mobile geodatabase file through the engine's feature cache and turns the cache's sources
 * into table objects. A path goes through open(), which either fills cache_ or leaves the reason
 * in load_error_, with open_failure wording what the engine threw. The table list is built from
 * cache_ on the first request and kept, and the lookups by layer id and by name search that same
 * list. Each constructor runs runtime_start_up before anything else in its body.
 */
#include "data/Geodatabase_impl.h"

#include "core/guarded_call.h"
#include "core/load_failure_log.h"
#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "data/local_query.h"
#include "map/runtime_start_up.h"

#include "common/errors/Exception.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include "map_renderer/features/Feature_source.h"

#include <QFileInfo>

#include <exception>

namespace VexaRuntimeQt {

namespace {

// Why opening failed, in words for the SQLite results a file of another
// kind or a damaged one gives, else the engine's own text.
QString open_failure(std::exception_ptr failure)
{
    // An exception_ptr cannot be inspected directly, so the failure is thrown again here and
    // sorted by type and then by code.
    try {
        std::rethrow_exception(failure);
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        namespace Common = Vexa_runtimecore::Common;
        switch (error.code()) {
        case Common::Sqlite_notadb_exception::kind_code_value:
            return QStringLiteral("it is no SQLite database");
        case Common::Sqlite_corrupt_exception::kind_code_value:
            return QStringLiteral("the file is damaged");
        case Common::Sqlite_cantopen_exception::kind_code_value:
            return QStringLiteral("the file cannot be read");
        case Vexa_runtimecore::Geodatabase::Item_not_found_exception::kind_code_value:
            return QStringLiteral("it holds no geodatabase catalog");
        default:
            break;
        }
    } catch (...) { }
    // Reached for an engine error with another code and for an exception of another type, which
    // the empty handler above swallows.
    return local_failure_text(failure);
}

} // namespace

// A geodatabase may be the first object a program makes: the engine's
// set-up (attachments among it) comes first.
Geodatabase_impl::Geodatabase_impl(QObject* parent)
    : Object_impl(parent)
{
    runtime_start_up();
}

Geodatabase_impl::Geodatabase_impl(const QString& path, bool use_advanced_symbology, QObject* parent)
    : Object_impl(parent)
    , use_advanced_symbology_(use_advanced_symbology)
{
    runtime_start_up();
    // An empty path is no failure: no cache, no error text, nothing logged, and feature_tables()
    // gives an empty list.
    if (path.isEmpty())
        return;
    open(path);
    if (!load_error_.isEmpty())
        log_load_failure(QStringLiteral("A geodatabase"), load_error_);
}

void Geodatabase_impl::open(const QString& path)
{
    const QFileInfo file(path);
    // Named as found: a relative path is taken from the program's folder.
    const QString named = file.absoluteFilePath();
    if (!file.exists()) {
        load_error_ = QStringLiteral("The geodatabase %1 cannot be opened: there is no such file").arg(named);
        return;
    }
    // A folder passes the existence check above, so it needs a test of its own.
    if (file.isDir()) {
        load_error_ = QStringLiteral("The geodatabase %1 cannot be opened: it is a folder").arg(named);
        return;
    }
    // Set between the checks on purpose of path(): a missing file or a folder leaves it empty,
    // while the failures below keep it.
    path_ = path;
    if (!file.isReadable()) {
        load_error_ = QStringLiteral("The geodatabase %1 cannot be opened: the file cannot be read").arg(named);
        return;
    }
    // The engine would take an empty file for a new database.
    if (file.size() == 0) {
        load_error_ = QStringLiteral("%1 is not a mobile geodatabase: the file is empty").arg(named);
        return;
    }
    guarded(
        [&] {
            // The file is looked at before the cache opens it, which turns on
            // write-ahead logging: a file of another kind stays as it was.
            const auto database = Vexa_runtimecore::Geodatabase::Database::open(path.toStdString());
            // A GeoPackage is an SQLite database too, so opening it succeeds and it has to be
            // asked for. The return leaves only the lambda, with cache_ still null.
            if (database->is_geopackage()) {
                load_error_ = QStringLiteral("%1 is not a mobile geodatabase: it is a GeoPackage").arg(named);
                return;
            }
            cache_ = Vexa_runtimecore::Map_renderer::Feature_cache::open(path.toStdString(), use_advanced_symbology_);
        },
        [&](const char*) {
            // The exception can be fetched with current_exception only while it is being handled,
            // so the text is made in this handler and not after guarded returns. Both arguments go
            // into one arg call, which keeps a "%2" inside the file name from being replaced.
            cache_.reset();
            load_error_ = QStringLiteral("%1 is not a mobile geodatabase: %2")
                              .arg(named, open_failure(std::current_exception()));
        });
}

// Takes over a cache that is already open, so none of the file checks run and load_error_ stays
// empty.
Geodatabase_impl::Geodatabase_impl(
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache> cache, const QString& path, QObject* parent)
    : Object_impl(parent)
    , path_(path)
    , cache_(std::move(cache))
{
    runtime_start_up();
}

Geodatabase_impl::~Geodatabase_impl() = default;

QList<GeodatabaseFeatureTable*> Geodatabase_impl::feature_tables()
{
    // Without a cache the flag stays false and the list is empty. The flag, not the list's size,
    // records that the tables were made, so a geodatabase without tables is not gone through
    // again.
    if (!tables_made_ && cache_) {
        tables_made_ = true;
        // Null when the parent is not a Geodatabase; the parent itself is passed on separately.
        auto* owner = qobject_cast<Geodatabase*>(parent());
        for (const auto& source : cache_->feature_sources())
            tables_.append(Geodatabase_feature_table_impl::create_table_for_layer(source, owner, parent()));
        for (const auto& source : cache_->data_sources())
            tables_.append(Geodatabase_feature_table_impl::create_table_for_layer(source, owner, parent()));
    }
    QList<GeodatabaseFeatureTable*> live;
    // A QPointer turns null when its table is deleted. After one of three tables is deleted the
    // other two are returned, and the deleted one is not made again.
    for (const QPointer<GeodatabaseFeatureTable>& table : tables_) {
        if (table)
            live.append(table);
    }
    return live;
}

// Makes the tables if need be and returns the first match, so a feature layer wins over a plain
// table with the same id; null when none matches.
GeodatabaseFeatureTable* Geodatabase_impl::feature_table_by_layer_id(int layer_id)
{
    for (GeodatabaseFeatureTable* table : feature_tables()) {
        if (table && table->featureServiceLayerId() == layer_id)
            return table;
    }
    return nullptr;
}

GeodatabaseFeatureTable* Geodatabase_impl::feature_table(const QString& name)
{
    for (GeodatabaseFeatureTable* table : feature_tables()) {
        // Case is ignored: "roads" finds "Roads". If two names differ only in case, the earlier
        // table in the list is returned.
        if (table && table->featureServiceLayerName().compare(name, Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

} // namespace VexaRuntimeQt
