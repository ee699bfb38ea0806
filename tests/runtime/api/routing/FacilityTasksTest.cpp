// The closest-facility and service-area tasks against the routing stand-in,
// networkx the oracle of which facilities and junctions they find.

#include "Routing_stand_in.h"

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "geometry/GeometryEngine.h"
#include "routing/ClosestFacilityResult.h"
#include "routing/ClosestFacilityTask.h"
#include "routing/ClosestFacilityTaskParameters.h"
#include "routing/Closest_facility_task_impl.h"
#include "routing/ServiceAreaResult.h"
#include "routing/ServiceAreaTask.h"
#include "routing/ServiceAreaTaskParameters.h"
#include "routing/Service_area_task_impl.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>

#include <map>
#include <random>
#include <set>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

using namespace routing_stand_in;

using FacilityTasksTest = Routing_stand_in_test;

template <typename Result>
std::unique_ptr<Result> take(QSignalSpy& spy, int i)
{
    return std::unique_ptr<Result>(spy.at(i).at(0).value<Result*>());
}

} // namespace

// The same two tasks are used throughout, so the error counts add up: the closest-facility spy
// goes from one to two, the service-area spy from one to three.
TEST_F(FacilityTasksTest, MissingParametersAndServiceErrors)
{
    ClosestFacilityTask closest(url("ClosestFacility"), nullptr);
    ServiceAreaTask area(url("ServiceArea"));
    QSignalSpy closest_errors(&closest, &ClosestFacilityTask::closestFacilityTaskError);
    QSignalSpy closest_done(&closest, &ClosestFacilityTask::closestFacilityTaskComplete);
    QSignalSpy area_errors(&area, &ServiceAreaTask::serviceAreaTaskError);
    QSignalSpy area_done(&area, &ServiceAreaTask::serviceAreaTaskComplete);
    // Missing parameters are reported through the error signal too, so the spies have to be
    // connected before the call.
    closest.solve(nullptr);
    area.solve(nullptr);
    ASSERT_TRUE(wait_until([&] { return closest_errors.size() == 1 && area_errors.size() == 1; }));
    EXPECT_EQ(closest_errors.at(0).at(0).value<ServiceError>().message(), "No parameters provided for closest facility task.");
    EXPECT_EQ(area_errors.at(0).at(0).value<ServiceError>().message(), "No parameters provided for service area task.");
    // Qt must know the pointer type by its full name, or a queued signal could not carry it as an
    // argument.
    EXPECT_NE(QMetaType::type("VexaRuntimeQt::ClosestFacilityResult*"), int(QMetaType::UnknownType));

    // A service error is an error of either task, never a completion.
    control(QJsonObject { { "switch", QJsonObject { { "mode", "error" } } } });
    // The description request meets the switched reply: the caller gets null and the spy a second
    // error, with the code the service sent.
    EXPECT_EQ(closest.defaultParameters(), nullptr);
    ASSERT_EQ(closest_errors.size(), 2);
    EXPECT_EQ(closest_errors.at(1).at(0).value<ServiceError>().code(), 400);
    // The switch lasted for one request, so this read succeeds and supplies the parameters for the
    // two solves below.
    ServiceAreaTaskParameters* defaults = area.defaultParameters();
    ASSERT_NE(defaults, nullptr);
    // A reply that is a web page instead of JSON has no service code, and the error carries -1.
    control(QJsonObject { { "switch", QJsonObject { { "mode", "html" } } } });
    area.solve(defaults);
    ASSERT_TRUE(wait_until([&] { return area_errors.size() == 2; }));
    EXPECT_EQ(area_errors.at(1).at(0).value<ServiceError>().code(), -1);
    control(QJsonObject { { "switch", QJsonObject { { "mode", "error" } } } });
    area.solve(defaults);
    ASSERT_TRUE(wait_until([&] { return area_errors.size() == 3; }));
    EXPECT_EQ(area_errors.at(2).at(0).value<ServiceError>().details(), "a b");
    // Five failures in total must not have produced a completion on either task.
    EXPECT_TRUE(area_done.isEmpty());
    EXPECT_TRUE(closest_done.isEmpty());
}

