// The local route task and its parameters on a generated grid: opening and
// its failures, defaults and the network description, the parameters'
// values in the solver's settings (code mappings, input records, values set
// before settings are attached), results built from local solves, the
// directions documents chosen, and bad input.

#include "local_route_grid.h"

#include "LogCapture.h"

#include "routing/engine_route_task.h"

#include "features/FeatureSet.h"
#include "geometry/geometry_from_engine.h"
#include "routing/LocalRouteTask.h"
#include "routing/LocalRouteTaskParameters.h"
#include "routing/Local_route_task_impl.h"
#include "routing/Local_route_task_parameters_impl.h"
#include "routing/NAFeaturesAsLayer.h"
#include "routing/NetworkDescription.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/RoutingResult.h"
#include "routing/Routing_result_impl.h"
#include "routing/SolveCondition.h"

#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace VexaRuntimeQt;
using local_route_grid::Placed_stop;
namespace Na = Vexa_runtimecore::Network_analyst;
namespace Geo = Vexa_runtimecore::Geometry;

// The cast is unchecked: the parameters must be local ones, as made by a LocalRouteTask or as a
// LocalRouteTaskParameters. Passing online parameters would be undefined behaviour.
Local_route_task_parameters_impl* local_impl(RouteTaskParameters* parameters)
{
    return static_cast<Local_route_task_parameters_impl*>(parameters->get_impl());
}

// Gives the tests the directions style and language in effect and the count of documents read,
// which they take from the implementation.
Local_route_task_impl* task_impl(LocalRouteTask& task)
{
    return static_cast<Local_route_task_impl*>(task.get_impl());
}

const local_route_grid::Grid& small_grid()
{
    // Built on first use and then shared by the tests of this file, which saves generating the
    // geodatabase for each. Tests must leave it unchanged; the one that needs a damaged file
    // writes its own copy.
    static const local_route_grid::Grid grid("local_route_task", 5, 2340);
    return grid;
}

std::unique_ptr<RouteTaskParameters> defaults(LocalRouteTask& task)
{
    std::unique_ptr<RouteTaskParameters> parameters(task.defaultParameters());
    // A task that could not open its network gives null parameters, so the parent is cleared only
    // when there is an object. The caller then owns it alone.
    if (parameters)
        parameters->setParent(nullptr);
    return parameters;
}

// The vertices lie on a circle of radius half, evenly spaced from angle 0. With the default four,
// the shape is a diamond through (x + half, y), (x, y + half), (x - half, y) and (x, y - half),
// not a square with sides of twice half. A large count makes a heavy outline of the same size.
Geometry polygon_around(double x, double y, double half, int vertices = 4)
{
    auto polygon = std::make_shared<Geo::Polygon>();
    for (int i = 0; i < vertices; ++i) {
        const double angle = 2 * M_PI * i / vertices;
        const double px = x + half * std::cos(angle);
        const double py = y + half * std::sin(angle);
        if (i == 0)
            polygon->start_path(px, py);
        else
            polygon->line_to(px, py);
    }
    // The geometry gets an empty spatial reference, so its coordinates come without a reference of
    // their own.
    return geometry_from_engine(polygon, SpatialReference());
}

Geometry line_across(double x0, double y0, double x1, double y1)
{
    auto line = std::make_shared<Geo::Polyline>();
    line->start_path(x0, y0);
    line->line_to(x1, y1);
    return geometry_from_engine(line, SpatialReference());
}

