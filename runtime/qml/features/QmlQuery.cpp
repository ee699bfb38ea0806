/*
 * Exposes a query to QML by keeping a public Query as a value and forwarding the properties to it.
 * Simple setters compare with the stored value and signal only on a difference; those that take
 * objects store and signal without comparing. Scripts may also pass a plain map, which rtQuery()
 * turns into a Query, while json() goes the other way and adds defaults for absent keys.
 * Statistics are edited in a separate list that is written back to the query after each change.
 */
#include "features/QmlQuery.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlRuntimeUtility.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "values/QmlOutStatistics.h"
#include "values/QmlTimeExtent.h"

#include "core/TimeExtent.h"
#include "core/variant_to_json.h"
#include "features/DynamicLayerInfo.h"

#include <QJSValue>

#include <atomic>
#include <cmath>

using namespace VexaRuntimeQt;

namespace {

// Every key of the REST query in the order it is described, with the value
// a query that does not set it stands for.
const std::pair<const char*, QVariant>* jsonKeys(int& count)
{
    // Built once, on first use, and shared by later calls. The count is taken from the array's
    // size, so a new row is picked up without further edits.
    static const std::pair<const char*, QVariant> keys[] = {
        { "layer", QVariantMap() },
        { "text", QString() },
        { "where", QString() },
        { "geometry", QString() },
        { "inSR", QString() },
        { "geometryType", QString() },
        { "spatialRel", QString() },
        { "outSR", QString() },
        { "maxAllowableOffset", 0.0 },
        { "returnGeometry", false },
        { "returnIdsOnly", false },
        { "outFields", QString() },
        { "objectIds", QString() },
        { "time", QString() },
        { "returnZ", false },
        { "returnM", false },
        { "orderByFields", QString() },
        { "groupByFieldsForStatistics", QString() },
        { "outStatistics", QVariantList() },
        { "returnDistinctValues", false },
        { "returnCountOnly", false },
        { "geometryPrecision", -1 },
        { "gdbVersion", QString() },
    };
    count = int(sizeof(keys) / sizeof(keys[0]));
    return keys;
}

bool sameDouble(double a, double b)
{
    // A NaN never compares equal, so assigning one always stores and emits.
    return !std::isnan(a) && !std::isnan(b) && a == b;
}

// The public reader takes "spatialRel" only beside a geometry, so a
// relationship json() wrote without one would be lost on the way round: it
// is read here as well.
void readJson(Query& query, const QVariantMap& json)
{
    // The API's own writer: a QJsonObject tree made and dropped per map
    // cost twice the reading itself when scripts start many queries.
    query.setJson(variant_map_to_json(json));
    // A missing key reads as an empty string.
    const QString relationship = json.value(QStringLiteral("spatialRel")).toString();
    // Finds the relationship by comparing names, as no reverse lookup is used. The loop needs the
    // enum values to run without gaps from Contains to Within. A name that matches none of them
    // leaves the query as the reader above set it.
    for (int value = SpatialRelationshipContains; value <= SpatialRelationshipWithin; ++value) {
        if (spatialRelationshipToString(value) == relationship)
            query.setSpatialRelationship(SpatialRelationship(value));
    }
}

// A function-local static is made on first use, so the maker can be installed during static
// initialization too. Being atomic, it can be stored on one thread and loaded on another.
std::atomic<QmlQuery::LayerInfoMaker>& layerInfoMaker()
{
    static std::atomic<QmlQuery::LayerInfoMaker> maker { nullptr };
    return maker;
}

} // namespace

// Installs the function that wraps a query's dynamic layer info for QML. Until one is set, or
// after null is set, dynamicLayerInfo() returns null.
void QmlQuery::setDynamicLayerInfoMaker(LayerInfoMaker maker)
{
    layerInfoMaker().store(maker);
}

QmlQuery::QmlQuery(QObject* parent)
    : QmlObject(parent)
{ }

QmlQuery::QmlQuery(const Query& query, QObject* parent)
    : QmlObject(parent)
    , m_query(query)
{ }