// A task destroyed during its solves returns after their workers ended.
TEST_F(FacilityTasksTest, ConcurrentSolvesAndDestructionDuringASolve)
{
    // Declared first so that it is destroyed last, after the parameters that refer to the features
    // made for it.
    QObject owner;
    // A plain pointer, since the moment of deletion is what the test is about.
    auto* task = new ClosestFacilityTask(url("ClosestFacility"), nullptr);
    // The guarded pointer turns null when the implementation is destroyed, so the check after the
    // delete doesn't touch freed memory.
    QPointer<Closest_facility_task_impl> impl = task->get_impl();
    std::vector<std::unique_ptr<ClosestFacilityTaskParameters>> all;
    // No event loop runs between the solves and the delete, so the task goes while its four solves
    // have not yet been reported.
    for (int i = 0; i < 4; ++i) {
        auto parameters = std::make_unique<ClosestFacilityTaskParameters>();
        parameters->setFacilities(stops_at({ 0, 50, 100 }, &owner));
        parameters->setIncidents(stops_at({ 7 + i }, &owner));
        parameters->setDefaultTargetFacilityCount(3);
        parameters->setImpedanceAttributeName("Minutes");
        parameters->setRestrictionAttributeNames({ "Oneway" });
        task->solve(parameters.get());
        // solve receives a bare pointer, so the parameters are kept until after the task is gone.
        // Moving the unique_ptr leaves the object at its address.
        all.push_back(std::move(parameters));
    }
    delete task; // waits for the four workers
    EXPECT_TRUE(impl.isNull());
}

