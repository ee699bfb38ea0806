// Runs one file of network-analysis cases (tests/data/runtime_api/routing).
// An "enumerations" file lists every member of each table with its literal,
// the texts that read as the fallback and the literal of an out-of-range
// value. A "cases" file makes parameters ("make"), applies "set" (setter
// name to value; inputs as {"points": [[x, y], ...]} or {"layer": name}),
// reads the texts of "read" in order, and compares the encoding with
// "expect" exactly. The file is read with Qt's own JSON reader, not with
// the readers under test.

#include "features/Graphic.h"
#include "geometry/Point.h"
#include "geometry/Polygon.h"
#include "routing/AttributeParameterValue.h"
#include "routing/ClosestFacilityTaskParameters.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/NAFeaturesAsLayer.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/ServiceAreaTaskParameters.h"
#include "routing/StopGraphic.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

// Counts the failed checks of the whole run. Only fail() raises it and main reads it at the end,
// so one mismatch does not stop the checks after it.
int failures = 0;

// Reports one failed check and returns, so the caller must itself skip what cannot go on. `where`
// is the case or enumeration name, `what` the difference found.
void fail(const QString& where, const QString& what)
{
    ++failures;
    std::fprintf(stderr, "FAIL %s: %s\n", qPrintable(where), qPrintable(what));
}

using To_text = QString (*)(int);
using From_text = int (*)(const QString&);

// The two directions of one enumeration's text conversion, with int in place of the enumeration
// type so that unrelated enumerations fit one table. Both are plain function pointers: the lambdas
// stored here must capture nothing.
struct Enumeration
{
    To_text to_text;
    From_text from_text;
};

// The conversions under the names the case file uses as keys. The table is built on the first call
// and shared afterwards. run_enumerations compares its size with the file's, so an entry added
// here needs its table in the file too.
const std::map<QString, Enumeration>& enumerations()
{
    // The cast of v selects the to_rest_string overload of that enumeration. It does no range
    // check, which lets the out-of-range values of the file reach the writer unchanged.
    static const std::map<QString, Enumeration> table {
        { "DirectionsLengthUnit",
            { [](int v) { return to_rest_string(DirectionsLengthUnit(v)); },
                [](const QString& t) { return int(directions_length_unit_from_rest_string(t)); } } },
        { "DirectionsOutputType",
            { [](int v) { return to_rest_string(DirectionsOutputType(v)); },
                [](const QString& t) { return int(directions_output_type_from_rest_string(t)); } } },
        { "NAOutputLine",
            { [](int v) { return to_rest_string(NAOutputLine(v)); },
                [](const QString& t) { return int(output_line_from_rest_string(t)); } } },
        { "NAOutputPolygon",
            { [](int v) { return to_rest_string(NAOutputPolygon(v)); },
                [](const QString& t) { return int(output_polygon_from_rest_string(t)); } } },
        { "NATimeOfDayUsage",
            { [](int v) { return to_rest_string(NATimeOfDayUsage(v)); },
                [](const QString& t) { return int(time_of_day_usage_from_rest_string(t)); } } },
        { "NATravelDirection",
            { [](int v) { return to_rest_string(NATravelDirection(v)); },
                [](const QString& t) { return int(travel_direction_from_rest_string(t)); } } },
        { "UTurnRestriction",
            { [](int v) { return to_rest_string(UTurnRestriction(v)); },
                [](const QString& t) { return int(u_turn_restriction_from_rest_string(t)); } } },
    };
    return table;
}

