/*
 * Builds a local geodatabase from a service's layer description and translates local ids into the
 * ones the service gave. initialize starts run_initialize on a pool thread, which fetches the
 * description and has build_local_geodatabase create the file in a temporary folder and bind the
 * table to it. The objects made there are then moved to the table's thread and adopted by
 * on_update_object_ownership. The address, spatial reference, symbology and credentials can be set
 * only until the table is initialized. The id lookups rely on maps shared with the uploads under
 * uploaded_ids_mutex_.
 */
#include "data/Geodatabase_feature_service_table_impl.h"

#include "core/ServiceError.h"
#include "data/FeatureTableType.h"
#include "data/Geodatabase.h"
#include "features/FeatureLayerInfo.h"
#include "features/Query.h"
#include "features/capability_list.h"
#include "geometry/Geometry.h"
#include "map/Layer_impl.h"
#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"

#include "common/json/JSON_object.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "geodatabase/tables/Table.h"
#include "geometry/Spatial_reference_impl.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>
#include <QtConcurrent>

namespace VexaRuntimeQt {

namespace {

// Blocks until the reply is there, so it belongs on a worker thread. Between start and finish the
// request can be ended by abort_all.
QString plain_request(Running_requests& requests, const QUrl& url, UserCredentials* credentials)
{
    Network_manager* manager = requests.start();
    const Connect_message message(-1, url, credentials, 1, QByteArray(), QString());
    const QString reply = QString::fromUtf8(manager->execute_connect_message(message));
    requests.finish(manager);
    return reply;
}

} // namespace

Geodatabase_feature_service_table_impl::Geodatabase_feature_service_table_impl()
    : Geodatabase_feature_table_impl(nullptr)
{ }

Geodatabase_feature_service_table_impl::~Geodatabase_feature_service_table_impl()
{
    // Aborting comes first so that a worker blocked in a request returns; the wait then ends
    // before any member that the worker uses is torn down.
    requests_.abort_all();
    futures().wait_for_finished();
    // What the worker made and the queued adoption did not reach yet.
    on_update_object_ownership();
    // The file closes with the last owner of the engine cache: this table's
    // source and the geodatabase's tables, before its folder goes.
    bind_source(nullptr, nullptr);
    // The geodatabase may already be a child of this object. Deleting it here takes it off the
    // child list, so the base destructor does not delete it again.
    delete own_geodatabase_;
    folder_.reset();
}

Envelope Geodatabase_feature_service_table_impl::extent() const
{
    return data_extent();
}

int Geodatabase_feature_service_table_impl::feature_table_type() const
{
    return FeatureTableTypeGeodatabaseFeatureServiceTable;
}

// A call after initialization is ignored without a report, since the local geodatabase was built
// from the earlier address.
void Geodatabase_feature_service_table_impl::set_url(const QString& url)
{
    if (!is_initialized())
        url_ = url;
}

void Geodatabase_feature_service_table_impl::set_requested_spatial_reference(const SpatialReference& spatial_reference)
{
    if (!is_initialized())
        requested_spatial_reference_ = spatial_reference;
}

void Geodatabase_feature_service_table_impl::set_use_advanced_symbology(bool use)
{
    if (!is_initialized())
        use_advanced_symbology_ = use;
}

void Geodatabase_feature_service_table_impl::set_credentials(UserCredentials* credentials)
{
    if (!is_initialized())
        credentials_ = credentials;
}

// Values below 1 are raised to it: 0.5 is stored as 1.0, while 2.5 stays as it is.
void Geodatabase_feature_service_table_impl::set_buffer_factor(double factor)
{
    // NaN is below 1 too.
    buffer_factor_ = factor >= 1.0 ? factor : 1.0;
}

// Before initialization the expression is only stored; afterwards the features are refreshed at
// once.
void Geodatabase_feature_service_table_impl::set_service_definition_expression(const QString& expression)
{
    service_definition_expression_ = expression;
    if (is_initialized())
        refresh_features(true, Geometry());
}

void Geodatabase_feature_service_table_impl::initialize()
{
    // Removing the connection first leaves exactly one, however often initialize is called after a
    // failure.
    disconnect(this, &Geodatabase_feature_service_table_impl::update_object_ownership, this,
        &Geodatabase_feature_service_table_impl::on_update_object_ownership);
    // The signal is emitted on the worker, but a parent may only be set on the object's own
    // thread. The queued connection takes the call there.
    connect(this, &Geodatabase_feature_service_table_impl::update_object_ownership, this,
        &Geodatabase_feature_service_table_impl::on_update_object_ownership, Qt::QueuedConnection);
    futures().add_future(QtConcurrent::run([this] { run_initialize(); }));
}

// Reports each outcome both ways, through initialize_complete and as the return value; an empty
// text means success.
QString Geodatabase_feature_service_table_impl::run_initialize()
{
    const auto report = [this](const QString& error) {
        emit initialize_complete(error);
        return error;
    };
    if (is_initialized())
        return report(QStringLiteral("Already initialized"));
    int idle = 0;
    // Only the call that moves the value from 0 to 1 goes on. One that loses leaves the flag
    // alone, as it belongs to the running call.
    if (!initializing_.compare_exchange_strong(idle, 1))
        return report(QStringLiteral("Currently Initializing"));
    // Frees the flag before reporting, so that a caller can correct the settings and initialize
    // again.
    const auto fail = [&](const QString& error) {
        initializing_ = 0;
        return report(error);
    };
    if (url_.isEmpty())
        return fail(QStringLiteral("URL not specified"));
    QUrl address(url_);
    if (use_advanced_symbology_)
        add_query_item(address, QStringLiteral("returnAdvancedSymbols"), QStringLiteral("true"));
    const QString reply = plain_request(requests_, address, credentials_);
    // The service can describe an error in the body of its reply, so this is checked before the
    // text is taken for a layer description.
    ServiceError service_error;
    service_error.fromJson(reply);
    if (!service_error.isEmpty())
        return fail(service_error.message());
    const QString error = build_local_geodatabase(reply);
    if (!error.isEmpty())
        return fail(error);
    // Needs the layer bound by the build, and is set before the table counts as initialized so
    // that no caller finds it ready with the old value.
    read_only_ = !lists_capability(capabilities(), QLatin1String("Editing"));
    set_initialized(true);
    initializing_ = 0;
    return report(QString());
}

// Creates the file, adds the layer to it, turns on change tracking and binds the table. The
// members are set only once all of this has worked; until then the folder belongs to a local
// pointer, and a failure removes it on return.
QString Geodatabase_feature_service_table_impl::build_local_geodatabase(const QString& reply)
{
    namespace Mr = Vexa_runtimecore::Map_renderer;
    const QString failure = QStringLiteral("Error creating geodatabase");
    // Only this user may enter the folder: the features and edits of a
    // service the user signed in to stay the user's.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return failure;
    const QString path = QDir(folder->path())
                             .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces)
                                 + QStringLiteral(".geodatabase"));
    Geodatabase* geodatabase = nullptr;
    try {
        const auto cache = Mr::Feature_cache::create(QDir::toNativeSeparators(path).toStdString(), false);
        std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference> reference;
        // Without a requested reference the pointer stays null and is passed on like that.
        if (!requested_spatial_reference_.isEmpty() && requested_spatial_reference_.get_impl())
            reference = requested_spatial_reference_.get_impl()->get_spatial_reference();
        const auto layer = std::make_shared<Vexa_runtimecore::Common::JSON_object>(reply.toStdString());
        const std::shared_ptr<Data_source> source
            = cache->add_feature_source(layer, cache->feature_sources().size(), reference);
        source->set_change_tracked(true, std::string(), 1);
        // Attachment changes go back by their own uploads, which the replica
        // dates per table.
        if (const auto attachments = source->table()->attachment_manager();
            attachments && attachments->has_attachment_table())
            source->database()->add_to_local_replica(attachments->attachment_table()->definition(), 2);
        geodatabase = new Geodatabase(cache, path, nullptr);
        if (!bind_source(source, geodatabase).isEmpty())
            throw std::runtime_error("no schema");
    } catch (...) {
        // The table lets go of the source and the geodatabase before the latter is deleted. The
        // cache and source made in the try block are already released, so the folder goes last
        // here too.
        bind_source(nullptr, nullptr);
        delete geodatabase;
        return failure;
    }
    // An object can be pushed to another thread only from the one it lives on, and only while it
    // has no parent. So the worker moves it first and the table's thread adopts it later.
    geodatabase->moveToThread(thread());
    own_geodatabase_ = geodatabase;
    folder_ = std::move(folder);
    geodatabase_path_ = path;
    emit update_object_ownership();
    return QString();
}