// A task deleted while its request drips (a byte now and then, never idle
// long enough to time out) ends the request rather than waiting for the
// server.
TEST_F(FacilityTasksTest, DeletionDuringADrippingReplyReturnsPromptly)
{
    QObject owner;
    ClosestFacilityTaskParameters parameters;
    parameters.setFacilities(stops_at({ 0 }, &owner));
    parameters.setIncidents(stops_at({ 7 }, &owner));
    const QString dripping = server->httpUrl("/drip/NAServer/ClosestFacility").toString();
    for (int i = 0; i < 3; ++i) {
        // Requests of the round before are forgotten, otherwise the wait below would end before
        // this round's request arrived.
        server->clearRequests();
        auto task = std::make_unique<ClosestFacilityTask>(dripping, nullptr);
        task->solve(&parameters);
        // Deleting earlier could catch the task before it had sent anything, and the interrupted
        // reply would go untested.
        ASSERT_TRUE(wait_until([&] { return !server->requests().isEmpty(); }));
        QElapsedTimer clock;
        // Started right before the deletion, so the time measured is that of the destructor and
        // not of the solve.
        clock.start();
        task.reset();
        // A wide limit of ten seconds leaves room for slow machines while still catching a
        // destructor that waits for the whole reply.
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

// Solves of one task that run at once keep their own names and factors: on a
// network that also has "Hours" and "Feet", half the solves minimise hours
// and accumulate feet, the others minutes and meters, and each result's
// totals are converted with its own solve's attributes (one converted with
// the other's would read a Total_ its reply lacks and come out 0).
TEST_F(FacilityTasksTest, ConcurrentSolvesKeepTheirOwnNamesAndFactors)
{
    QJsonObject served = network;
    QJsonArray edges;
    // The new costs are the old ones in other units, so both kinds of solve describe the same
    // network: 3 minutes become 0.05 hours, and 304.8 meters become 1000 feet.
    for (const QJsonValue& value : network.value("edges").toArray()) {
        QJsonObject edge = value.toObject();
        edge.insert("Hours", edge.value("Minutes").toDouble() / 60);
        edge.insert("Feet", edge.value("Meters").toDouble() / 0.3048);
        edges.append(edge);
    }
    served.insert("edges", edges);
    served.insert("service", "Units");
    // The units are declared with the names, because a name such as "Feet" is only a label and the
    // conversion needs a unit.
    served.insert("costAttributes",
        QJsonArray { QJsonObject { { "name", "Hours" }, { "units", "vexaNAUHours" } },
            QJsonObject { { "name", "Feet" }, { "units", "vexaNAUFeet" } } });
    control(QJsonObject { { "network", served } });

    // One pairing of impedance and length attribute, with the factors that turn their totals into
    // the units of a Route.
    struct Kind
    {
        QString impedance;
        QString length;
        double minutes_per_unit;
        double miles_per_unit;
        double kilometres_per_unit;
    };
    // A mile is 1609.344 meters or 5280 feet, and a foot 0.0003048 kilometers. A Total_Hours of
    // 0.05 must therefore read as 3 minutes, and a Total_Feet of 2640 as half a mile.
    const Kind kinds[]
        = { { "Minutes", "Meters", 1.0, 1 / 1609.344, 0.001 }, { "Hours", "Feet", 60.0, 1 / 5280.0, 0.0003048 } };
    constexpr int solves = 8;
    ClosestFacilityTask task(
        server->httpUrl("/server/rest/services/Units/NAServer/ClosestFacility").toString(), nullptr);
    QSignalSpy done(&task, &ClosestFacilityTask::closestFacilityTaskComplete);
    QSignalSpy errors(&task, &ClosestFacilityTask::closestFacilityTaskError);
    QObject owner;
    std::vector<std::unique_ptr<ClosestFacilityTaskParameters>> all;
    for (int i = 0; i < solves; ++i) {
        // The kinds alternate, so solves started next to each other differ and a mix-up of their
        // names would show.
        const Kind& kind = kinds[i % 2];
        auto parameters = std::make_unique<ClosestFacilityTaskParameters>();
        parameters->setFacilities(stops_at({ 0, 50, 100 }, &owner));
        parameters->setIncidents(stops_at({ 7 + i, 30 + i }, &owner));
        parameters->setDefaultTargetFacilityCount(3);
        parameters->setImpedanceAttributeName(kind.impedance);
        parameters->setAccumulateAttributeNames({ kind.length });
        parameters->setRestrictionAttributeNames({ "Oneway" });
        all.push_back(std::move(parameters));
    }
    // Started in a loop of their own, once the parameters are built, so that the solves overlap as
    // much as possible.
    for (const auto& parameters : all)
        task.solve(parameters.get());
    // An error also ends the wait, so a failure is reported with its message instead of as a
    // timeout.
    ASSERT_TRUE(wait_until([&] { return done.size() == solves || !errors.isEmpty(); }));
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.at(0).at(0).value<ServiceError>().message());

    int of_kind[2] = { 0, 0 };
    // Completions may arrive in another order than the solves were started, so r says nothing
    // about the kind.
    for (int r = 0; r < done.size(); ++r) {
        const std::unique_ptr<ClosestFacilityResult> result = take<ClosestFacilityResult>(done, r);
        ASSERT_FALSE(result->routes().isEmpty()) << r;
        // The reply itself tells the kind: Total_Hours is there when hours were the impedance,
        // which gives index 1, and otherwise the solve was one of minutes.
        const int k = result->routes().at(0).route()->attributeValue("Total_Hours").isValid() ? 1 : 0;
        const Kind& kind = kinds[k];
        ++of_kind[k];
        for (const Route& route : result->routes()) {
            const Graphic* graphic = route.route();
            ASSERT_NE(graphic, nullptr);
            const QVariant time = graphic->attributeValue("Total_" + kind.impedance);
            const QVariant length = graphic->attributeValue("Total_" + kind.length);
            ASSERT_TRUE(time.isValid() && length.isValid()) << r;
            // The other kind's total must be missing, otherwise a conversion with the wrong names
            // could still find a value.
            EXPECT_FALSE(graphic->attributeValue("Total_" + kinds[1 - k].impedance).isValid()) << r;
            // A total of zero would agree with any factor, so the comparisons below mean something
            // only for a positive time.
            EXPECT_GT(time.toDouble(), 0) << r;
            EXPECT_TRUE(nearly_equal(route.totalMinutes(), time.toDouble() * kind.minutes_per_unit))
                << r << ": " << route.totalMinutes() << " " << time.toDouble();
            EXPECT_TRUE(nearly_equal(route.totalMiles(), length.toDouble() * kind.miles_per_unit)) << r;
            EXPECT_TRUE(nearly_equal(route.totalKilometers(), length.toDouble() * kind.kilometres_per_unit)) << r;
        }
    }
    // Eight solves in alternation make four of each kind; a result of the wrong kind would shift
    // both counts.
    EXPECT_EQ(of_kind[0], solves / 2);
    EXPECT_EQ(of_kind[1], solves / 2);
    // What each solve wrote back is its own.
    for (int i = 0; i < solves; ++i) {
        // The parameters are still in starting order, so i % 2 gives the kind here, unlike for the
        // results.
        EXPECT_EQ(all[std::size_t(i)]->impedanceAttributeName(), kinds[i % 2].impedance) << i;
        EXPECT_EQ(all[std::size_t(i)]->accumulateAttributeNames(), QStringList { kinds[i % 2].length }) << i;
    }
}

// A second task made while the first lives (the result type registered
// already) relays its own implementation alone: each solve, and each
// emission of an implementation, gives exactly one completion, on its own
// task, however the solves of the two interleave.
TEST_F(FacilityTasksTest, SecondTaskGivesOneCompletionPerSolve)
{
    ClosestFacilityTask first(url("ClosestFacility"), nullptr);
    // Looked up by name before the second task exists; making that task must leave the number
    // unchanged, and it has to match the one Qt assigns to the C++ type.
    const int result_type = QMetaType::type("VexaRuntimeQt::ClosestFacilityResult*");
    ClosestFacilityTask second(url("ClosestFacility"), nullptr);
    EXPECT_EQ(QMetaType::type("VexaRuntimeQt::ClosestFacilityResult*"), result_type);
    EXPECT_EQ(result_type, qMetaTypeId<ClosestFacilityResult*>());
    QSignalSpy first_done(&first, &ClosestFacilityTask::closestFacilityTaskComplete);
    QSignalSpy second_done(&second, &ClosestFacilityTask::closestFacilityTaskComplete);
    QSignalSpy first_errors(&first, &ClosestFacilityTask::closestFacilityTaskError);
    QSignalSpy second_errors(&second, &ClosestFacilityTask::closestFacilityTaskError);
    QObject owner;
    // One parameter object a solve, each kept until the solves ended.
    std::vector<std::unique_ptr<ClosestFacilityTaskParameters>> all;
    // Starts a solve and returns without waiting. The object stays at the same address when its
    // unique_ptr moves into the vector, so the pointer given to the task remains good.
    const auto solve = [&](ClosestFacilityTask& task) {
        auto parameters = std::make_unique<ClosestFacilityTaskParameters>();
        parameters->setFacilities(stops_at({ 0, 50 }, &owner));
        parameters->setIncidents(stops_at({ 9 }, &owner));
        parameters->setDefaultTargetFacilityCount(2);
        parameters->setRestrictionAttributeNames({ "Oneway" });
        task.solve(parameters.get());
        all.push_back(std::move(parameters));
    };
    // One solve for the first task against two for the second: with equal numbers, completions
    // relayed to the wrong task could still add up correctly.
    for (int round = 0; round < 3; ++round) {
        solve(first);
        solve(second);
        solve(second);
    }
    // The comparison is "at least", because surplus completions could carry the sum past nine
    // between two checks.
    ASSERT_TRUE(wait_until([&] { return first_done.size() + second_done.size() >= 9; }));
    // Late duplicates would arrive with the next events.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Three rounds give three completions here and six on the second task. A relay of both
    // implementations would give nine on each.
    EXPECT_EQ(first_done.size(), 3);
    EXPECT_EQ(second_done.size(), 6);
    EXPECT_TRUE(first_errors.isEmpty());
    EXPECT_TRUE(second_errors.isEmpty());
    // The results stay alive until the end, so an address can't be reused and equal pointers in
    // the set would mean the same result delivered twice.
    std::vector<std::unique_ptr<ClosestFacilityResult>> results;
    std::set<ClosestFacilityResult*> distinct;
    for (QSignalSpy* spy : { &first_done, &second_done }) {
        for (int i = 0; i < spy->size(); ++i) {
            results.push_back(take<ClosestFacilityResult>(*spy, i));
            EXPECT_FALSE(results.back()->routes().isEmpty());
            distinct.insert(results.back().get());
        }
    }
    EXPECT_EQ(distinct.size(), std::size_t(9)); // each result handed out once

    // This result has a parent that deletes it, so it must not go through take.
    auto* emitted = new ClosestFacilityResult(&owner);
    // Emitting on the implementation takes the network out of the picture. The count is checked
    // without running the event loop, so the relay has to deliver directly.
    emit second.get_impl()->closest_facility_task_complete(emitted);
    ASSERT_EQ(second_done.size(), 7);
    // Index 6 is the seventh completion, following the six from the solves.
    EXPECT_EQ(second_done.at(6).at(0).value<ClosestFacilityResult*>(), emitted);
    EXPECT_EQ(first_done.size(), 3);
}

// Both tasks ask their service for its description once however often
// their defaults are read, and hand out one parameters object: no request
// and no child per read. A closest-facility solve asks for the accumulation
// that gives its lengths ("Meters") in the request alone: the defaults it
// solved with stay as the caller left them.
TEST_F(FacilityTasksTest, DefaultsAreReadOnceAndSolvesLeaveThemAlone)
{
    ClosestFacilityTask closest(url("ClosestFacility"), nullptr);
    ServiceAreaTask area(url("ServiceArea"));
    const auto description_calls = [] { return control({}).value("calls").toObject().value("description").toInt(); };
    // The test compares differences, so requests counted before it started don't matter.
    const int calls_before = description_calls();
    ClosestFacilityTaskParameters* closest_defaults = closest.defaultParameters();
    ServiceAreaTaskParameters* area_defaults = area.defaultParameters();
    ASSERT_NE(closest_defaults, nullptr);
    ASSERT_NE(area_defaults, nullptr);
    // Counted after the first read, which may create the parameters object; the fifty reads that
    // follow must add nothing.
    const int closest_children = closest.get_impl()->children().size();
    const int area_children = area.get_impl()->children().size();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(closest.defaultParameters(), closest_defaults);
        EXPECT_EQ(area.defaultParameters(), area_defaults);
    }
    EXPECT_EQ(closest.get_impl()->children().size(), closest_children);
    EXPECT_EQ(area.get_impl()->children().size(), area_children);
    // Two requests, one for each task, despite fifty-one reads of each.
    EXPECT_EQ(description_calls() - calls_before, 2);

    QObject owner;
    closest_defaults->setFacilities(stops_at({ 0, 50 }, &owner));
    closest_defaults->setIncidents(stops_at({ 9 }, &owner));
    closest_defaults->setDefaultTargetFacilityCount(2);
    // Emptied on purpose, so that "Meters" in the request can only have been added by the task.
    closest_defaults->setAccumulateAttributeNames({});
    // A full copy taken just before the solve, to catch a change in a property the test doesn't
    // name.
    const QVariantMap before = closest_defaults->json();
    const QString impedance = closest_defaults->impedanceAttributeName();
    QSignalSpy done(&closest, &ClosestFacilityTask::closestFacilityTaskComplete);
    QSignalSpy errors(&closest, &ClosestFacilityTask::closestFacilityTaskError);
    // The task solves with the very object it hands out as defaults, so anything written back
    // would show up in the next read.
    closest.solve(closest_defaults);
    ASSERT_TRUE(wait_until([&] { return !done.isEmpty() || !errors.isEmpty(); }));
    ASSERT_EQ(done.size(), 1);
    const std::unique_ptr<ClosestFacilityResult> result = take<ClosestFacilityResult>(done, 0);
    EXPECT_FALSE(result->routes().isEmpty());
    const QJsonObject sent = control({}).value("parameters").toObject();
    EXPECT_TRUE(sent.value("accumulateAttributeNames").toArray().contains("Meters"));
    EXPECT_TRUE(closest_defaults->accumulateAttributeNames().isEmpty());
    EXPECT_EQ(closest_defaults->impedanceAttributeName(), impedance);
    EXPECT_EQ(closest_defaults->json(), before);
    EXPECT_EQ(description_calls() - calls_before, 2); // the solve's helper read the kept description
}