QmlQuery::~QmlQuery() = default;

// Returns the query by value, so later edits to the QML object do not reach a request already
// started with it. A null, an object of another class or a value of any other type gives a default
// query, without an error.
Query QmlQuery::rtQuery(const QVariant& value)
{
    // A script value is unwrapped first; the type tests below would not recognise an object or map
    // still inside a QJSValue.
    const QVariant plain = value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    if (QMetaType::typeFlags(plain.userType()) & QMetaType::PointerToQObject) {
        if (auto* query = qobject_cast<QmlQuery*>(plain.value<QObject*>()))
            return query->m_query;
        return Query();
    }
    if (plain.userType() == QMetaType::QVariantMap || plain.userType() == QMetaType::QVariantHash) {
        // A script's map names only what it changes: the reader resets an
        // absent flag or precision to the REST form's own default, which for
        // these two is not a new query's, so `{where: "1=1"}` would lose the
        // geometry and ask for precision 0.
        QVariantMap json = plain.toMap();
        // The defaults are read from a new query instead of being written out here, so they follow
        // the public class. Only absent keys are filled: `{where: "1=1", returnGeometry: false}`
        // keeps its false and gains just the precision.
        const Query fresh;
        if (!json.contains(QStringLiteral("returnGeometry")))
            json.insert(QStringLiteral("returnGeometry"), fresh.returnGeometry());
        if (!json.contains(QStringLiteral("geometryPrecision")))
            json.insert(QStringLiteral("geometryPrecision"), fresh.geometryPrecision());
        Query query;
        readJson(query, json);
        return query;
    }
    return Query();
}

// The public query's own JSON, without the default keys that json() adds; runtimeJsonText() gives
// the filled form.
QString QmlQuery::toText() const
{
    return m_query.toJson();
}

QString QmlQuery::runtimeJsonText() const
{
    return QmlJsonUtility::toJsonString(json());
}

// Starts from the parameters the query reports and completes them, so that a script finds each key
// of the table present. If the query reports only a where clause, the result still has
// "maxAllowableOffset" as 0.0 and "geometryPrecision" as -1.
QVariantMap QmlQuery::json() const
{
    QVariantMap map = m_query.toParameterMap();
    int count = 0;
    const auto* keys = jsonKeys(count);
    for (int i = 0; i < count; ++i) {
        const QString key = QLatin1String(keys[i].first);
        // Values the query did report win over the table's.
        if (!map.contains(key))
            map.insert(key, keys[i].second);
    }
    // The relationship is part of the query also before it has a geometry.
    map.insert(QStringLiteral("spatialRel"), spatialRelationshipString());
    return map;
}

void QmlQuery::setJson(const QVariantMap& json)
{
    // The map goes to the reader as it is, without the two defaults rtQuery() fills in, so an
    // absent "returnGeometry" or "geometryPrecision" takes the reader's default.
    readJson(m_query, json);
    // A bad order-by entry is reported but does not stop the method: the rest of the map is
    // already loaded, so the signals still have to follow.
    if (!m_query.orderByFieldsError().isEmpty())
        raiseError(QmlEnums::CategoryProperty, m_query.orderByFieldsError());
    // The old values are not kept for comparison, so these signals go out even for properties that
    // stayed the same.
    emit textChanged();
    emit whereChanged();
    emit returnGeometryChanged();
    emit returnZChanged();
    emit returnMChanged();
    emit returnIdsOnlyChanged();
    emit returnCountOnlyChanged();
    emit returnDistinctValuesChanged();
    emit maxFeaturesChanged();
    emit maxAllowableOffsetChanged();
    emit objectIdsChanged();
    emit outFieldsChanged();
    emit geometryChanged();
    emit geometryPrecisionChanged();
    emit outSpatialReferenceChanged();
    emit spatialRelationshipChanged();
    emit dynamicLayerInfoChanged();
    emit timeExtentChanged();
    emit geodatabaseVersionChanged();
    emit groupByFieldsForStatisticsChanged();
    emit orderByFieldsChanged();
}

