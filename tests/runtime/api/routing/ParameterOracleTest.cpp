// The encodings against the routing stand-in's parameter parsing
// (tests/servers/portal/routeservice.py, run by python3): for generated
// parameter sets of the three kinds, every item the encoder writes, sent as
// the online tasks send it, reads back on the service's side to the value
// that was set, and nothing else is sent.

#include "core/VexaUnit.h"
#include "geometry/Point.h"
#include "query/rest_parameter_encoding.h"
#include "routing/AttributeParameterValue.h"
#include "routing/ClosestFacilityTaskParameters.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/NAFeaturesAsLayer.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/ServiceAreaTaskParameters.h"
#include "routing/StopGraphic.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

// One generated parameter set: the object, what the service must read, and
// the objects kept alive beside it.
struct Generated
{
    std::unique_ptr<NATaskParameters> parameters;
    // Keyed by the names used in the request. A key that is absent here is a demand too: the
    // service must not read it at all.
    QJsonObject expected;
    // Parent of the input collections, graphics and attribute values, which the parameters refer
    // to by pointer. It has to live at least until the set is encoded.
    std::unique_ptr<QObject> keep = std::make_unique<QObject>();
};

// Each value is set on the parameters and noted in the expected object in the same step, mostly by
// reading it back through the getter. The values depend on the order of the draws, so a draw added
// in the middle changes what the same seed gives from there on.
class Generator
{
public:
    explicit Generator(unsigned seed)
        : random_(seed)
    { }

    // Both ends are included.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool coin() { return pick(0, 1) == 1; }
    // Rounded to six decimals, for example 12.3456789 to 12.345679, so the value survives the trip
    // through decimal text within the tolerance of the comparison.
    double coordinate() { return std::round(std::uniform_real_distribution<double>(-180, 180)(random_) * 1e6) / 1e6; }
    // Gives names such as Stop42. The same name can come up twice.
    QString name(const char* prefix) { return QString("%1%2").arg(prefix).arg(pick(1, 99)); }

    QStringList names(const char* prefix)
    {
        QStringList list;
        // Counting down draws the length once; in the loop condition it would be drawn anew each
        // round. The list has one to three names and is never empty.
        for (int i = pick(1, 3); i > 0; --i)
            list.append(name(prefix));
        return list;
    }

    // An input collection in one of the three forms, and what the service
    // reads of it.
    NAFeatures* input(QObject* owner, QJsonValue& expected)
    {
        // 0 is a layer reference, 1 a compressed point list, 2 a full feature list.
        const int form = pick(0, 2);
        if (form == 0) {
            auto* layer = new NAFeaturesAsLayer(owner);
            layer->setLayerName(name("Layer"));
            if (coin())
                layer->setWhere(QString("Kind = %1").arg(pick(1, 9)));
            layer->setDoNotLocateOnRestrictedElements(coin());
            // The where clause is read back from the layer, so the expectation also holds when
            // none was set. Geometry and spatial relation are never set here, and the service must
            // read them as null.
            expected = QJsonObject { { "kind", "layer" }, { "layerName", layer->layerName() },
                { "where", layer->where() }, { "doNotLocate", layer->doNotLocateOnRestrictedElements() },
                { "geometry", QJsonValue::Null }, { "spatialRel", QJsonValue::Null } };
            return layer;
        }
        auto* list = new NAFeaturesAsFeature(owner);
        QJsonArray points;
        QJsonArray attributes;
        for (int i = pick(1, 5); i > 0; --i) {
            const double x = coordinate();
            // Halving turns the range of -180 to 180 into -90 to 90, so y is a possible latitude:
            // -171.5 becomes -85.75. Separate statements for x and y keep the order of the draws
            // fixed.
            const double y = coordinate() / 2;
            QVariantMap values;
            if (coin())
                values.insert("Name", name("Stop"));
            list->addFeature(new StopGraphic(Point(x, y, SpatialReference(4326)), values, owner));
            points.append(QJsonArray { x, y });
            // A point without a name still adds an empty object, so points and attributes stay in
            // step by index.
            attributes.append(QJsonObject::fromVariantMap(values));
        }
        if (form == 1) {
            // The compressed form carries coordinates only. Names given to the graphics are lost
            // on the way, so they are not expected.
            list->setCompressedRequest(true);
            expected = QJsonObject { { "kind", "compressed" }, { "points", points } };
        } else {
            list->setDoNotLocateOnRestrictedElements(coin());
            // The points are built from x and y alone, hence no z values, and no URL is set, hence
            // the empty text.
            expected = QJsonObject { { "kind", "features" }, { "hasZ", false }, { "url", "" },
                { "doNotLocate", list->doNotLocateOnRestrictedElements() }, { "points", points },
                { "attributes", attributes } };
        }
        return list;
    }

