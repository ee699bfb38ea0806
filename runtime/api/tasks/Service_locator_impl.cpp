/*
 * Turns locator operations into blocking GET-style URLs for a geocoding service and its JSON
 * replies into result objects. Each operation builds its URL, passes it to request, and stops
 * there if that reported a failure. Otherwise it reads the reply, hands the objects to this
 * object's thread, emits the completion signal and returns the same objects. The operations may
 * run on pool threads, so requests_ keeps track of requests in progress for the destructor to
 * abort.
 */
#include "tasks/Service_locator_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_json.h"
#include "map/runtime_start_up.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"
#include "tasks/BatchGeocodeResult.h"
#include "tasks/LocatorGeocodeResult.h"
#include "tasks/LocatorReverseGeocodeResult.h"

#include <QPair>
#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

using Items = QList<QPair<QString, QString>>;

// The shortest text that reads back to the same double: six significant
// digits would move a Web Mercator point by tens of metres.
QString exact_number(double value)
{
    return variant_to_json(QVariant(value));
}

// Sends only the reference's wkid; an empty reference leaves the parameter out.
void add_out_sr(Items& items, const SpatialReference& outSR)
{
    if (!outSR.isEmpty())
        items.append({ QStringLiteral("outSR"), QString::number(outSR.wkid()) });
}

} // namespace

// Credentials passed in stay the caller's to delete. Those made here are a child of this object
// and go with it.
Service_locator_impl::Service_locator_impl(const QString& url, UserCredentials* credentials, QObject* parent)
    : Locator_impl(parent)
    , url_(url)
    , credentials_(credentials ? credentials : new UserCredentials(this))
{
    runtime_start_up();
}

Service_locator_impl::Service_locator_impl(QObject* parent)
    : Locator_impl(parent)
    , credentials_(new UserCredentials(this))
{ }

Service_locator_impl::~Service_locator_impl()
{
    // A request on the wire would hold the wait for as long as its server takes.
    requests_.abort_all();
    wait_for_operations();
}

// Fetches a reply on the calling thread. On failure it has already emitted the error signals when
// it returns, so callers only need to stop. It sets failed in either case.
QString Service_locator_impl::request(
    const QUrl& url, void (Locator_impl::*own_error)(const ServiceError&), bool& failed)
{
    // The manager stays registered from start to finish, which lets abort_all end a request that a
    // worker is still waiting on.
    Network_manager* manager = requests_.start();
    const QString reply = fetch_service_reply(*manager, url, credentials_);
    requests_.finish(manager);
    const ServiceError error = online_task_reply_error(reply);
    failed = !error.isEmpty();
    if (failed) {
        report_failure(error, own_error);
        return QString();
    }
    return reply;
}

// Shared by geocode and find, whose replies differ in the array's key. A missing key gives an
// empty list.
QList<LocatorGeocodeResult*> Service_locator_impl::read_candidates(const QString& reply, const QString& key) const
{
    QVariantMap map;
    json_to_variant_map(map, reply);
    SpatialReference sr;
    const QVariantMap sr_member = map.value(QStringLiteral("spatialReference")).toMap();
    if (!sr_member.isEmpty())
        sr.fromJson(variant_map_to_json(sr_member));
    QList<LocatorGeocodeResult*> results;
    const QVariantList elements = map.value(key).toList();
    for (const QVariant& element : elements) {
        // Anything but a non-empty object is skipped, so the list can be shorter than the reply's
        // array.
        if (element.type() != QVariant::Map || element.toMap().isEmpty())
            continue;
        // Made without a parent, because Qt does not move an object that has one to another
        // thread.
        auto* result = new LocatorGeocodeResult(nullptr);
        result->fromJson(variant_map_to_json(element.toMap()));
        // Set after fromJson, so the reply's reference replaces one read from the candidate.
        // Without it the candidate keeps its own.
        if (!sr_member.isEmpty())
            result->setSpatialReference(sr);
        results.append(hand_over(result));
    }
    return results;
}

QUrl Service_locator_impl::geocode_url(
    const QMap<QString, QString>& addressFields, const QStringList& outFields, const SpatialReference& outSR) const
{
    Items items;
    for (auto it = addressFields.cbegin(); it != addressFields.cend(); ++it)
        items.append({ it.key(), it.value() });
    // No fields asked for means all of them, sent as "*"; City and Zip are sent as "City,Zip".
    items.append({ QStringLiteral("outFields"), outFields.isEmpty() ? QStringLiteral("*") : outFields.join(QLatin1Char(',')) });
    add_out_sr(items, outSR);
    return url_with_rest_items(QUrl(url_ + QStringLiteral("/findAddressCandidates"), QUrl::TolerantMode), items);
}