// A failed description is not kept: the next read asks again.
TEST_F(FacilityTasksTest, FailedDescriptionsAreAskedForAgain)
{
    ClosestFacilityTask closest(url("ClosestFacility"), nullptr);
    ServiceAreaTask area(url("ServiceArea"));
    control(QJsonObject { { "switch", QJsonObject { { "mode", "error" } } } });
    // The single switched reply is used up here, so the very next call reaches a working service
    // and gives an object.
    EXPECT_EQ(closest.defaultParameters(), nullptr);
    ClosestFacilityTaskParameters* closest_defaults = closest.defaultParameters();
    ASSERT_NE(closest_defaults, nullptr);
    EXPECT_EQ(closest_defaults->impedanceAttributeName(), "Minutes");
    control(QJsonObject { { "switch", QJsonObject { { "mode", "html" } } } });
    // Unlike the closest-facility task above, this one hands out an object even after a failure,
    // with its impedance still empty.
    ServiceAreaTaskParameters* area_defaults = area.defaultParameters();
    ASSERT_NE(area_defaults, nullptr);
    EXPECT_TRUE(area_defaults->impedanceAttributeName().isEmpty());
    // This call does two things: it asks the service again and fills the object already handed
    // out. The impedance checked next is therefore read through the old pointer.
    EXPECT_EQ(area.defaultParameters(), area_defaults);
    EXPECT_EQ(area_defaults->impedanceAttributeName(), "Minutes");
}