void run_enumerations(const QJsonObject& file)
{
    const QJsonObject tables = file.value("enumerations").toObject();
    // The loop below only finds names that the file has and the code lacks. The count covers the
    // other side: a file with 6 of the 7 tables would pass each lookup, but fails here. As keys
    // are unique, equal counts with every lookup found mean the same set of names.
    if (tables.size() != int(enumerations().size()))
        fail("enumerations", QString("%1 tables in the file").arg(tables.size()));
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        const auto found = enumerations().find(it.key());
        if (found == enumerations().end()) {
            fail(it.key(), "no such enumeration");
            continue;
        }
        const Enumeration& e = found->second;
        const QJsonObject table = it.value().toObject();
        const QJsonArray members = table.value("members").toArray();
        for (const QJsonValue& member : members) {
            // A member is a pair of the numeric value and its literal, such as [2, "text"].
            const int value = member[0].toInt();
            const QString literal = member[1].toString();
            // Both directions are compared with the file rather than with each other; a round trip
            // alone would accept a wrong literal that the reader and the writer share. Two
            // different values listed with the same literal cannot both pass, since the reader
            // returns one value for it.
            if (e.to_text(value) != literal)
                fail(it.key(), QString("%1 writes %2, not %3").arg(value).arg(e.to_text(value), literal));
            if (e.from_text(literal) != value)
                fail(it.key(), QString("%1 reads %2, not %3").arg(literal).arg(e.from_text(literal)).arg(value));
        }
        // The value the reader must return for each text of "readAsFallback". It reads as 0 when
        // the table does not give it.
        const int fallback = table.value("fallback").toInt();
        for (const QJsonValue& text : table.value("readAsFallback").toArray()) {
            if (e.from_text(text.toString()) != fallback)
                fail(it.key(), QString("'%1' reads %2").arg(text.toString()).arg(e.from_text(text.toString())));
        }
        // The writer must answer every value listed here with the same literal, the table's
        // "outOfRangeLiteral".
        for (const QJsonValue& value : table.value("outOfRange").toArray()) {
            const QString expected = table.value("outOfRangeLiteral").toString();
            if (e.to_text(value.toInt()) != expected)
                fail(it.key(), QString("%1 writes '%2'").arg(value.toInt()).arg(e.to_text(value.toInt())));
        }
    }
}

// What a case makes, and the objects it keeps alive beside it.
struct Subject
{
    // Held by the base type; make() picks the class and as() gets back to it. Members are
    // destroyed in reverse order, so `keep` and its children are gone before the parameters'
    // destructor runs.
    std::unique_ptr<NATaskParameters> parameters;
    // Parent of the layers, lists, graphics and attribute values that the setters create. They are
    // handed to the parameters as raw pointers, so they have to live through the encoding; as
    // children of this object they are deleted with the case.
    QObject keep;
};

// [x, y], [x, y, z], each optionally followed by an attribute object.
Graphic* graphic_from(const QJsonValue& value, QObject* owner)
{
    // A copy, so removing the attribute object below leaves the case's own array as it was.
    QJsonArray xy = value.toArray();
    QVariantMap attributes;
    // The attributes come off before the numbers are counted. Otherwise [1, 2, {"Name": "A"}]
    // would have three entries and its object would be taken for a z.
    if (!xy.isEmpty() && xy.last().isObject()) {
        attributes = xy.last().toObject().toVariantMap();
        xy.removeLast();
    }
    // Null for an entry without two coordinates, such as null or []. features_from appends the
    // result unchecked, so a case can place a null graphic in a list this way.
    if (xy.size() < 2)
        return nullptr;
    // The z constructor is chosen by the number of entries, not by the value: [1, 2, 0] makes a
    // point with a z of 0, [1, 2] one made without a z.
    const Point point = xy.size() > 2 ? Point(xy[0].toDouble(), xy[1].toDouble(), xy[2].toDouble(), SpatialReference(4326))
                                      : Point(xy[0].toDouble(), xy[1].toDouble(), SpatialReference(4326));
    // Points of every input become stop graphics, also those of barriers, facilities and
    // incidents.
    return new StopGraphic(point, attributes, owner);
}