    void common(Generated& g)
    {
        NATaskParameters& p = *g.parameters;
        QObject* owner = g.keep.get();
        // Reused for the three barrier kinds. Each call of input overwrites it, and the insert
        // stores a copy.
        QJsonValue input_expected;
        if (coin()) {
            p.setPointBarriers(input(owner, input_expected));
            g.expected.insert("barriers", input_expected);
        }
        if (coin()) {
            p.setPolylineBarriers(input(owner, input_expected));
            g.expected.insert("polylineBarriers", input_expected);
        }
        if (coin()) {
            p.setPolygonBarriers(input(owner, input_expected));
            g.expected.insert("polygonBarriers", input_expected);
        }
        if (coin()) {
            QList<AttributeParameterValue*> values;
            QJsonArray array;
            for (int i = pick(1, 2); i > 0; --i) {
                auto* value = new AttributeParameterValue(owner);
                value->setAttributeName(name("Attr"));
                value->setParameterName(name("Param"));
                // The value is held as text, so the service must read "-1" and not the number -1.
                value->setValue(QString::number(pick(-1, 100)));
                values.append(value);
                array.append(QJsonObject { { "attributeName", value->attributeName() },
                    { "parameterName", value->parameterName() }, { "value", value->value() } });
            }
            p.setAttributeParameterValues(values);
            g.expected.insert("attributeParameterValues", array);
        }
        // These four are only ever switched on. When the coin leaves one alone, its key must be
        // missing from the request and not arrive as false. The point barrier key is plain
        // "returnBarriers", unlike its setter.
        const std::pair<void (NATaskParameters::*)(bool), const char*> flags[] = {
            { &NATaskParameters::setReturnPointBarriers, "returnBarriers" },
            { &NATaskParameters::setReturnPolylineBarriers, "returnPolylineBarriers" },
            { &NATaskParameters::setReturnPolygonBarriers, "returnPolygonBarriers" },
            { &NATaskParameters::setReturnZ, "returnZ" },
        };
        for (const auto& [setter, key] : flags) {
            if (coin()) {
                (p.*setter)(true);
                g.expected.insert(key, true);
            }
        }
        if (coin()) {
            // The two codes are geographic degrees and Web Mercator. The service reads the
            // reference as the bare number.
            const int wkid = coin() ? 4326 : 3857;
            p.setOutSpatialReference(SpatialReference(wkid));
            g.expected.insert("outSR", wkid);
        }
        if (coin()) {
            // The local list hides the method of the same name, so the call needs this->.
            const QStringList names = this->names("Cost");
            p.setAccumulateAttributeNames(names);
            g.expected.insert("accumulateAttributeNames", QJsonArray::fromStringList(names));
        }
        if (coin()) {
            p.setImpedanceAttributeName(name("Cost"));
            g.expected.insert("impedanceAttributeName", p.impedanceAttributeName());
        }
        if (coin()) {
            const QStringList names = this->names("Restriction");
            p.setRestrictionAttributeNames(names);
            g.expected.insert("restrictionAttributeNames", QJsonArray::fromStringList(names));
        }
        if (coin()) {
            p.setRestrictUTurns(UTurnRestriction(pick(0, 3)));
            // Enum values travel as text, so the expectation uses the same conversion to REST
            // names. A wrong name in that conversion would appear on both sides and would not be
            // noticed here.
            g.expected.insert("restrictUTurns", to_rest_string(p.restrictUTurns()));
        }
        if (coin()) {
            // The outer coin decides whether it is set, this one to what. A false that was set is
            // sent, unlike the four flags above.
            p.setUseHierarchy(coin());
            g.expected.insert("useHierarchy", p.useHierarchy());
        }
        if (coin()) {
            // Eighths are exact in binary, as in 37 / 8 = 4.625, so no rounding gets in before the
            // text conversion. The largest value is 125.
            p.setOutputGeometryPrecision(pick(0, 1000) / 8.0);
            g.expected.insert("outputGeometryPrecision", p.outputGeometryPrecision());
        }
        if (coin()) {
            // The draw starts at 1, so the unit with value 0 is not covered.
            p.setOutputGeometryPrecisionUnits(VexaUnit(pick(1, 12)));
            g.expected.insert("outputGeometryPrecisionUnits", units_to_string(p.outputGeometryPrecisionUnits()));
        }
    }