TEST(LocalRouteTaskTest, TasksThatCannotOpenTheirNetworkAreNotInitialized)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The first half of a real geodatabase.
    const QString truncated = folder.filePath(QStringLiteral("truncated.geodatabase"));
    {
        // The files live in this inner block so that their destructors flush and close them before
        // a task tries to open the truncated copy.
        QFile source(small_grid().path());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile target(truncated);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(source.read(source.size() / 2));
    }
    // The first three cases fail on the file (absent, a folder, cut short) and the last three on
    // the name. The names with a slash contain the real network's name, so they also show that a
    // path around a valid name is not accepted.
    const struct
    {
        QString database;
        QString network;
    } cases[] = {
        { folder.filePath(QStringLiteral("missing.geodatabase")), QStringLiteral("Streets_ND") },
        { folder.path(), QStringLiteral("Streets_ND") },
        { truncated, QStringLiteral("Streets_ND") },
        { small_grid().path(), QStringLiteral("No_such_ND") },
        { small_grid().path(), QStringLiteral("../Streets_ND") },
        { small_grid().path(), QStringLiteral("a/Streets_ND") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.database + QLatin1Char(' ') + c.network).toStdString());
        // Must exist before the task, because the warning is written while the task is
        // constructed. A new capture for each case keeps the count of entries at one.
        LogCapture log;
        LocalRouteTask task(c.database, c.network, false);
        // Said once, naming the network, the file and why.
        const QString opening = QStringLiteral("A local route task failed to load: The network \"%1\" of %2 cannot be "
                                               "opened: ")
                                    .arg(c.network, c.database);
        ASSERT_EQ(log.entries().size(), 1) << log.text().toStdString();
        EXPECT_EQ(log.entries().front().type, QtWarningMsg);
        EXPECT_TRUE(log.text().startsWith(opening)) << log.text().toStdString();
        // The message has to go on after the fixed opening, which shows that a reason is given
        // without tying the test to its wording.
        EXPECT_GT(log.text().size(), opening.size()) << log.text().toStdString();
        EXPECT_FALSE(task.isValid());
        EXPECT_EQ(task.database(), c.database);
        EXPECT_EQ(task.network(), c.network);
        // With no network there is nothing to take defaults from, and callers must be ready for a
        // null pointer here.
        EXPECT_EQ(task.defaultParameters(), nullptr);
        EXPECT_TRUE(task.networkDescription().isEmpty());
        QSignalSpy errors(&task, &RouteTask::solveRouteError);
        QSignalSpy completions(&task, &RouteTask::solveTaskComplete);
        // Made by the constructor, since the task gives none. They are valid local parameters, so
        // the error below comes from the task's state and not from its argument.
        LocalRouteTaskParameters parameters;
        task.solve(&parameters);
        EXPECT_EQ(task.solveSynchronously(&parameters), nullptr);
        // The background solve reports through the event loop, which wait() runs. Checking the
        // count first matters: waiting for a signal that has already arrived would time out.
        while (errors.count() < 2)
            ASSERT_TRUE(errors.wait(60000));
        ASSERT_EQ(errors.count(), 2);
        // The synchronous and the background solve must give the same message, so both recorded
        // errors are compared with one text.
        for (const auto& error : errors)
            EXPECT_EQ(error.at(0).value<ServiceError>().message(), QStringLiteral("Local route task is not initialized"));
        EXPECT_EQ(completions.count(), 0);
    }
    // Given only its database (as QML gives one value at a time), a task
    // has nothing to say yet.
    LogCapture log;
    LocalRouteTask without_network(small_grid().path(), QString(), false);
    EXPECT_FALSE(without_network.isValid());
    // A missing network name is treated as a task still being set up, unlike a wrong name, which
    // is logged above.
    EXPECT_TRUE(log.entries().isEmpty()) << log.text().toStdString();
    LocalRouteTask empty;
    EXPECT_FALSE(empty.isValid());
    EXPECT_TRUE(empty.database().isEmpty());
    EXPECT_TRUE(empty.network().isEmpty());
}

TEST(LocalRouteTaskTest, DefaultsAndTheNetworkDescription)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    ASSERT_TRUE(task.isValid());
    const auto parameters = defaults(task);
    ASSERT_TRUE(parameters);
    // Also backs the unchecked cast in local_impl, which relies on this type.
    EXPECT_TRUE(qobject_cast<LocalRouteTaskParameters*>(parameters.get()));
    EXPECT_EQ(parameters->directionsLanguage(), QStringLiteral("en"));
    EXPECT_EQ(parameters->directionsStyleName(), QStringLiteral("NA Plenar"));
    EXPECT_TRUE(parameters->returnRoutes());
    EXPECT_FALSE(parameters->returnStops());
    const NetworkDescription description = task.networkDescription();
    EXPECT_EQ(description.name(), QStringLiteral("Streets_ND"));
    EXPECT_EQ(description.supportedDirectionsLanguages().size(), 17);
    // Checks position and spelling together: the region is in capitals, the form that other
    // spellings are brought to when a language is chosen.
    EXPECT_EQ(description.supportedDirectionsLanguages().at(12), QStringLiteral("pt-BR"));
    EXPECT_EQ(description.supportedDirectionsStyles(),
        (QStringList { QStringLiteral("NA Plenar"), QStringLiteral("NA Campus"), QStringLiteral("NA Navigation") }));
    // Cost and restriction parameters are gathered into one map under "attribute/parameter", such
    // as "Slow/Restriction Usage", so that equal parameter names of different attributes do not
    // overwrite each other.
    QMap<QString, QString> values;
    for (const CostAttribute& cost : description.costAttributes())
        for (const AttributeParameter& parameter : cost.parameters())
            values.insert(cost.name() + QLatin1Char('/') + parameter.name(), parameter.defaultValue());
    for (const RestrictionAttribute& restriction : description.restrictionAttributes()) {
        for (const AttributeParameter& parameter : restriction.parameters())
            values.insert(restriction.name() + QLatin1Char('/') + parameter.name(), parameter.defaultValue());
        EXPECT_EQ(restriction.restrictionUsageName(), QStringLiteral("Restriction Usage")) << restriction.name().toStdString();
    }
    // Defaults are given as texts, whatever number they stand for, so the comparisons are with
    // "2", "0.5" and "-1".
    EXPECT_EQ(values.value(QStringLiteral("Slow/Restriction Usage")), QStringLiteral("2"));
    EXPECT_EQ(values.value(QStringLiteral("Oneway/Restriction Usage")), QStringLiteral("0.5"));
    EXPECT_EQ(values.value(QStringLiteral("Blocked/Restriction Usage")), QStringLiteral("-1"));
}