// Solves twenty random problems one after another and compares the facilities found for each
// incident, in order of rank, with those networkx gives for the same network, cutoff and count.
TEST_F(FacilityTasksTest, ClosestFacilitiesInNetworkxOrder)
{
    ClosestFacilityTask task(url("ClosestFacility"), nullptr);
    QSignalSpy done(&task, &ClosestFacilityTask::closestFacilityTaskComplete);
    QSignalSpy errors(&task, &ClosestFacilityTask::closestFacilityTaskError);
    // A fixed seed makes a failing problem number point to the same problem on the next run.
    std::mt19937 random(232);
    // Gives a number from 0 to n - 1, which fits a junction index directly.
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    QJsonArray problems;
    for (int i = 0; i < 20; ++i) {
        QJsonArray facilities;
        QJsonArray incidents;
        // Two to five facilities and, below, one to three incidents. A junction may be drawn
        // twice.
        for (int f = 2 + pick(4); f > 0; --f)
            facilities.append(pick(junction_count()));
        for (int n = 1 + pick(3); n > 0; --n)
            incidents.append(pick(junction_count()));
        // Cutoffs run from 2 to 9 and counts from 1 to 3. The braces evaluate them from left to
        // right, so the order of the random draws is fixed.
        problems.append(QJsonObject { { "facilities", facilities }, { "incidents", incidents },
            { "cutoff", 2.0 + pick(8) }, { "count", 1 + pick(3) } });
    }
    const QJsonArray expected = oracle_answers("closest", network, problems);
    ASSERT_EQ(expected.size(), problems.size());
    // If neither side found a facility, the comparisons would hold without testing anything, so
    // the oracle's total is checked first.
    int facilities_found = 0;
    for (const QJsonValue& answer : expected)
        for (const QJsonValue& incident : answer.toArray())
            facilities_found += incident.toArray().size();
    EXPECT_GT(facilities_found, 10); // the problems find something
    for (int i = 0; i < problems.size(); ++i) {
        // A fresh owner for each problem, so its features go when the problem is done.
        QObject owner;
        const QJsonObject problem = problems.at(i).toObject();
        ClosestFacilityTaskParameters parameters;
        parameters.setFacilities(stops_at(junction_ids(problem.value("facilities").toArray()), &owner));
        parameters.setIncidents(stops_at(junction_ids(problem.value("incidents").toArray()), &owner));
        parameters.setDefaultCutoff(problem.value("cutoff").toDouble());
        parameters.setDefaultTargetFacilityCount(problem.value("count").toInt());
        parameters.setRestrictionAttributeNames({ "Oneway" });
        // With one-way edges the two directions can cost different amounts, so the direction has
        // to be the one the expected answers assume.
        parameters.setTravelDirection(NATravelDirectionToFacility);
        // Problems run one at a time, so the completion at this index belongs to the current one.
        const int before = done.size();
        task.solve(&parameters);
        ASSERT_TRUE(wait_until([&] { return done.size() > before || !errors.isEmpty(); })) << i;
        ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.at(0).at(0).value<ServiceError>().message());
        const std::unique_ptr<ClosestFacilityResult> result = take<ClosestFacilityResult>(done, before);
        // A parent would delete the result as well, in conflict with the ownership take has
        // assumed.
        EXPECT_EQ(result->parent(), nullptr);
        std::map<int, std::vector<std::pair<int, int>>> found; // incident -> (rank, facility)
        for (const Route& route : result->routes()) {
            const Graphic* graphic = route.route();
            ASSERT_NE(graphic, nullptr);
            // The service counts from 1 and the problems from 0: IncidentID 2 with FacilityRank 1
            // and FacilityID 4 is stored under incident 1 as the pair (1, 3).
            found[graphic->attributeValue("IncidentID").toInt() - 1].emplace_back(
                graphic->attributeValue("FacilityRank").toInt(), graphic->attributeValue("FacilityID").toInt() - 1);
            // Minutes came through the attribute preparation's accumulations.
            EXPECT_TRUE(graphic->attributeValue("Total_Meters").isValid());
        }
        const QJsonArray answer = expected.at(i).toArray();
        for (int incident = 0; incident < answer.size(); ++incident) {
            // For an incident without routes the lookup gives an empty list, which is right when
            // networkx found nothing within the cutoff either.
            std::vector<std::pair<int, int>> ranked = found[incident];
            // Routes may come in another order; pairs sort by their first part, the rank.
            std::sort(ranked.begin(), ranked.end());
            QJsonArray facilities;
            for (const auto& [rank, facility] : ranked)
                facilities.append(facility);
            EXPECT_EQ(facilities, answer.at(incident).toArray()) << "problem " << i << " incident " << incident;
        }
    }
}