QString QmlQuery::text() const
{
    return m_query.text();
}

void QmlQuery::setText(const QString& text)
{
    // The early return on an equal value, repeated in the setters below, keeps two properties
    // bound to each other from notifying one another without end.
    if (text == m_query.text())
        return;
    m_query.setText(text);
    emit textChanged();
}

QString QmlQuery::where() const
{
    return m_query.where();
}

void QmlQuery::setWhere(const QString& where)
{
    if (where == m_query.where())
        return;
    m_query.setWhere(where);
    emit whereChanged();
}

bool QmlQuery::returnGeometry() const
{
    return m_query.returnGeometry();
}

void QmlQuery::setReturnGeometry(bool value)
{
    if (value == m_query.returnGeometry())
        return;
    m_query.setReturnGeometry(value);
    emit returnGeometryChanged();
}

bool QmlQuery::returnZ() const
{
    return m_query.returnZ();
}

void QmlQuery::setReturnZ(bool value)
{
    if (value == m_query.returnZ())
        return;
    m_query.setReturnZ(value);
    emit returnZChanged();
}

bool QmlQuery::returnM() const
{
    return m_query.returnM();
}

void QmlQuery::setReturnM(bool value)
{
    if (value == m_query.returnM())
        return;
    m_query.setReturnM(value);
    emit returnMChanged();
}

bool QmlQuery::returnIdsOnly() const
{
    return m_query.returnIdsOnly();
}

void QmlQuery::setReturnIdsOnly(bool value)
{
    if (value == m_query.returnIdsOnly())
        return;
    m_query.setReturnIdsOnly(value);
    emit returnIdsOnlyChanged();
}

bool QmlQuery::returnCountOnly() const
{
    return m_query.returnCountOnly();
}

void QmlQuery::setReturnCountOnly(bool value)
{
    if (value == m_query.returnCountOnly())
        return;
    m_query.setReturnCountOnly(value);
    emit returnCountOnlyChanged();
}

bool QmlQuery::returnDistinctValues() const
{
    return m_query.returnDistinctValues();
}

void QmlQuery::setReturnDistinctValues(bool value)
{
    if (value == m_query.returnDistinctValues())
        return;
    m_query.setReturnDistinctValues(value);
    emit returnDistinctValuesChanged();
}

int QmlQuery::maxFeatures() const
{
    return m_query.maxFeatures();
}

void QmlQuery::setMaxFeatures(int count)
{
    if (count == m_query.maxFeatures())
        return;
    m_query.setMaxFeatures(count);
    emit maxFeaturesChanged();
}

double QmlQuery::maxAllowableOffset() const
{
    return m_query.maxAllowableOffset();
}

void QmlQuery::setMaxAllowableOffset(double offset)
{
    // An exact comparison, with no tolerance: even a tiny difference is stored and signalled.
    if (sameDouble(offset, m_query.maxAllowableOffset()))
        return;
    m_query.setMaxAllowableOffset(offset);
    emit maxAllowableOffsetChanged();
}

QStringList QmlQuery::objectIds() const
{
    // Ids cross into QML as strings, because a script number cannot hold large 64-bit integers
    // exactly.
    return QmlRuntimeUtility::idsToStringList(m_query.objectIds());
}

void QmlQuery::setObjectIds(const QStringList& ids)
{
    // Compared in the string form the getter returns. Order counts, so the same ids in another
    // sequence are stored and signalled as a change.
    if (ids == objectIds())
        return;
    m_query.setObjectIds(QmlRuntimeUtility::idsFromStringList(ids));
    emit objectIdsChanged();
}

QStringList QmlQuery::outFields() const
{
    return m_query.outFields();
}

void QmlQuery::setOutFields(const QStringList& fields)
{
    if (fields == m_query.outFields())
        return;
    m_query.setOutFields(fields);
    emit outFieldsChanged();
}