// Packs the addresses into one parameter of the form {"records":[{"attributes":{...}}]}, in list
// order.
QUrl Service_locator_impl::batch_geocode_url(
    const QList<QMap<QString, QString>>& addresses, const SpatialReference& outSR) const
{
    QVariantList records;
    qint64 counter = 0;
    for (const QMap<QString, QString>& address : addresses) {
        QVariantMap attributes;
        for (auto it = address.cbegin(); it != address.cend(); ++it) {
            // Held back here because it is added below as a number, while the other values stay
            // text.
            if (it.key() != QLatin1String("OBJECTID"))
                attributes.insert(it.key(), it.value());
        }
        const auto id = address.constFind(QStringLiteral("OBJECTID"));
        // The counter moves only for addresses without an id: none, "7", none gives 0, 7, 1. An id
        // that is not a number becomes 0.
        attributes.insert(QStringLiteral("OBJECTID"), id != address.cend() ? id.value().toLongLong() : counter++);
        records.append(QVariantMap { { QStringLiteral("attributes"), attributes } });
    }
    Items items { { QStringLiteral("addresses"), variant_map_to_json({ { QStringLiteral("records"), records } }) } };
    add_out_sr(items, outSR);
    return url_with_rest_items(QUrl(url_ + QStringLiteral("/geocodeAddresses"), QUrl::TolerantMode), items);
}

QUrl Service_locator_impl::find_url(const LocatorFindParameters& parameters) const
{
    Items items;
    const QVariantMap map = parameters.toParameterMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QVariant& value = it.value();
        // Distance keeps its full precision. Of the others, a map is sent as JSON and the rest as
        // plain text.
        if (it.key() == QLatin1String("distance"))
            items.append({ it.key(), exact_number(value.toDouble()) });
        else
            items.append({ it.key(), value.type() == QVariant::Map ? variant_to_json(value) : value.toString() });
    }
    return url_with_rest_items(QUrl(url_ + QStringLiteral("/find"), QUrl::TolerantMode), items);
}

QUrl Service_locator_impl::reverse_geocode_url(const Point& location, double distance, const SpatialReference& outSR) const
{
    // A point without a reference is sent as "x,y", such as "-117.25,34.5". With one it is sent as
    // JSON, which carries the reference along.
    const QString where = location.spatialReference().isEmpty()
        ? exact_number(location.x()) + QLatin1Char(',') + exact_number(location.y())
        : geometry_to_json(location);
    Items items { { QStringLiteral("location"), where }, { QStringLiteral("distance"), exact_number(distance) } };
    add_out_sr(items, outSR);
    return url_with_rest_items(QUrl(url_ + QStringLiteral("/reverseGeocode"), QUrl::TolerantMode), items);
}

LocatorServiceInfo Service_locator_impl::locatorServiceInfo()
{
    bool failed = false;
    // Asks the service's root URL. With no error signal of its own, a failure raises only the
    // geocode_error that has a message, and the info returned is a default one.
    const QString reply = request(QUrl(url_, QUrl::TolerantMode), nullptr, failed);
    LocatorServiceInfo info;
    if (!failed)
        info.fromJson(reply);
    return info;
}

QList<LocatorGeocodeResult*> Service_locator_impl::geocodeAndWait(
    const QMap<QString, QString>& addressFields, const QStringList& outFields, const SpatialReference& outSR)
{
    bool failed = false;
    // qOverload picks the geocode_error that takes only the error, since the name alone is
    // ambiguous.
    const QString reply = request(geocode_url(addressFields, outFields, outSR),
        qOverload<const ServiceError&>(&Locator_impl::geocode_error), failed);
    if (failed)
        return {};
    const QList<LocatorGeocodeResult*> results = read_candidates(reply, QStringLiteral("candidates"));
    // The signal and the return value carry the same pointers, so a receiver and a direct caller
    // must agree on who deletes them.
    emit geocode_complete(results);
    return results;
}

BatchGeocodeResult* Service_locator_impl::batchGeocodeAndWait(
    const QList<QMap<QString, QString>>& addresses, const SpatialReference& outSR)
{
    bool failed = false;
    const QString reply = request(batch_geocode_url(addresses, outSR), &Locator_impl::batch_geocode_error, failed);
    if (failed)
        return nullptr;
    auto* result = new BatchGeocodeResult(nullptr);
    result->fromJson(reply);
    // The candidates too, so that their receiver can use them in its thread.
    for (LocatorGeocodeResult* location : result->locations())
        hand_over(location);
    // Comes after fromJson, which fills the object on this thread, and before the signal, since
    // the receiver may use it as soon as that is emitted.
    hand_over(result);
    emit batch_geocode_complete(result);
    return result;
}

QList<LocatorGeocodeResult*> Service_locator_impl::findAndWait(const LocatorFindParameters& parameters)
{
    // Empty parameters send no request and emit neither find_complete nor find_error.
    if (parameters.isEmpty())
        return {};
    bool failed = false;
    const QString reply = request(find_url(parameters), &Locator_impl::find_error, failed);
    if (failed)
        return {};
    const QList<LocatorGeocodeResult*> results = read_candidates(reply, QStringLiteral("locations"));
    emit find_complete(results);
    return results;
}

// Null means the request failed and the error was reported. A reply without an error gives an
// object even if it holds no address.
LocatorReverseGeocodeResult* Service_locator_impl::reverseGeocodeAndWait(
    const Point& location, double distance, const SpatialReference& outSR)
{
    bool failed = false;
    const QString reply
        = request(reverse_geocode_url(location, distance, outSR), &Locator_impl::reverse_geocode_error, failed);
    if (failed)
        return nullptr;
    auto* result = new LocatorReverseGeocodeResult(nullptr);
    result->fromJson(reply);
    hand_over(result);
    emit reverse_geocode_complete(result);
    return result;
}

} // namespace VexaRuntimeQt