// Makes the input a setter needs, as a child of `owner`. The key "layer" decides the kind;
// anything else becomes a feature list, empty when there are no "points". The result is never
// null, so a case cannot pass a null input through it.
NAFeatures* features_from(const QJsonValue& value, QObject* owner)
{
    const QJsonObject described = value.toObject();
    if (described.contains("layer")) {
        auto* layer = new NAFeaturesAsLayer(owner);
        // These setters run whether or not the case has the key; a missing one passes an empty
        // text or false.
        layer->setLayerName(described.value("layer").toString());
        layer->setWhere(described.value("where").toString());
        layer->setDoNotLocateOnRestrictedElements(described.value("doNotLocate").toBool());
        // Unlike the settings above, the filter is set only when the case describes one, so the
        // other cases encode the layer with the filter it was constructed with.
        if (described.contains("filter")) {
            // Two opposite corners as four numbers. [0, 0, 2, 1] gives the ring (0, 0), (2, 0),
            // (2, 1), (0, 1), closed by the last call.
            const QJsonArray box = described.value("filter").toArray();
            Polygon polygon;
            polygon.setSpatialReference(SpatialReference(4326));
            polygon.startPath(box[0].toDouble(), box[1].toDouble());
            polygon.lineTo(box[2].toDouble(), box[1].toDouble());
            polygon.lineTo(box[2].toDouble(), box[3].toDouble());
            polygon.lineTo(box[0].toDouble(), box[3].toDouble());
            polygon.closePathWithLine();
            SpatialFilter filter;
            filter.setGeometry(polygon);
            // 4 is used when the case gives no integer "relationship".
            filter.setSpatialRelationship(SpatialRelationship(described.value("relationship").toInt(4)));
            layer->setSpatialFilter(filter);
        }
        return layer;
    }
    auto* list = new NAFeaturesAsFeature(owner);
    QList<Graphic*> graphics;
    for (const QJsonValue& point : described.value("points").toArray())
        graphics.append(graphic_from(point, owner));
    // The graphics are children of `owner`, like the list itself, and not of the list.
    list->setFeatures(graphics);
    list->setHasZ(described.value("hasZ").toBool());
    list->setCompressedRequest(described.value("compressed").toBool());
    list->setUrl(described.value("url").toString());
    list->setDoNotLocateOnRestrictedElements(described.value("doNotLocate").toBool());
    return list;
}

// Keeps one text per entry, so the list is as long as the array; a value that is no array gives an
// empty list.
QStringList texts_from(const QJsonValue& value)
{
    QStringList texts;
    for (const QJsonValue& text : value.toArray())
        texts.append(text.toString());
    return texts;
}

using Setter = std::function<void(Subject&, const QJsonValue&)>;

// Gives null when the case made another class. Setters shared by two classes test the result; the
// others use it directly, so a case may name only setters that belong to the class in its "make".
template <typename T>
T* as(Subject& subject)
{
    return qobject_cast<T*>(subject.parameters.get());
}