TEST(LocalRouteTaskTest, ParametersMissingOrOfAnotherClassAreReported)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    QSignalSpy errors(&task, &RouteTask::solveRouteError);
    EXPECT_EQ(task.solveSynchronously(nullptr), nullptr);
    // Valid parameters of the wrong class: they must be refused with an error and not cast to the
    // local class.
    OnlineRouteTaskParameters online;
    EXPECT_EQ(task.solveSynchronously(&online), nullptr);
    task.solve(nullptr);
    // Three calls, three errors. The last call runs in the background, so the event loop is run
    // until its error is there.
    while (errors.count() < 3)
        ASSERT_TRUE(errors.wait(60000));
    ASSERT_EQ(errors.count(), 3);
    EXPECT_EQ(errors.at(0).at(0).value<ServiceError>().message(),
        QStringLiteral("No routing parameters provided for the solve task."));
    EXPECT_EQ(errors.at(0).at(0).value<ServiceError>().code(), -1);
    // Parameters of another class give the general message, while null ones are named as missing,
    // both synchronously at index 0 and in the background at index 2.
    EXPECT_EQ(errors.at(1).at(0).value<ServiceError>().message(), QStringLiteral("An unknown error occurred."));
    EXPECT_EQ(errors.at(2).at(0).value<ServiceError>().message(),
        QStringLiteral("No routing parameters provided for the solve task."));
}

TEST(LocalRouteTaskTest, CodeMappingsBetweenTheParametersAndTheSolver)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    const auto parameters = defaults(task);
    // These are the settings the parameters work on, not a copy: the setters below show up in
    // them, and values written to them directly are read back by the getters.
    const auto settings = local_impl(parameters.get())->route_settings();
    ASSERT_TRUE(settings);
    // U-turns: public value, solver code written (-1 unchanged), read back.
    const struct
    {
        UTurnRestriction set;
        int code;
        UTurnRestriction read;
    } u_turns[] = {
        { UTurnRestrictionAtDeadEndsOnly, 1, UTurnRestrictionAtDeadEndsOnly },
        { UTurnRestrictionNoBackTrack, 0, UTurnRestrictionNoBackTrack },
        { UTurnRestrictionAtDeadEndsAndIntersections, 3, UTurnRestrictionAtDeadEndsAndIntersections },
        // The solver removes no U-turn under its code 4.
        { UTurnRestrictionAllowBacktrack, 4, UTurnRestrictionAllowBacktrack },
        { UTurnRestrictionServerDefault, -1, UTurnRestrictionAllowBacktrack },
    };
    for (const auto& c : u_turns) {
        // Remembered because a code of -1 in the table means that the setter leaves the solver's
        // value alone. The rows depend on their order: ServerDefault comes after AllowBacktrack,
        // so the code stays 4 and still reads as AllowBacktrack.
        const int before = settings->u_turn_policy;
        parameters->setRestrictUTurns(c.set);
        EXPECT_EQ(settings->u_turn_policy, c.code < 0 ? before : c.code) << c.set;
        EXPECT_EQ(parameters->restrictUTurns(), c.read) << c.set;
    }
    // No public value in the table writes code 2, so it is set directly. It has no counterpart to
    // return and reads as ServerDefault.
    settings->u_turn_policy = 2;
    EXPECT_EQ(parameters->restrictUTurns(), UTurnRestrictionServerDefault);
    // Three public values write code 2, so the way back cannot tell them apart and gives
    // TrueShapeWithMeasure for each. ServerDefault does write a code here, unlike the U-turn
    // setting.
    const struct
    {
        NAOutputLine set;
        int code;
        NAOutputLine read;
    } lines[] = {
        { NAOutputLineNoLine, 0, NAOutputLineNoLine },
        { NAOutputLineStraight, 1, NAOutputLineStraight },
        { NAOutputLineTrueShape, 2, NAOutputLineTrueShapeWithMeasure },
        { NAOutputLineTrueShapeWithMeasure, 2, NAOutputLineTrueShapeWithMeasure },
        { NAOutputLineServerDefault, 2, NAOutputLineTrueShapeWithMeasure },
    };
    for (const auto& c : lines) {
        parameters->setOutputLines(c.set);
        EXPECT_EQ(settings->output_lines, c.code) << c.set;
        EXPECT_EQ(parameters->outputLines(), c.read) << c.set;
    }
    // The table has no read column: a unit with a code reads back as itself. Nautical miles and
    // ServerDefault have no code and leave the previous one, which is 1 for miles when their rows
    // are reached.
    const struct
    {
        DirectionsLengthUnit set;
        int code;
    } units[] = {
        { DirectionsLengthUnitFeet, 0 },
        { DirectionsLengthUnitKilometers, 3 },
        { DirectionsLengthUnitMeters, 2 },
        { DirectionsLengthUnitMiles, 1 },
        { DirectionsLengthUnitNauticalMiles, -1 },
        { DirectionsLengthUnitServerDefault, -1 },
    };
    for (const auto& c : units) {
        const int before = settings->directions_length_units;
        parameters->setDirectionsLengthUnit(c.set);
        EXPECT_EQ(settings->directions_length_units, c.code < 0 ? before : c.code) << c.set;
        // Skipped for the units without a code, since the getter then still returns the unit set
        // before them.
        if (c.code >= 0) {
            EXPECT_EQ(parameters->directionsLengthUnit(), c.set);
        }
    }
    // A code outside the four known ones must read as ServerDefault rather than be cast to some
    // unit.
    settings->directions_length_units = 9;
    EXPECT_EQ(parameters->directionsLengthUnit(), DirectionsLengthUnitServerDefault);

    // The same impedance twice: nothing to locate again.
    parameters->setImpedanceAttributeName(QStringLiteral("Meters"));
    EXPECT_TRUE(settings->relocate_stops);
    parameters->setImpedanceAttributeName(QStringLiteral("Meters"));
    EXPECT_FALSE(settings->relocate_stops);
    parameters->setDirectionsTimeAttributeName(QStringLiteral("Minutes"));
    // An empty name does not clear the attribute; the earlier Minutes stays in effect.
    parameters->setDirectionsTimeAttributeName(QString());
    EXPECT_EQ(parameters->directionsTimeAttributeName(), QStringLiteral("Minutes"));
    parameters->setRestrictionAttributeNames({ QStringLiteral("Oneway") });
    EXPECT_EQ(parameters->restrictionAttributeNames(), QStringList { QStringLiteral("Oneway") });
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC);
    parameters->setStartTime(start);
    // Milliseconds since the epoch go into the settings unchanged. The fallback 0 makes an unset
    // time fail the comparison instead of reading an empty optional.
    EXPECT_EQ(settings->start_time.value_or(0), 1767225600000);
    EXPECT_EQ(parameters->startTime(), start);
    // An invalid time removes the start time altogether, so the solver sees no time rather than a
    // zero one.
    parameters->setStartTime(QDateTime());
    EXPECT_FALSE(settings->start_time.has_value());
    parameters->setUseTimeWindows(true);
    // Switching time windows on does not take effect with these parameters, and the getter tells
    // the caller so.
    EXPECT_FALSE(parameters->useTimeWindows());
}

