#include "query/Query_task_impl.h"

#include "features/FeatureSet.h"
#include "map/runtime_start_up.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/RelatedRecordSet.h"
#include "query/Related_record_set_impl.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"

#include <QStringList>

namespace VexaRuntimeQt {

namespace {

QString query_task_flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A reply fetched and tested; the text stays empty after an error.
QString query_task_fetch(Running_requests& requests, const QUrl& url, UserCredentials* credentials, ServiceError& error)
{
    Network_manager* manager = requests.start();
    const QString reply = fetch_service_reply(*manager, url, credentials);
    requests.finish(manager);
    error = online_task_reply_error(reply);
    return error.isEmpty() ? reply : QString();
}

} // namespace

Query_task_impl::Query_task_impl(
    const QString& url, UserCredentials* credentials, QObject* parent, Running_requests* requests)
    : Object_impl(parent)
    , url_(url)
    , credentials_(credentials ? credentials : new UserCredentials(this))
    , requests_(requests ? *requests : own_requests_)
{
    runtime_start_up();
}

Query_task_impl::Query_task_impl(QObject* parent)
    : Object_impl(parent)
    , credentials_(new UserCredentials(this))
    , requests_(own_requests_)
{ }

Query_task_impl::~Query_task_impl()
{
    // A request on the wire would hold the wait for as long as its server
    // takes. Requests on the caller's are the caller's to end.
    own_requests_.abort_all();
    futures_.wait_for_finished();
}

void Query_task_impl::execute_async(const Query& query)
{
    run_online_task(
        futures_, [this, query]() { run_query(query, true); },
        [this](const ServiceError& error) { emit query_task_error(error); });
}

void Query_task_impl::execute_relationship_query(const QueryRelatedRecordsParameters& parameters)
{
    run_online_task(
        futures_, [this, parameters]() { run_relationship_query(parameters, true); },
        [this](const ServiceError& error) { emit relationship_query_task_error(error); });
}

FeatureSet* Query_task_impl::run_query(const Query& query, bool move_result)
{
    // Sent without its order, the query would answer in another one.
    if (!query.orderByFieldsError().isEmpty()) {
        emit query_task_error(ServiceError(-1, query.orderByFieldsError(), QString()));
        return nullptr;
    }
    ServiceError error;
    const QString reply = query_task_fetch(requests_, query_url(query), credentials_, error);
    if (!error.isEmpty()) {
        emit query_task_error(error);
        return nullptr;
    }
    auto* result = new FeatureSet(nullptr);
    result->setJson(reply, query.maxFeatures());
    hand_over_result(result, this, move_result);
    emit query_task_complete(result);
    return result;
}

RelatedRecordSet* Query_task_impl::run_relationship_query(
    const QueryRelatedRecordsParameters& parameters, bool move_result)
{
    ServiceError error;
    const QString reply = query_task_fetch(requests_, related_records_url(parameters), credentials_, error);
    if (!error.isEmpty()) {
        emit relationship_query_task_error(error);
        return nullptr;
    }
    auto* result = new RelatedRecordSet(nullptr);
    result->setJson(reply);
    if (move_result)
        result->get_impl()->move_records_to_thread(thread());
    hand_over_result(result, this, move_result);
    emit relationship_query_task_complete(result);
    return result;
}

QUrl Query_task_impl::query_url(const Query& query) const
{
    return url_with_rest_parameters(QUrl(url_ + QStringLiteral("/query"), QUrl::TolerantMode), query.toParameterMap());
}

QUrl Query_task_impl::related_records_url(const QueryRelatedRecordsParameters& parameters) const
{
    // The items in the order the service's examples give them, not sorted.
    QList<QPair<QString, QString>> items;
    if (!parameters.outFields().isEmpty())
        items.append({ QStringLiteral("outFields"), parameters.outFields().join(QLatin1Char(',')) });
    if (!parameters.objectIds().isEmpty()) {
        QStringList ids;
        for (const qint64 id : parameters.objectIds())
            ids.append(QString::number(id));
        items.append({ QStringLiteral("objectIds"), ids.join(QLatin1Char(',')) });
    }
    items.append({ QStringLiteral("relationshipId"), QString::number(parameters.relationshipId()) });
    items.append({ QStringLiteral("returnGeometry"), query_task_flag(parameters.returnGeometry()) });
    if (parameters.maxAllowableOffset() > 0.0)
        items.append(
            { QStringLiteral("maxAllowableOffset"), QString::number(parameters.maxAllowableOffset(), 'f', 6) });
    if (!parameters.outSpatialReference().isEmpty())
        items.append({ QStringLiteral("outSR"), QString::number(parameters.outSpatialReference().wkid()) });
    if (!parameters.definitionExpression().isEmpty())
        items.append({ QStringLiteral("definitionExpression"), parameters.definitionExpression() });
    items.append({ QStringLiteral("returnZ"), query_task_flag(parameters.returnZ()) });
    items.append({ QStringLiteral("returnM"), query_task_flag(parameters.returnM()) });
    if (parameters.geometryPrecision() != -1)
        items.append({ QStringLiteral("geometryPrecision"), QString::number(parameters.geometryPrecision()) });
    if (!parameters.geodatabaseVersion().isEmpty())
        items.append({ QStringLiteral("gdbVersion"), parameters.geodatabaseVersion() });
    return url_with_rest_items(QUrl(url_ + QStringLiteral("/queryRelatedRecords"), QUrl::TolerantMode), items);
}

} // namespace VexaRuntimeQt