    Generated route()
    {
        Generated g;
        auto* p = new OnlineRouteTaskParameters();
        // Must come before common, which works through this pointer.
        g.parameters.reset(p);
        common(g);
        QJsonValue stops;
        // Stops are set in every route, while the barriers depend on a coin.
        p->setStops(input(g.keep.get(), stops));
        g.expected.insert("stops", stops);
        const std::pair<void (RouteTaskParameters::*)(bool), const char*> flags[] = {
            { &RouteTaskParameters::setReturnDirections, "returnDirections" },
            { &RouteTaskParameters::setReturnRoutes, "returnRoutes" },
            { &RouteTaskParameters::setReturnStops, "returnStops" },
            { &RouteTaskParameters::setIgnoreInvalidLocations, "ignoreInvalidLocations" },
            { &RouteTaskParameters::setFindBestSequence, "findBestSequence" },
            { &RouteTaskParameters::setPreserveFirstStop, "preserveFirstStop" },
            { &RouteTaskParameters::setPreserveLastStop, "preserveLastStop" },
            { &RouteTaskParameters::setUseTimeWindows, "useTimeWindows" },
        };
        // There is no coin around these: each flag is given a value and must arrive, false as well
        // as true.
        for (const auto& [setter, key] : flags) {
            const bool value = coin();
            (p->*setter)(value);
            g.expected.insert(key, value);
        }
        if (coin()) {
            // Whole multiples of 1,000,000 milliseconds: a draw of 1500 gives 1500000000. The
            // largest, 2 * 10^12, is still held exactly by the double that JSON numbers use. A
            // draw of 0 is the start of 1970 and must be sent like any other time.
            const qint64 ms = qint64(pick(0, 2000000)) * 1000000;
            p->setStartTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
            g.expected.insert("startTime", double(ms));
        }
        if (coin()) {
            p->setDirectionsLanguage(coin() ? "de" : "pt-BR");
            g.expected.insert("directionsLanguage", p->directionsLanguage());
        }
        // Set without a coin because the key is expected in every route request.
        p->setDirectionsOutputType(DirectionsOutputType(pick(0, 4)));
        g.expected.insert("directionsOutputType", to_rest_string(p->directionsOutputType()));
        if (coin()) {
            p->setDirectionsStyleName("NA Desktop");
            g.expected.insert("directionsStyleName", "NA Desktop");
        }
        if (coin()) {
            p->setDirectionsLengthUnit(DirectionsLengthUnit(pick(0, 5)));
            // The route key ends in "Units", while the closest facility request uses
            // "directionsLengthUnit" for the same setting.
            g.expected.insert("directionsLengthUnits", to_rest_string(p->directionsLengthUnit()));
        }
        if (coin()) {
            p->setDirectionsTimeAttributeName(name("Time"));
            g.expected.insert("directionsTimeAttributeName", p->directionsTimeAttributeName());
        }
        if (coin()) {
            p->setOutputLines(NAOutputLine(pick(0, 3)));
            g.expected.insert("outputLines", to_rest_string(p->outputLines()));
        }
        return g;
    }

    Generated closest_facility()
    {
        Generated g;
        auto* p = new ClosestFacilityTaskParameters();
        g.parameters.reset(p);
        common(g);
        QJsonValue value;
        // Facilities and incidents are each left out about half of the time, so requests without
        // them are encoded too.
        if (coin()) {
            p->setFacilities(input(g.keep.get(), value));
            g.expected.insert("facilities", value);
        }
        if (coin()) {
            p->setIncidents(input(g.keep.get(), value));
            g.expected.insert("incidents", value);
        }
        p->setReturnDirections(coin());
        p->setReturnCFRoutes(coin());
        p->setReturnFacilities(coin());
        p->setReturnIncidents(coin());
        // All four switches and the output type below are expected in every closest facility
        // request, whatever their value.
        g.expected.insert("returnDirections", p->returnDirections());
        g.expected.insert("returnCFRoutes", p->returnCFRoutes());
        g.expected.insert("returnFacilities", p->returnFacilities());
        g.expected.insert("returnIncidents", p->returnIncidents());
        p->setDirectionsOutputType(DirectionsOutputType(pick(0, 4)));
        g.expected.insert("directionsOutputType", to_rest_string(p->directionsOutputType()));
        if (coin()) {
            p->setDirectionsLanguage("fr");
            g.expected.insert("directionsLanguage", "fr");
        }
        if (coin()) {
            p->setDirectionsLengthUnit(DirectionsLengthUnit(pick(0, 5)));
            g.expected.insert("directionsLengthUnit", to_rest_string(p->directionsLengthUnit()));
        }
        if (coin()) {
            // Thousandths such as 12.345 have no exact binary form, so this also tests that the
            // text keeps enough digits.
            p->setDefaultCutoff(pick(1, 100000) / 1000.0);
            g.expected.insert("defaultCutoff", p->defaultCutoff());
        }
        if (coin()) {
            // Zero is among the draws and must be sent, not taken for a value that was never set.
            p->setDefaultTargetFacilityCount(pick(0, 10));
            g.expected.insert("defaultTargetFacilityCount", p->defaultTargetFacilityCount());
        }
        if (coin()) {
            p->setTravelDirection(NATravelDirection(pick(0, 1)));
            g.expected.insert("travelDirection", to_rest_string(p->travelDirection()));
        }
        if (coin()) {
            // The draw starts at 1, so a time of 0 is never tested here, unlike the start time of
            // a route.
            p->setTimeOfDay(qint64(pick(1, 2000000)) * 1000000);
            g.expected.insert("timeOfDay", double(p->timeOfDay()));
        }
        if (coin()) {
            p->setTimeOfDayUsage(NATimeOfDayUsage(pick(0, 2)));
            g.expected.insert("timeOfDayUsage", to_rest_string(p->timeOfDayUsage()));
        }
        // Held but never sent.
        p->setOutputLines(NAOutputLine(pick(0, 3)));
        return g;
    }