TEST(LocalRouteTaskTest, InputGraphicsBecomeSolverRecords)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    const auto parameters = defaults(task);
    const auto settings = local_impl(parameters.get())->route_settings();
    const local_route_grid::Grid& grid = small_grid();
    // The polygon in the middle is there to be skipped: a stop record needs a point.
    QList<Graphic*> stops {
        grid.stop_graphic({ 0, 0.5 }, { { "CurbApproach", 1 }, { "Name", "A" }, { "Attr_Attr_Time", 2.5 } }),
        new Graphic(polygon_around(0.001, 0.001, 0.0001), Symbol()),
        grid.stop_graphic({ 3, 0.25 }, { { "Attr_Minutes", "not a number" }, { "Attr_Meters", QVariantList { 1 } },
                                           { "TimeWindowStart", 1000 } }),
    };
    parameters->setStops(local_route_grid::collection(stops, parameters.get()));
    // Three graphics leave two records, so record 1 below belongs to the third graphic. Indices of
    // graphics and records no longer match after a skipped one.
    ASSERT_EQ(settings->stops.size(), 2u);
    EXPECT_EQ(settings->stops[0].name, "A");
    // The public curb approach 1 is the solver's code 2; the two numberings differ and must not be
    // mixed.
    EXPECT_EQ(settings->stops[0].curb_approach, 2);
    // The value was given as Attr_Attr_Time and is found under Time, so a repeated prefix does not
    // end up in the attribute's name.
    EXPECT_EQ(settings->stops[0].attribute_value("Time"), 2.5);
    EXPECT_EQ(settings->stops[1].name, "unnamed stop");
    EXPECT_EQ(settings->stops[1].attribute_value("Minutes"), 0.0);
    // Looked up with at(), which throws for an absent key: an unreadable value must leave an entry
    // of 0 and not drop the attribute.
    EXPECT_EQ(settings->stops[1].attribute_values.at("Meters"), 0.0);
    // The fallback -1 differs from the value given, so a missing start cannot pass as 1000. The
    // end was not given and stays unset.
    EXPECT_EQ(settings->stops[1].time_window_start.value_or(-1), 1000);
    EXPECT_FALSE(settings->stops[1].time_window_end.has_value());

    QList<Graphic*> points { new Graphic(Point(0.0005, 0.0), Symbol(), { { "BarrierType", 2 }, { "Attr_Minutes", QVariantList {} } }),
        new Graphic(Point(0.0015, 0.0), Symbol(), { { "BarrierType", 1 }, { "CurbApproach", 3 } }) };
    parameters->setPointBarriers(local_route_grid::collection(points, parameters.get()));
    ASSERT_EQ(settings->point_barriers.size(), 2u);
    // The public type 2 becomes code 1 in the record, and the public type 1 of the second barrier
    // gives code 1 as well.
    EXPECT_EQ(settings->point_barriers[0].barrier_type, 1);
    // The empty list cannot be read as a number. At a point barrier the added cost then falls back
    // to 1, whereas a stop's value falls back to 0.
    EXPECT_EQ(settings->point_barriers[0].added_cost("Minutes"), 1.0);
    EXPECT_EQ(settings->point_barriers[1].barrier_type, 1);
    // The solver refuses "no U-turn" at a barrier; the barrier stays.
    EXPECT_EQ(settings->point_barriers[1].curb_approach, 0);
    parameters->setPolylineBarriers(local_route_grid::collection(
        { new Graphic(line_across(0.0005, -0.0001, 0.0005, 0.0001), Symbol(), { { "Attr_Minutes", QVariantList {} } }) },
        parameters.get()));
    ASSERT_EQ(settings->polyline_barriers.size(), 1u);
    // The same empty list gives 0 at a polyline barrier, so the fallback depends on the kind of
    // barrier.
    EXPECT_EQ(settings->polyline_barriers[0].scaled_costs.at("Minutes"), 0.0);
    parameters->setPolygonBarriers(local_route_grid::collection(
        { new Graphic(polygon_around(0.0025, 0.0, 0.0001), Symbol(),
              { { "BarrierType", 1 }, { "Attr_Minutes", "x" }, { "Attr_Meters", QVariantList {} } }) },
        parameters.get()));
    ASSERT_EQ(settings->polygon_barriers.size(), 1u);
    EXPECT_EQ(settings->polygon_barriers[0].barrier_type, 1);
    // At a polygon barrier the two kinds of bad value part: the text "x" gives a factor of 0,
    // while the empty list gives 1, which leaves a cost as it is.
    EXPECT_EQ(settings->polygon_barriers[0].scale_factor("Minutes"), 0.0);
    EXPECT_EQ(settings->polygon_barriers[0].scale_factor("Meters"), 1.0);

    // A layer reference has no records.
    auto* layer = new NAFeaturesAsLayer(parameters.get());
    parameters->setStops(layer);
    EXPECT_EQ(parameters->stops(), nullptr);
    // The two records of the earlier collection must be gone. Left behind, they would be solved
    // although the parameters no longer report any stops.
    EXPECT_TRUE(settings->stops.empty());
    parameters->setPointBarriers(layer);
    EXPECT_EQ(parameters->pointBarriers(), nullptr);
    EXPECT_TRUE(settings->point_barriers.empty());
}