// Every setter the cases use, by its public name.
const std::map<QString, Setter>& setters()
{
    // The keys must match the names in the case files exactly; run_cases reports a name it does
    // not find. Enumeration values are given as integers and cast unchecked.
    static const std::map<QString, Setter> table {
        { "setPointBarriers", [](Subject& s, const QJsonValue& v) { s.parameters->setPointBarriers(features_from(v, &s.keep)); } },
        { "setPolylineBarriers", [](Subject& s, const QJsonValue& v) { s.parameters->setPolylineBarriers(features_from(v, &s.keep)); } },
        { "setPolygonBarriers", [](Subject& s, const QJsonValue& v) { s.parameters->setPolygonBarriers(features_from(v, &s.keep)); } },
        { "setAttributeParameterValues",
            [](Subject& s, const QJsonValue& v) {
                // Each entry is [attribute name, parameter name, value], all texts. A null entry
                // goes into the list as a null pointer, so a case can show how the encoding treats
                // one.
                QList<AttributeParameterValue*> values;
                for (const QJsonValue& entry : v.toArray()) {
                    if (entry.isNull()) {
                        values.append(nullptr);
                        continue;
                    }
                    auto* value = new AttributeParameterValue(&s.keep);
                    value->setAttributeName(entry[0].toString());
                    value->setParameterName(entry[1].toString());
                    value->setValue(entry[2].toString());
                    values.append(value);
                }
                s.parameters->setAttributeParameterValues(values);
            } },
        { "setReturnPointBarriers", [](Subject& s, const QJsonValue& v) { s.parameters->setReturnPointBarriers(v.toBool()); } },
        { "setReturnPolylineBarriers", [](Subject& s, const QJsonValue& v) { s.parameters->setReturnPolylineBarriers(v.toBool()); } },
        { "setReturnPolygonBarriers", [](Subject& s, const QJsonValue& v) { s.parameters->setReturnPolygonBarriers(v.toBool()); } },
        { "setOutSpatialReference", [](Subject& s, const QJsonValue& v) { s.parameters->setOutSpatialReference(SpatialReference(v.toInt())); } },
        { "setOutputLines", [](Subject& s, const QJsonValue& v) { s.parameters->setOutputLines(NAOutputLine(v.toInt())); } },
        { "setAccumulateAttributeNames", [](Subject& s, const QJsonValue& v) { s.parameters->setAccumulateAttributeNames(texts_from(v)); } },
        { "setImpedanceAttributeName", [](Subject& s, const QJsonValue& v) { s.parameters->setImpedanceAttributeName(v.toString()); } },
        { "setRestrictionAttributeNames", [](Subject& s, const QJsonValue& v) { s.parameters->setRestrictionAttributeNames(texts_from(v)); } },
        { "setRestrictUTurns", [](Subject& s, const QJsonValue& v) { s.parameters->setRestrictUTurns(UTurnRestriction(v.toInt())); } },
        { "setUseHierarchy", [](Subject& s, const QJsonValue& v) { s.parameters->setUseHierarchy(v.toBool()); } },
        { "setOutputGeometryPrecision", [](Subject& s, const QJsonValue& v) { s.parameters->setOutputGeometryPrecision(v.toDouble()); } },
        { "setOutputGeometryPrecisionUnits", [](Subject& s, const QJsonValue& v) { s.parameters->setOutputGeometryPrecisionUnits(VexaUnit(v.toInt())); } },
        { "setReturnZ", [](Subject& s, const QJsonValue& v) { s.parameters->setReturnZ(v.toBool()); } },
        // Route.
        { "setStops", [](Subject& s, const QJsonValue& v) { as<RouteTaskParameters>(s)->setStops(features_from(v, &s.keep)); } },
        { "setReturnDirections",
            [](Subject& s, const QJsonValue& v) {
                // Two classes have a setter of this name, reached here through separate casts.
                // With closest-facility parameters the first cast gives null and the else branch
                // takes over.
                if (auto* route = as<RouteTaskParameters>(s))
                    route->setReturnDirections(v.toBool());
                else
                    as<ClosestFacilityTaskParameters>(s)->setReturnDirections(v.toBool());
            } },
        { "setReturnStops", [](Subject& s, const QJsonValue& v) { as<RouteTaskParameters>(s)->setReturnStops(v.toBool()); } },
        { "setFindBestSequence", [](Subject& s, const QJsonValue& v) { as<RouteTaskParameters>(s)->setFindBestSequence(v.toBool()); } },
        { "setUseTimeWindows", [](Subject& s, const QJsonValue& v) { as<RouteTaskParameters>(s)->setUseTimeWindows(v.toBool()); } },
        { "setStartTime",
            [](Subject& s, const QJsonValue& v) {
                // A text without "Z" or an offset is read as local time, which ties the instant to
                // the machine's time zone.
                as<RouteTaskParameters>(s)->setStartTime(QDateTime::fromString(v.toString(), Qt::ISODate));
            } },
        { "setDirectionsLengthUnit",
            [](Subject& s, const QJsonValue& v) {
                if (auto* route = as<RouteTaskParameters>(s))
                    route->setDirectionsLengthUnit(DirectionsLengthUnit(v.toInt()));
                else
                    as<ClosestFacilityTaskParameters>(s)->setDirectionsLengthUnit(DirectionsLengthUnit(v.toInt()));
            } },
        { "setDirectionsLanguage",
            [](Subject& s, const QJsonValue& v) {
                if (auto* route = as<RouteTaskParameters>(s))
                    route->setDirectionsLanguage(v.toString());
                else
                    as<ClosestFacilityTaskParameters>(s)->setDirectionsLanguage(v.toString());
            } },
        // Closest facility.
        { "setFacilities",
            [](Subject& s, const QJsonValue& v) {
                // Here the choice is between closest facility and service area; the route classes
                // take stops instead.
                if (auto* cf = as<ClosestFacilityTaskParameters>(s))
                    cf->setFacilities(features_from(v, &s.keep));
                else
                    as<ServiceAreaTaskParameters>(s)->setFacilities(features_from(v, &s.keep));
            } },
        { "setIncidents", [](Subject& s, const QJsonValue& v) { as<ClosestFacilityTaskParameters>(s)->setIncidents(features_from(v, &s.keep)); } },
        { "setDefaultCutoff", [](Subject& s, const QJsonValue& v) { as<ClosestFacilityTaskParameters>(s)->setDefaultCutoff(v.toDouble()); } },
        { "setDefaultTargetFacilityCount", [](Subject& s, const QJsonValue& v) { as<ClosestFacilityTaskParameters>(s)->setDefaultTargetFacilityCount(v.toInt()); } },
        { "setTravelDirection",
            [](Subject& s, const QJsonValue& v) {
                if (auto* cf = as<ClosestFacilityTaskParameters>(s))
                    cf->setTravelDirection(NATravelDirection(v.toInt()));
                else
                    as<ServiceAreaTaskParameters>(s)->setTravelDirection(NATravelDirection(v.toInt()));
            } },
        { "setTimeOfDay",
            [](Subject& s, const QJsonValue& v) {
                // Read as a double because toInt() gives its default, 0, for numbers outside the
                // int range. Whole numbers stay exact up to 2 to the power 53.
                if (auto* cf = as<ClosestFacilityTaskParameters>(s))
                    cf->setTimeOfDay(qint64(v.toDouble()));
                else
                    as<ServiceAreaTaskParameters>(s)->setTimeOfDay(qint64(v.toDouble()));
            } },
        { "setTimeOfDayUsage", [](Subject& s, const QJsonValue& v) { as<ClosestFacilityTaskParameters>(s)->setTimeOfDayUsage(NATimeOfDayUsage(v.toInt())); } },
        // Service area; "NaN" stands for a NaN break.
        { "setDefaultBreaks",
            [](Subject& s, const QJsonValue& v) {
                // JSON has no number for NaN, hence the text. Every string is taken as NaN,
                // whatever it says.
                QList<double> breaks;
                for (const QJsonValue& value : v.toArray())
                    breaks.append(value.isString() ? qQNaN() : value.toDouble());
                as<ServiceAreaTaskParameters>(s)->setDefaultBreaks(breaks);
            } },
        { "setExcludeSourcesFromPolygons", [](Subject& s, const QJsonValue& v) { as<ServiceAreaTaskParameters>(s)->setExcludeSourcesFromPolygons(texts_from(v)); } },
        { "setOverlapPolygons", [](Subject& s, const QJsonValue& v) { as<ServiceAreaTaskParameters>(s)->setOverlapPolygons(v.toBool()); } },
        { "setOverlapLines", [](Subject& s, const QJsonValue& v) { as<ServiceAreaTaskParameters>(s)->setOverlapLines(v.toBool()); } },
        { "setOutputPolygons", [](Subject& s, const QJsonValue& v) { as<ServiceAreaTaskParameters>(s)->setOutputPolygons(NAOutputPolygon(v.toInt())); } },
        { "setTrimPolygonDistance", [](Subject& s, const QJsonValue& v) { as<ServiceAreaTaskParameters>(s)->setTrimPolygonDistance(v.toDouble()); } },
        { "setTrimPolygonDistanceUnits", [](Subject& s, const QJsonValue& v) { as<ServiceAreaTaskParameters>(s)->setTrimPolygonDistanceUnits(VexaUnit(v.toInt())); } },
        { "setReturnFacilities",
            [](Subject& s, const QJsonValue& v) {
                if (auto* cf = as<ClosestFacilityTaskParameters>(s))
                    cf->setReturnFacilities(v.toBool());
                else
                    as<ServiceAreaTaskParameters>(s)->setReturnFacilities(v.toBool());
            } },
    };
    return table;
}