// Wraps the geometry the query holds now; the object once given to setGeometry() is not
// remembered, so later edits to it do not show here.
QmlGeometry* QmlQuery::geometry() const
{
    const Geometry geometry = m_query.geometry();
    // An unset geometry has no kind the factory could wrap.
    if (geometry.geometryType() == GeometryTypeGeometry)
        return nullptr;
    return QmlGeometryFactory::create(geometry, nullptr);
}

void QmlQuery::setGeometry(QmlGeometry* geometry)
{
    // Null stores an empty geometry, which removes the spatial filter. There is no comparison
    // first, so assigning the same geometry again signals again.
    m_query.setGeometry(geometry ? geometry->geometry() : Geometry());
    emit geometryChanged();
}

int QmlQuery::geometryPrecision() const
{
    return m_query.geometryPrecision();
}

void QmlQuery::setGeometryPrecision(int precision)
{
    if (precision == m_query.geometryPrecision())
        return;
    m_query.setGeometryPrecision(precision);
    emit geometryPrecisionChanged();
}

QmlSpatialReference* QmlQuery::outSpatialReference() const
{
    // Each read makes a new wrapper without a parent and hands it to the script side, so two reads
    // never give the same object.
    return qmlScriptOwned(new QmlSpatialReference(m_query.outSpatialReference(), nullptr));
}

void QmlQuery::setOutSpatialReference(QmlSpatialReference* spatialReference)
{
    // Null draws a warning but is still carried out: the reference is reset to an empty one and
    // the change is signalled.
    if (!spatialReference)
        warnNullValue("outSpatialReference");
    m_query.setOutSpatialReference(spatialReference ? spatialReference->spatialReference() : SpatialReference());
    emit outSpatialReferenceChanged();
}

QmlEnums::SpatialRelationship QmlQuery::spatialRelationship() const
{
    // The QML enum and the public one are converted by number, here and in the setter, so their
    // values must stay in step.
    return QmlEnums::SpatialRelationship(m_query.spatialRelationship());
}

void QmlQuery::setSpatialRelationship(QmlEnums::SpatialRelationship relationship)
{
    if (int(relationship) == int(m_query.spatialRelationship()))
        return;
    m_query.setSpatialRelationship(SpatialRelationship(relationship));
    emit spatialRelationshipChanged();
}

QString QmlQuery::spatialRelationshipString() const
{
    return spatialRelationshipToString(int(m_query.spatialRelationship()));
}

QmlObject* QmlQuery::dynamicLayerInfo() const
{
    // Loaded once into a local, so that the pointer tested is the one called even if another
    // thread replaces the maker in between.
    LayerInfoMaker maker = layerInfoMaker().load();
    return maker ? maker(m_query.dynamicLayerInfo()) : nullptr;
}

void QmlQuery::setDynamicLayerInfo(QmlObject* info)
{
    if (!info)
        warnNullValue("dynamicLayerInfo");
    // The query takes the public object behind the wrapper. A wrapper around some other kind of
    // object ends as null, like no info at all, but only a null argument is warned about.
    m_query.setDynamicLayerInfo(info ? qobject_cast<DynamicLayerInfo*>(info->rtObject()) : nullptr);
    emit dynamicLayerInfoChanged();
}

QmlTimeExtent* QmlQuery::timeExtent() const
{
    // The wrapper is looked up for the extent the query holds, with no parent given.
    return QmlObject::wrapperFor<QmlTimeExtent>(m_query.timeExtent(), nullptr);
}

void QmlQuery::setTimeExtent(QmlTimeExtent* extent)
{
    if (!extent)
        warnNullValue("timeExtent");
    // Null clears the extent, after the warning, and the signal is sent in both cases.
    m_query.setTimeExtent(extent ? extent->timeExtent() : nullptr);
    emit timeExtentChanged();
}

QString QmlQuery::geodatabaseVersion() const
{
    return m_query.geodatabaseVersion();
}