TEST(LocalRouteTaskTest, SolvedStopsAndBarriersReadBackAsGraphics)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    const auto parameters = defaults(task);
    const local_route_grid::Grid& grid = small_grid();
    parameters->setStops(local_route_grid::collection(
        { grid.stop_graphic({ 0, 0.5 }, { { "CurbApproach", 1 }, { "Name", "A" } }), grid.stop_graphic({ 5, 0.5 }),
            grid.stop_graphic({ 9, 0.4 }) },
        parameters.get()));
    // Takes the ends of one edge, counted from one, to put the barrier exactly at its middle.
    const auto [a, b] = grid.located.ends(20);
    parameters->setPointBarriers(local_route_grid::collection(
        { new Graphic(Point((a.x + b.x) / 2, (a.y + b.y) / 2), Symbol(), { { "BarrierType", 2 }, { "Attr_Minutes", 3 } }) },
        parameters.get()));
    // Stops and point barriers come back only on request, each by its own flag; the polyline
    // barriers are neither set nor requested.
    parameters->setReturnStops(true);
    parameters->setReturnPointBarriers(true);
    parameters->setRestrictUTurns(UTurnRestrictionAllowBacktrack);
    const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters.get()));
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->stops());
    const QList<Graphic*> stops = result->stops()->features();
    ASSERT_EQ(stops.size(), 3);
    // The solver holds code 2 for this stop, and reading it back must give the caller's own 1
    // again.
    EXPECT_EQ(stops.at(0)->attributeValue(QStringLiteral("CurbApproach")).toInt(), 1);
    EXPECT_EQ(stops.at(0)->attributeValue(QStringLiteral("Name")).toString(), QStringLiteral("A"));
    EXPECT_EQ(stops.at(1)->attributeValue(QStringLiteral("Name")).toString(), QStringLiteral("unnamed stop"));
    EXPECT_TRUE(qobject_cast<StopGraphic*>(stops.at(0)));
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(stops.at(s)->attributeValue(QStringLiteral("Status")).toInt(), 1);
        EXPECT_EQ(stops.at(s)->attributeValue(QStringLiteral("Sequence")).toString(), QString::number(s + 1));
        // Texts of numbers in general format with six significant digits.
        const QString minutes = stops.at(s)->attributeValue(QStringLiteral("Attr_Minutes")).toString();
        // Formatting the parsed number again must give the same text. A text with more digits
        // fails: 12.34567 would come back as 12.3457.
        EXPECT_EQ(minutes, QString::number(minutes.toDouble(), 'g', 6));
    }
    // Minutes accumulate from the first stop, which therefore has exactly 0, written without
    // decimals.
    EXPECT_EQ(stops.at(0)->attributeValue(QStringLiteral("Attr_Minutes")).toString(), QStringLiteral("0"));
    ASSERT_TRUE(result->pointBarriers());
    const QList<Graphic*> barriers = result->pointBarriers()->features();
    ASSERT_EQ(barriers.size(), 1);
    // The public type is returned, not the code that the record holds.
    EXPECT_EQ(barriers.at(0)->attributeValue(QStringLiteral("BarrierType")).toInt(), 2);
    EXPECT_EQ(barriers.at(0)->attributeValue(QStringLiteral("Status")).toString(), QStringLiteral("0"));
    EXPECT_EQ(barriers.at(0)->attributeValue(QStringLiteral("Attr_Minutes")).toString(), QStringLiteral("3"));
    EXPECT_EQ(result->polylineBarriers(), nullptr);
    const Route route = result->routes().at(0);
    EXPECT_GT(route.totalCost(QStringLiteral("Minutes")), 0);
    // The route's graphic names its totals with the prefix Total_ before the cost attribute.
    EXPECT_TRUE(route.route()->attributes().contains(QStringLiteral("Total_Minutes")));

    // A polygon among the stops has no record: the pairing fails and no
    // solved stop is given.
    parameters->setStops(local_route_grid::collection(
        { grid.stop_graphic({ 0, 0.5 }), new Graphic(polygon_around(0.001, 0.001, 0.0001), Symbol()),
            grid.stop_graphic({ 5, 0.5 }) },
        parameters.get()));
    // Shows the mismatch that the next solve meets: two records against three graphics, which can
    // no longer be paired by index.
    ASSERT_EQ(local_impl(parameters.get())->route_settings()->stops.size(), 2u);
    const std::unique_ptr<RoutingResult> skipped(task.solveSynchronously(parameters.get()));
    // The route itself is still solved from the two valid stops; only the list of solved stops is
    // withheld.
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->stops(), nullptr);
}