// Calls the encoder and the reader of the class that was made, behind the base pointer that
// Subject holds.
struct Encoder
{
    std::function<QVariantMap(NATaskParameters*)> encode;
    std::function<void(NATaskParameters*, const QString&)> read;
};

// Sets the parameters and the matching encoder together. For an unknown kind it returns false and
// leaves both empty, so neither may be used then.
bool make(const QString& kind, Subject& subject, Encoder& encoder)
{
    if (kind == "OnlineRouteTaskParameters") {
        subject.parameters = std::make_unique<OnlineRouteTaskParameters>();
        // The static_cast checks nothing at run time. It holds because the object was created as
        // this class just above, so an encoder must only be used with the subject it was made
        // with.
        encoder = { [](NATaskParameters* p) { return static_cast<OnlineRouteTaskParameters*>(p)->json(); },
            [](NATaskParameters* p, const QString& t) { static_cast<OnlineRouteTaskParameters*>(p)->setJson(t); } };
    } else if (kind == "ClosestFacilityTaskParameters") {
        subject.parameters = std::make_unique<ClosestFacilityTaskParameters>();
        encoder = { [](NATaskParameters* p) { return static_cast<ClosestFacilityTaskParameters*>(p)->json(); },
            [](NATaskParameters* p, const QString& t) { static_cast<ClosestFacilityTaskParameters*>(p)->setJson(t); } };
    } else if (kind == "ServiceAreaTaskParameters") {
        subject.parameters = std::make_unique<ServiceAreaTaskParameters>();
        encoder = { [](NATaskParameters* p) { return static_cast<ServiceAreaTaskParameters*>(p)->json(); },
            [](NATaskParameters* p, const QString& t) { static_cast<ServiceAreaTaskParameters*>(p)->setJson(t); } };
    } else {
        return false;
    }
    return true;
}