    Generated service_area()
    {
        Generated g;
        auto* p = new ServiceAreaTaskParameters();
        g.parameters.reset(p);
        common(g);
        QJsonValue value;
        if (coin()) {
            p->setFacilities(input(g.keep.get(), value));
            g.expected.insert("facilities", value);
        }
        if (coin()) {
            QList<double> breaks;
            QJsonArray array;
            for (int i = pick(1, 4); i > 0; --i) {
                // Quarters are exact in binary and run from 0.25 to 1000. They are not sorted, and
                // the service must read them in the order given.
                breaks.append(pick(1, 4000) / 4.0);
                array.append(breaks.last());
            }
            p->setDefaultBreaks(breaks);
            g.expected.insert("defaultBreaks", array);
        }
        if (coin()) {
            const QStringList names = this->names("Source");
            p->setExcludeSourcesFromPolygons(names);
            g.expected.insert("excludeSourcesFromPolygons", QJsonArray::fromStringList(names));
        }
        const std::pair<void (ServiceAreaTaskParameters::*)(bool), const char*> switches[] = {
            { &ServiceAreaTaskParameters::setMergeSimilarPolygonRanges, "mergeSimilarPolygonRanges" },
            { &ServiceAreaTaskParameters::setOverlapLines, "overlapLines" },
            { &ServiceAreaTaskParameters::setOverlapPolygons, "overlapPolygons" },
            { &ServiceAreaTaskParameters::setSplitLinesAtBreaks, "splitLinesAtBreaks" },
            { &ServiceAreaTaskParameters::setSplitPolygonsAtBreaks, "splitPolygonsAtBreaks" },
            { &ServiceAreaTaskParameters::setTrimOuterPolygon, "trimOuterPolygon" },
        };
        // Each switch has three outcomes: not set and absent, set to true, or set to false and
        // still sent.
        for (const auto& [setter, key] : switches) {
            if (coin()) {
                const bool on = coin();
                (p->*setter)(on);
                g.expected.insert(key, on);
            }
        }
        if (coin()) {
            p->setOutputPolygons(NAOutputPolygon(pick(0, 2)));
            g.expected.insert("outputPolygons", to_rest_string(p->outputPolygons()));
        }
        if (coin()) {
            p->setTrimPolygonDistance(pick(0, 500));
            g.expected.insert("trimPolygonDistance", p->trimPolygonDistance());
        }
        if (coin()) {
            p->setTrimPolygonDistanceUnits(VexaUnit(pick(1, 12)));
            g.expected.insert("trimPolygonDistanceUnits", units_to_string(p->trimPolygonDistanceUnits()));
        }
        // Only true is ever set; otherwise the key must be absent.
        if (coin()) {
            p->setReturnFacilities(true);
            g.expected.insert("returnFacilities", true);
        }
        if (coin()) {
            p->setTimeOfDay(pick(1, 100000));
            g.expected.insert("timeOfDay", double(p->timeOfDay()));
        }
        if (coin()) {
            p->setTravelDirection(NATravelDirection(pick(0, 1)));
            g.expected.insert("travelDirection", to_rest_string(p->travelDirection()));
        }
        if (coin()) {
            // Straight lines included: they are sent like any other shape.
            p->setOutputLines(NAOutputLine(pick(0, 3)));
            g.expected.insert("outputLines", to_rest_string(p->outputLines()));
        }
        return g;
    }

private:
    std::mt19937 random_;
};