// Asks for three break areas around each of ten random facilities and checks which junctions lie
// inside each polygon against those networkx reaches within that time. The polygons' exact shape
// is left open.
TEST_F(FacilityTasksTest, ServiceAreaJunctionsWithinEachBreak)
{
    ServiceAreaTask task(url("ServiceArea"));
    QSignalSpy done(&task, &ServiceAreaTask::serviceAreaTaskComplete);
    QSignalSpy errors(&task, &ServiceAreaTask::serviceAreaTaskError);
    std::mt19937 random(233);
    QJsonArray problems;
    for (int i = 0; i < 10; ++i)
        problems.append(QJsonObject { { "facility", std::uniform_int_distribution<int>(0, junction_count() - 1)(random) },
            { "breaks", QJsonArray { 1.5, 3.0, 4.5 } } });
    const QJsonArray expected = oracle_answers("areas", network, problems);
    ASSERT_EQ(expected.size(), problems.size());
    // The breaks grow: the last reaches more junctions than the first.
    EXPECT_GT(expected.at(0).toArray().at(2).toArray().size(), expected.at(0).toArray().at(0).toArray().size());
    for (int i = 0; i < problems.size(); ++i) {
        QObject owner;
        ServiceAreaTaskParameters parameters;
        parameters.setFacilities(stops_at({ problems.at(i)["facility"].toInt() }, &owner));
        parameters.setDefaultBreaks({ 1.5, 3.0, 4.5 });
        parameters.setRestrictionAttributeNames({ "Oneway" });
        // These parameters were made by hand and not read from the service, so the impedance is
        // named explicitly.
        parameters.setImpedanceAttributeName("Minutes");
        // Travel leads away from the facility here, the opposite of the closest-facility test, and
        // one-way edges make that matter.
        parameters.setTravelDirection(NATravelDirectionFromFacility);
        const int before = done.size();
        task.solve(&parameters);
        ASSERT_TRUE(wait_until([&] { return done.size() > before || !errors.isEmpty(); })) << i;
        ASSERT_TRUE(errors.isEmpty());
        const std::unique_ptr<ServiceAreaResult> result = take<ServiceAreaResult>(done, before);
        ASSERT_NE(result->serviceAreaPolygons(), nullptr);
        const QList<Graphic*> polygons = result->serviceAreaPolygons()->features();
        // One polygon for each break; the loop below relies on their order matching that of the
        // breaks, shortest first.
        ASSERT_EQ(polygons.size(), 3);
        for (int b = 0; b < 3; ++b) {
            QJsonArray inside;
            for (int id = 0; id < junction_count(); ++id) {
                // A point on the boundary is not within a polygon, so the areas must enclose the
                // junctions they reach. Ids are tried in ascending order, since the arrays are
                // compared element by element.
                if (GeometryEngine::within(junction(id), polygons.at(b)->geometry()))
                    inside.append(id);
            }
            EXPECT_EQ(inside, expected.at(i).toArray().at(b).toArray()) << "area " << i << " break " << b;
        }
    }
}