// Applies the setters, then the reads, then encodes once. A read therefore acts on parameters that
// are already set, and "expect" describes the state after the last read.
void run_cases(const QJsonObject& file)
{
    for (const QJsonValue& entry : file.value("cases").toArray()) {
        const QJsonObject c = entry.toObject();
        const QString name = c.value("name").toString();
        // New for each case, so nothing carries over from one to the next.
        Subject subject;
        Encoder encoder;
        if (!make(c.value("make").toString(), subject, encoder)) {
            fail(name, "unknown make " + c.value("make").toString());
            continue;
        }
        const QJsonObject sets = c.value("set").toObject();
        // The object iterates in key order, not in the order written in the file: setStops runs
        // before setUseHierarchy even when listed after it. A case cannot depend on the order of
        // its setters.
        for (auto it = sets.begin(); it != sets.end(); ++it) {
            // An unknown setter is reported but the case goes on, so its comparison may add a
            // second failure.
            const auto setter = setters().find(it.key());
            if (setter == setters().end())
                fail(name, "unknown setter " + it.key());
            else
                setter->second(subject, it.value());
        }
        // A string is passed on as it stands, which is how a case gives malformed text. An object
        // is written out compactly first, sparing the file the escaped quotes.
        for (const QJsonValue& text : c.value("read").toArray())
            encoder.read(subject.parameters.get(),
                text.isString() ? text.toString()
                                : QString::fromUtf8(QJsonDocument(text.toObject()).toJson(QJsonDocument::Compact)));
        const QJsonObject written = QJsonObject::fromVariantMap(encoder.encode(subject.parameters.get()));
        const QJsonObject expected = c.value("expect").toObject();
        // The whole objects must match: a key too many fails just as a missing one does, while the
        // order of keys plays no part.
        if (written != expected) {
            fail(name,
                "wrote " + QString::fromUtf8(QJsonDocument(written).toJson(QJsonDocument::Compact)) + "\n   expected "
                    + QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact)));
        }
    }
}

} // namespace

// Exits with 0 when every check held, 1 when some check failed or the file has neither known key,
// and 2 when it could not start: wrong arguments, a file that does not open, or no JSON object in
// it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <case file>\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // One test for two cases: text that does not parse gives a null document, and valid JSON may
    // have an array as its root. Neither is an object.
    if (!document.isObject()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error.errorString()));
        return 2;
    }
    const QJsonObject root = document.object();
    // A file with both keys runs only its enumerations.
    if (root.contains("enumerations"))
        run_enumerations(root);
    else if (root.contains("cases"))
        run_cases(root);
    else
        fail(argv[1], "neither enumerations nor cases");
    // The count itself is not returned, as POSIX systems keep only the low 8 bits of an exit
    // status and 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