// Values set on parameters made by their constructor were dropped when the
// task attached settings at solve time: they are written in then.
TEST(LocalRouteTaskTest, ValuesSetBeforeSettingsAreAttachedAreKept)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    const local_route_grid::Grid& grid = small_grid();
    // Made without a task, so there are no solver settings yet and the setters below have nowhere
    // in the solver to write to.
    LocalRouteTaskParameters parameters;
    parameters.setStops(local_route_grid::collection(
        { grid.stop_graphic({ 0, 0.5 }, { { "Name", "first" } }), grid.stop_graphic({ 7, 0.5 }) }, &parameters));
    parameters.setImpedanceAttributeName(QStringLiteral("Minutes"));
    parameters.setRestrictionAttributeNames({ QStringLiteral("Oneway") });
    parameters.setRestrictUTurns(UTurnRestrictionAllowBacktrack);
    parameters.setReturnStops(true);
    parameters.setReturnDirections(true);
    // Detached, the settings' values read as their defaults.
    EXPECT_TRUE(parameters.impedanceAttributeName().isEmpty());
    EXPECT_TRUE(parameters.restrictionAttributeNames().isEmpty());
    // The unset U-turn value reads as NoBackTrack, although AllowBacktrack was given above. A
    // getter before the first solve therefore does not show what was set.
    EXPECT_EQ(parameters.restrictUTurns(), UTurnRestrictionNoBackTrack);
    EXPECT_FALSE(parameters.returnDirections());
    const std::unique_ptr<RoutingResult> result(task.solveSynchronously(&parameters));
    ASSERT_TRUE(result);
    // Fetched after the solve because the solve is what attaches the settings; the checks below
    // show that the earlier values were written into them.
    const auto settings = local_impl(&parameters)->route_settings();
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->stops.size(), 2u);
    EXPECT_EQ(settings->stops[0].name, "first");
    EXPECT_EQ(parameters.impedanceAttributeName(), QStringLiteral("Minutes"));
    EXPECT_EQ(parameters.restrictionAttributeNames(), QStringList { QStringLiteral("Oneway") });
    EXPECT_EQ(parameters.restrictUTurns(), UTurnRestrictionAllowBacktrack);
    ASSERT_TRUE(result->stops());
    EXPECT_EQ(result->stops()->features().size(), 2);
    // The request for directions was among the values set early, so directions in the route prove
    // that it reached the solver.
    EXPECT_FALSE(result->routes().at(0).routingDirections().isEmpty());
}

Na::Directions_item item(std::int32_t maneuver, double length, double time, std::vector<Na::Directions_string> strings)
{
    Na::Directions_item made;
    made.maneuver_type = maneuver;
    made.length = length;
    made.time = time;
    made.strings = std::move(strings);
    return made;
}