// The concrete class is looked up at run time and its own json is called. The last line casts
// without a check, so it is right only for the three kinds the generator makes; a fourth kind
// needs its own branch before it.
QVariantMap encode(NATaskParameters* parameters)
{
    if (auto* route = qobject_cast<OnlineRouteTaskParameters*>(parameters))
        return route->json();
    if (auto* closest = qobject_cast<ClosestFacilityTaskParameters*>(parameters))
        return closest->json();
    return static_cast<ServiceAreaTaskParameters*>(parameters)->json();
}

// Equal, numbers within 1e-9 relative (the coordinate lists go as fixed
// text with 14 decimals).
bool same(const QJsonValue& a, const QJsonValue& b)
{
    // The margin never drops below 1e-9: at 180 it is 1.8e-7, at 0.5 it is 1e-9. Without that
    // floor, values close to zero would need an almost exact match.
    if (a.isDouble() && b.isDouble())
        return std::abs(a.toDouble() - b.toDouble()) <= 1e-9 * std::max(1.0, std::abs(b.toDouble()));
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray();
        const QJsonArray y = b.toArray();
        // Length and order both count, since elements are compared index by index.
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i) {
            if (!same(x.at(i), y.at(i)))
                return false;
        }
        return true;
    }
    if (a.isObject() && b.isObject()) {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        // keys() returns the names sorted, so the order in which they were inserted does not
        // matter.
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.begin(); it != x.end(); ++it) {
            if (!same(it.value(), y.value(it.key())))
                return false;
        }
        return true;
    }
    // Strings, booleans, null and values of different types end up here, so the text "5" does not
    // equal the number 5.
    return a == b;
}

QString text_of(const QJsonValue& value)
{
    // A JSON document holds an array or an object, so a single value is wrapped in an array and
    // shows up in messages with brackets around it.
    return QString::fromUtf8(QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact));
}

} // namespace

TEST(ParameterOracleTest, EveryEncodedItemReadsBackOnTheServiceSide)
{
    std::vector<Generated> sets;
    QJsonArray queries;
    for (unsigned i = 0; i < 50; ++i) {
        // Each set has its own seed, 230 to 279, so one failing set can be generated again without
        // those before it.
        Generator generator(230 + i);
        // The remainder takes the three kinds in turn: 17 route, 17 closest facility and 16
        // service area sets.
        sets.push_back(i % 3 == 0 ? generator.route() : i % 3 == 1 ? generator.closest_facility() : generator.service_area());
        // Encoded from the set already stored in the vector, whose keep member holds the inputs
        // alive. The position in the array links a query to its set.
        queries.append(QString::fromUtf8(rest_parameters_query(encode(sets.back().parameters.get()))));
    }
    QTemporaryFile cases;
    ASSERT_TRUE(cases.open());
    cases.write(QJsonDocument(queries).toJson());
    // The bytes must be in the file before another process opens it; otherwise they could still
    // sit in this process's buffer.
    cases.flush();

    QProcess service;
    service.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(TF_ROUTING_SERVERS_DIR "/portal/routeservice.py"), cases.fileName() });
    // -1 waits without a time limit. The call also returns false when the process could not be
    // started.
    ASSERT_TRUE(service.waitForFinished(-1));
    ASSERT_EQ(service.exitCode(), 0) << service.readAllStandardError().toStdString();
    const QJsonArray parsed = QJsonDocument::fromJson(service.readAllStandardOutput()).array();
    // Output that is not valid JSON parses to an empty array and is stopped here, before results
    // and sets are paired by index.
    ASSERT_EQ(parsed.size(), int(sets.size()));

    int items = 0;
    for (int i = 0; i < parsed.size(); ++i) {
        const QJsonObject read = parsed.at(i).toObject();
        const QJsonObject& expected = sets[std::size_t(i)].expected;
        // The loop below visits only what was read, so this comparison is what catches an item
        // that was set but never arrived. It does not end the test, so later sets are reported as
        // well.
        EXPECT_EQ(read.keys(), expected.keys()) << "set " << i;
        for (auto it = read.begin(); it != read.end(); ++it) {
            ++items;
            EXPECT_TRUE(same(it.value(), expected.value(it.key())))
                << "set " << i << " " << qPrintable(it.key()) << ": read " << qPrintable(text_of(it.value()))
                << ", set " << qPrintable(text_of(expected.value(it.key())));
        }
    }
    // Every kind of input and every class took part.
    EXPECT_GT(items, 500);
}