void QmlQuery::setGeodatabaseVersion(const QString& version)
{
    if (version == m_query.geodatabaseVersion())
        return;
    m_query.setGeodatabaseVersion(version);
    emit geodatabaseVersionChanged();
}

QQmlListProperty<QmlOutStatistics> QmlQuery::outStatistics()
{
    // The query passes itself as the list's object; the static callbacks get it back from
    // list->object, so they need no other data.
    return QQmlListProperty<QmlOutStatistics>(this, nullptr, &QmlQuery::appendStatistic, &QmlQuery::statisticCount,
        &QmlQuery::statisticAt, &QmlQuery::clearStatistics);
}

// Loads the working list from the query while it is empty. Without this, a query built with two
// statistics would report none, and a first append would replace the two instead of making three.
void QmlQuery::fillStatistics()
{
    if (m_statistics.isEmpty())
        m_statistics = m_query.outStatistics();
}

void QmlQuery::appendStatistic(QQmlListProperty<QmlOutStatistics>* list, QmlOutStatistics* statistic)
{
    auto* query = static_cast<QmlQuery*>(list->object);
    // A null entry is ignored: nothing is stored and no signal is sent.
    if (!statistic)
        return;
    query->fillStatistics();
    query->m_statistics.append(statistic->outStatistics());
    // The query takes the list as a whole, so it is written back after each append.
    query->m_query.setOutStatistics(query->m_statistics);
    emit query->outStatisticsChanged();
}

int QmlQuery::statisticCount(QQmlListProperty<QmlOutStatistics>* list)
{
    auto* query = static_cast<QmlQuery*>(list->object);
    query->fillStatistics();
    return query->m_statistics.size();
}

// Returns a wrapper around a default statistic, not null, for an index out of range: with two
// entries, index 2 or -1 gives an empty one. The wrapper is new on each call and belongs to the
// script.
QmlOutStatistics* QmlQuery::statisticAt(QQmlListProperty<QmlOutStatistics>* list, int index)
{
    auto* query = static_cast<QmlQuery*>(list->object);
    query->fillStatistics();
    const OutStatistics statistic
        = index >= 0 && index < query->m_statistics.size() ? query->m_statistics.at(index) : OutStatistics();
    return qmlScriptOwned(new QmlOutStatistics(statistic, nullptr));
}

void QmlQuery::clearStatistics(QQmlListProperty<QmlOutStatistics>* list)
{
    auto* query = static_cast<QmlQuery*>(list->object);
    query->m_statistics.clear();
    // Both lists must be emptied: if the query kept its statistics, the next fillStatistics()
    // would bring them back.
    query->m_query.setOutStatistics({});
    emit query->outStatisticsChanged();
}

QStringList QmlQuery::groupByFieldsForStatistics() const
{
    return m_query.groupByFieldsForStatistics();
}

void QmlQuery::setGroupByFieldsForStatistics(const QStringList& fields)
{
    if (fields == m_query.groupByFieldsForStatistics())
        return;
    m_query.setGroupByFieldsForStatistics(fields);
    emit groupByFieldsForStatisticsChanged();
}

// Turns each pair into a map with "fieldName" and "order", the latter as the enum's number, since
// QML cannot read a C++ pair.
QVariantList QmlQuery::orderByFields() const
{
    QVariantList list;
    for (const OrderByField& field : m_query.orderByFields())
        list.append(QVariantMap {
            { QStringLiteral("fieldName"), field.first }, { QStringLiteral("order"), int(field.second) } });
    return list;
}

void QmlQuery::setOrderByFields(const QVariantList& fields)
{
    // No comparison comes first, and the signal below is sent even after an error, because the
    // query has already taken in the new value.
    m_query.setOrderByFieldsFromJson(fields);
    // The query keeps the message too: a table or task given it refuses it.
    if (!m_query.orderByFieldsError().isEmpty())
        raiseError(QmlEnums::CategoryProperty, m_query.orderByFieldsError());
    emit orderByFieldsChanged();
}

#include "moc_QmlQuery.cpp"