TEST(LocalRouteTaskTest, ResultsBuiltFromALocalSolve)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    const auto parameters = defaults(task);
    // Three cost names are requested, but the solved route below has totals for A and C only, to
    // show how a requested total that the solver did not give is treated.
    parameters->setAccumulateAttributeNames({ QStringLiteral("A"), QStringLiteral("B") });
    parameters->setImpedanceAttributeName(QStringLiteral("C"));
    const Na::Route_settings& settings = *local_impl(parameters.get())->route_settings();

    // Solved routes are filled in by hand from here on, so that the conversion to results can be
    // checked with exact values and without a solve.
    Na::Solved_route empty;
    empty.totals = { { "A", 4.0 }, { "C", 9.0 } };
    empty.total_wait_time = 1.5;
    empty.total_violation_time = 2.0;
    empty.start_time = 1000;
    Routing_result_impl without_directions(empty, parameters.get(), settings);
    ASSERT_EQ(without_directions.routes().size(), 1);
    Route route = without_directions.routes().at(0);
    EXPECT_TRUE(route.routingDirections().isEmpty());
    EXPECT_EQ(route.totalDriveMinutes(), 0.0);
    EXPECT_EQ(route.totalKilometers(), 0.0);
    EXPECT_EQ(route.totalMiles(), 0.0);
    // Without directions the driving part is 0, leaving the wait of 1.5 and the violation of 2.0
    // to make 3.5.
    EXPECT_EQ(route.totalMinutes(), 3.5);
    const QVariantMap attributes = route.route()->attributes();
    // B has no solved total and so gets no attribute, rather than one of 0. The keys come from a
    // QMap and are therefore sorted.
    EXPECT_EQ(attributes.keys(), (QStringList { QStringLiteral("StartTime"), QStringLiteral("Total_A"),
                                     QStringLiteral("Total_C") }));
    EXPECT_EQ(attributes.value(QStringLiteral("Total_A")).toDouble(), 4.0);
    EXPECT_EQ(attributes.value(QStringLiteral("Total_C")).toDouble(), 9.0);
    EXPECT_EQ(attributes.value(QStringLiteral("StartTime")).toLongLong(), 1000);

    Na::Solved_route odd;
    // Values on both sides of the accepted ranges: maneuver 31 is kept and 32 becomes 0; string
    // type 17 is kept, while 18 and -1 become 0. The second item has no strings at all and must
    // give an empty text.
    odd.directions = { item(31, 1.0, 2.0, { { "go", 17 }, { "x", 18 } }), item(32, 0.5, 0.25, {}),
        item(0, 0.25, 0.25, { { "y", -1 } }) };
    // Message codes 33 and 34 are at the upper end of the known ones, and -1 is outside them; it
    // is reported as 34 below.
    odd.messages = { { 33, { 1, 2 } }, { 34, {} }, { -1, { 0 } } };
    odd.end_time = 5000;
    Routing_result_impl built(odd, parameters.get(), settings);
    route = built.routes().at(0);
    const QList<RoutingDirection> directions = route.routingDirections();
    ASSERT_EQ(directions.size(), 3);
    EXPECT_EQ(int(directions.at(0).maneuver()), 31);
    EXPECT_EQ(int(directions.at(1).maneuver()), 0);
    EXPECT_EQ(directions.at(0).text(), QStringLiteral("go"));
    EXPECT_TRUE(directions.at(1).text().isEmpty());
    ASSERT_EQ(directions.at(0).directionsStrings().size(), 2);
    EXPECT_EQ(int(directions.at(0).directionsStrings().at(0).type()), 17);
    EXPECT_EQ(int(directions.at(0).directionsStrings().at(1).type()), 0);
    EXPECT_EQ(int(directions.at(2).directionsStrings().at(0).type()), 0);
    EXPECT_EQ(route.totalKilometers(), 1.75);
    EXPECT_EQ(route.totalDriveMinutes(), 2.5);
    EXPECT_EQ(route.route()->attributeValue(QStringLiteral("EndTime")).toLongLong(), 5000);
    EXPECT_FALSE(route.route()->attributes().contains(QStringLiteral("StartTime")));
    // The conditions are QObject children of the result, one for each message of the solve and in
    // the same order, which the list of codes relies on.
    const QList<SolveCondition*> conditions = built.findChildren<SolveCondition*>();
    ASSERT_EQ(conditions.size(), 3);
    QList<int> codes;
    QStringList expected_messages;
    for (SolveCondition* condition : conditions) {
        codes.append(condition->solveCode());
        // The expected texts are taken from the conditions with the same parameters, so the test
        // checks that the result passes them on in order without repeating their wording.
        expected_messages += condition->messagesForCondition(parameters.get());
    }
    EXPECT_EQ(codes, (QList<int> { 33, 34, 34 }));
    QStringList messages;
    for (const NAMessage& message : built.messages()) {
        EXPECT_EQ(message.type(), 50);
        messages.append(message.description());
    }
    EXPECT_EQ(messages, expected_messages);
    // Keeps the comparison above from passing with two empty lists.
    EXPECT_FALSE(messages.isEmpty());

    // Without parameters no route is built, even though the solve holds directions.
    Routing_result_impl none(odd, nullptr, settings);
    EXPECT_TRUE(none.routes().isEmpty());
}

TEST(LocalRouteTaskTest, DirectionsLanguageAndStyleChoice)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    Local_route_task_impl* impl = task_impl(task);
    const local_route_grid::Grid& grid = small_grid();
    const auto parameters = defaults(task);
    parameters->setStops(local_route_grid::collection(
        { grid.stop_graphic({ 0, 0.5 }), grid.stop_graphic({ 7, 0.5 }) }, parameters.get()));
    parameters->setRestrictUTurns(UTurnRestrictionAllowBacktrack);
    parameters->setReturnDirections(true);
    // The rows build on one another, since one task solves them all. The column documents is the
    // running total of documents read, not the number for a row: "zz" falls to the English
    // document already in effect, so the total stays 2.
    const struct
    {
        const char* style;
        const char* language;
        const char* style_in_effect;
        const char* language_in_effect;
        int documents;
    } cases[] = {
        { "NA Plenar", "PT-br", "NA Plenar", "pt-BR", 1 },
        { "NA Plenar", "pt-BR", "NA Plenar", "pt-BR", 1 },
        { "NA Plenar", "en-GB", "NA Plenar", "en", 2 },
        { "NA Plenar", "zz", "NA Plenar", "en", 2 },
        { "na campus", "de", "na campus", "de", 3 },
        { "NA Other", "fr", "na campus", "de", 3 },
        { "NA Navigation", "fr", "NA Navigation", "fr", 4 },
        { "NA Navigation", "fr", "NA Navigation", "fr", 4 },
    };
    // Languages match without regard to case and are reported in the network's spelling, and en-GB
    // falls back to en. An unknown style drops the whole choice: "NA Other" with fr keeps the
    // previous "na campus" with de. A known style is reported as the caller spelled it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.language);
        parameters->setDirectionsStyleName(QLatin1String(c.style));
        parameters->setDirectionsLanguage(QLatin1String(c.language));
        const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters.get()));
        ASSERT_TRUE(result);
        EXPECT_EQ(impl->directions_style_in_effect(), QLatin1String(c.style_in_effect));
        EXPECT_EQ(impl->directions_language_in_effect(), QLatin1String(c.language_in_effect));
        // A choice equal to the one in effect must not read its document again, as the second and
        // the last row show.
        EXPECT_EQ(impl->directions_documents_read(), c.documents);
    }
}

