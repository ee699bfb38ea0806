#include "data/Geodatabase_feature_service_table_impl.h"

#include "core/guarded_call.h"
#include "data/FeatureResult.h"
#include "data/Feature_result_impl.h"
#include "data/Request_data_callback_handler.h"
#include "features/FeatureSet.h"
#include "features/Feature_set_impl.h"
#include "features/Query.h"
#include "features/json_object_members.h"
#include "geometry/Envelope.h"
#include "query/Query_task_impl.h"

#include "common/json/JSON_parser.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Transaction.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtConcurrent>

#include <memory>

namespace VexaRuntimeQt {

namespace {

// The request slots of every service table: held only while they are read
// or written, never during a request.
QMutex& request_mutex()
{
    static QMutex mutex;
    return mutex;
}

constexpr int most_excluded_ids = 2000;

QString joined_ids(const std::deque<qint64>& ids)
{
    QStringList texts;
    for (auto it = ids.begin(); it != ids.end() && texts.size() < most_excluded_ids; ++it)
        texts.append(QString::number(*it));
    return texts.join(QLatin1Char(','));
}

} // namespace

void Geodatabase_feature_service_table_impl::set_request_handler(std::shared_ptr<Request_data_callback_handler> handler)
{
    if (request_handler_)
        disconnect(request_handler_.get(), nullptr, this, nullptr);
    request_handler_ = std::move(handler);
    if (request_handler_)
        connect(request_handler_.get(), &Request_data_callback_handler::send_request, this,
            &Geodatabase_feature_service_table_impl::process_request, Qt::QueuedConnection);
}

void Geodatabase_feature_service_table_impl::process_request(
    const std::deque<qint64>& existing_row_ids, const Vexa_runtimecore::Geometry::Envelope_2D& envelope, double scale)
{
    Data_request request { existing_row_ids, envelope, scale };
    {
        QMutexLocker lock(&request_mutex());
        last_envelope_ = envelope;
        if (!current_request_.is_free()) {
            next_request_ = std::move(request);
            return;
        }
        current_request_ = request;
    }
    const Query query = request_query(request);
    futures().add_future(QtConcurrent::run([this, query] { run_request(query); }));
}

Query Geodatabase_feature_service_table_impl::request_query(const Data_request& request) const
{
    const QString id_field = object_id_field();
    QString where;
    if (!request.ids.empty())
        where = service_definition_expression_.isEmpty()
            ? QStringLiteral("%1 NOT IN (%2)").arg(id_field, joined_ids(request.ids))
            : QStringLiteral("(%1) AND %2 NOT IN (%3)").arg(service_definition_expression_, id_field,
                joined_ids(request.ids));
    else
        where = service_definition_expression_.isEmpty() ? QStringLiteral("1=1") : service_definition_expression_;
    Query query;
    const SpatialReference reference = spatial_reference();
    if (!request.envelope.is_empty()) {
        const auto& e = request.envelope;
        const double dx = (buffer_factor_ - 1) * (e.xmax - e.xmin);
        const double dy = (buffer_factor_ - 1) * (e.ymax - e.ymin);
        if (e.xmin - dx <= e.xmax + dx && e.ymin - dy <= e.ymax + dy)
            query.setGeometry(Envelope(e.xmin - dx, e.ymin - dy, e.xmax + dx, e.ymax + dy, reference));
    }
    query.setWhere(where);
    query.setSpatialRelationship(SpatialRelationshipIntersects);
    query.setOutFields({ QStringLiteral("*") });
    query.setOutSpatialReference(reference);
    query.setReturnGeometry(true);
    return query;
}

void Geodatabase_feature_service_table_impl::run_request(const Query& query)
{
    Query_task_impl task(url_, credentials_, nullptr, &requests_);
    const std::unique_ptr<FeatureSet> features(task.run_query(query, false));
    if (features && data_source())
        import_features(features->toJson());
    Data_request waiting;
    {
        QMutexLocker lock(&request_mutex());
        current_request_ = Data_request();
        std::swap(waiting, next_request_);
    }
    // Only the newest request that came meanwhile goes out now.
    if (!waiting.is_free())
        QMetaObject::invokeMethod(
            this, [this, waiting] { process_request(waiting.ids, waiting.envelope, waiting.scale); },
            Qt::QueuedConnection);
}

void Geodatabase_feature_service_table_impl::import_features(const QString& features_json)
{
    const auto source = data_source();
    const auto cache = source ? source->cache() : nullptr;
    if (!cache)
        return;
    // A reply the cache cannot take leaves the rows it had.
    guarded(
        [&] {
            Vexa_runtimecore::Map_renderer::Feature_cache::Transaction transaction(*cache);
            Vexa_runtimecore::Common::JSON_parser parser(json_utf8(features_json));
            source->add_features(parser, true);
            transaction.commit();
        },
        report_nothing);
}

void Geodatabase_feature_service_table_impl::refresh_features(bool preserve_edits, const Geometry& envelope)
{
    const auto source = data_source();
    if (!source)
        return;
    if (!guarded([&] { source->clear(!preserve_edits); }, report_nothing))
        return;
    Vexa_runtimecore::Geometry::Envelope_2D area;
    if (!envelope.isEmpty()) {
        const Envelope box = envelope.queryEnvelope();
        area = { box.xMin(), box.yMin(), box.xMax(), box.yMax() };
    } else {
        QMutexLocker lock(&request_mutex());
        area = last_envelope_;
    }
    if (!area.is_empty())
        process_request({}, area, std::numeric_limits<double>::quiet_NaN());
}

void Geodatabase_feature_service_table_impl::query_service_features(const Query& query)
{
    Query effective = query;
    QStringList parts;
    // Each side in parentheses: an OR in the caller's clause must not
    // escape the table's restriction.
    for (const QString& part : { service_definition_expression_, query.where() })
        if (!part.trimmed().isEmpty())
            parts.append(QLatin1Char('(') + part.trimmed() + QLatin1Char(')'));
    if (!parts.isEmpty())
        effective.setWhere(parts.join(QStringLiteral(" AND ")));
    effective.setOutFields({ QStringLiteral("*") });
    if (!spatial_reference().isEmpty())
        effective.setOutSpatialReference(spatial_reference());
    futures().add_future(QtConcurrent::run([this, effective] { run_service_query(effective); }));
}

void Geodatabase_feature_service_table_impl::run_service_query(const Query& query)
{
    Query_task_impl task(url_, credentials_, nullptr, &requests_);
    ServiceError failure;
    QObject::connect(
        &task, &Query_task_impl::query_task_error, [&failure](const ServiceError& error) { failure = error; });
    const std::unique_ptr<FeatureSet> features(task.run_query(query, false));
    if (!features) {
        emit query_service_features_error(
            failure.isEmpty() ? ServiceError(-1, QStringLiteral("The query returned no features."), QString())
                              : failure);
        return;
    }
    if (data_source())
        import_features(features->toJson());
    // From the features the task read, not from their text again.
    auto* result
        = new FeatureResult(new Feature_result_impl(*features->get_impl(), query.maxFeatures(), nullptr), nullptr);
    result->moveToThread(thread());
    emit query_service_features_complete(result);
}

} // namespace VexaRuntimeQt