// Takes only objects that have no parent yet, so the destructor can call it again whether or not
// the queued call has run.
void Geodatabase_feature_service_table_impl::on_update_object_ownership()
{
    if (own_geodatabase_ && !own_geodatabase_->parent())
        own_geodatabase_->setParent(this);
    if (FeatureLayerInfo* info = layer_info(); info && !info->parent())
        info->setParent(this);
}

// Returns -1 if the table has no global id field, the id is null or no row matches.
qint64 Geodatabase_feature_service_table_impl::lookup_object_id(const QUuid& global_id) const
{
    const QString field = global_id_field();
    if (field.isEmpty() || global_id.isNull())
        return -1;
    // The id's own text form holds hex digits and braces only.
    Query query;
    query.setWhere(QStringLiteral("%1 = '%2'").arg(field, global_id.toString(QUuid::WithBraces).toUpper()));
    const QList<qint64> ids = const_cast<Geodatabase_feature_service_table_impl*>(this)->query_ids_sync(query);
    return ids.isEmpty() ? -1 : ids.front();
}

// Gives the id by which the service knows a row, or -1. A positive id counts only while a row
// holds it. If local add -1 was uploaded as 501, then -1 gives 501, but once a new add holds -1
// the answer is -1 until that one is uploaded.
qint64 Geodatabase_feature_service_table_impl::lookup_object_id(qint64 local_id) const
{
    if (local_id == 0)
        return -1;
    Query query;
    query.setObjectIds({ local_id });
    const bool held
        = const_cast<Geodatabase_feature_service_table_impl*>(this)->query_ids_sync(query).contains(local_id);
    // Ids the service gave are positive; a local add's stays negative until
    // an upload renumbers the row, and a later add may be given the same
    // negative id again: while a row holds it, it names that row.
    if (local_id > 0 || held)
        return local_id > 0 && held ? local_id : -1;
    // The lock is taken after the query, so it covers only the look into the map that an upload's
    // worker may be filling.
    QMutexLocker lock(&uploaded_ids_mutex_);
    return uploaded_ids_.value(local_id, -1);
}

// Attachment ids have a map of their own under the same mutex; an id not found there gives -1.
qint64 Geodatabase_feature_service_table_impl::uploaded_attachment_id(qint64 local_id) const
{
    QMutexLocker lock(&uploaded_ids_mutex_);
    return uploaded_attachment_ids_.value(local_id, -1);
}

} // namespace VexaRuntimeQt