// A solve the solver refuses keeps the message callers match on and tells
// why in the details: the unlocated stop by its name, synchronously and in
// the background alike.
TEST(LocalRouteTaskTest, AFailedSolveNamesItsReasonInTheDetails)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto parameters = defaults(task);
    // The stop at NaN has no place on the network, while the other one is valid, so the failure
    // can be traced to a single name.
    parameters->setStops(local_route_grid::collection(
        { new StopGraphic(Point(nan, nan), { { QStringLiteral("Name"), QStringLiteral("Nowhere") } }, nullptr),
            small_grid().stop_graphic({ 0, 0.5 }) },
        parameters.get()));
    QSignalSpy errors(&task, &RouteTask::solveRouteError);
    EXPECT_EQ(task.solveSynchronously(parameters.get()), nullptr);
    // The same parameters serve both solves and stay in scope until both errors have arrived.
    task.solve(parameters.get());
    while (errors.count() < 2)
        ASSERT_TRUE(errors.wait(60000));
    for (const QList<QVariant>& signal : errors) {
        const ServiceError error = signal.at(0).value<ServiceError>();
        // The code and the message stay general, so the details are the only part that tells this
        // failure from others.
        EXPECT_EQ(error.code(), -1);
        EXPECT_EQ(error.message(), QStringLiteral("An unknown error occurred."));
        EXPECT_EQ(error.details(), QStringLiteral("Nowhere was not located")) << error.details().toStdString();
    }
}

// Stops and barriers are the caller's: what the solver refuses ends as an
// error or unlocated stops, in bounded time.
TEST(LocalRouteTaskTest, BadInputEndsInBoundedTime)
{
    LocalRouteTask task(small_grid().path(), small_grid().network(), false);
    const local_route_grid::Grid& grid = small_grid();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Solves once with new parameters, so that no input carries over from an earlier run, and
    // returns whether there was a result. Only the time and the form of a failure are checked
    // here; callers check the outcome where it is known.
    const auto run = [&](const QList<Graphic*>& stops, const QList<Graphic*>& polygons) {
        const auto parameters = defaults(task);
        parameters->setStops(local_route_grid::collection(stops, parameters.get()));
        parameters->setPolygonBarriers(local_route_grid::collection(polygons, parameters.get()));
        parameters->setReturnStops(true);
        QSignalSpy errors(&task, &RouteTask::solveRouteError);
        QElapsedTimer timer;
        timer.start();
        const std::unique_ptr<RoutingResult> result(task.solveSynchronously(parameters.get()));
        // Measured in milliseconds after the solve has returned, so a slow solve fails the test
        // but is not interrupted.
        EXPECT_LT(timer.elapsed(), 120000);
        if (!result) {
            // No waiting is needed: a synchronous solve must have sent its error, exactly once,
            // before it returns.
            EXPECT_EQ(errors.count(), 1);
            EXPECT_EQ(errors.at(0).at(0).value<ServiceError>().message(), QStringLiteral("An unknown error occurred."));
        }
        return result != nullptr;
    };
    EXPECT_FALSE(run({ new StopGraphic(Point(nan, nan), nullptr), grid.stop_graphic({ 0, 0.5 }) }, {}));
    // An empty point has no coordinates at all, a different case from the NaN coordinates before
    // it.
    EXPECT_FALSE(run({ new StopGraphic(Point(), nullptr), grid.stop_graphic({ 0, 0.5 }) }, {}));
    // Stops beyond the reference's domain or at infinity are unlocated at once.
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Point& far : { Point(1e300, 0), Point(0, -1e300), Point(infinity, 0), Point(-infinity, -infinity) })
        EXPECT_FALSE(run({ new StopGraphic(far, nullptr), grid.stop_graphic({ 0, 0.5 }) }, {}));
    QList<Graphic*> many;
    std::mt19937 random(2341);
    for (int i = 0; i < 10000; ++i)
        many.append(grid.stop_graphic(grid.random_stops(random, 1).front()));
    // The outcome is left open for this many stops; what counts is that the solve ends in time,
    // with a result or with the one expected error.
    run(many, {});
    // A barrier of 100000 vertices tests the time spent on a heavy outline, with just two stops so
    // that the route itself costs little.
    run({ grid.stop_graphic({ 0, 0.5 }), grid.stop_graphic({ 7, 0.5 }) },
        { new Graphic(polygon_around(0.002, 0.002, 0.0015, 100000), Symbol()) });
}

} // namespace
