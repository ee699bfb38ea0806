// Every task of the API made without URL, path or anything else, first in
// its process (one CTest case each), before any map or spatial reference:
// each operation ends with the task's error signal or its neutral answer in
// bounded time, and deleting the task afterwards returns. Nothing may end the
// process (the sanitizer build runs these too).

#include "WaitUntil.h"

#include "data/GeodatabaseSyncTask.h"
#include "features/FeatureSet.h"
#include "features/GenerateGeodatabaseParameters.h"
#include "features/GeodatabaseSyncStatusInfo.h"
#include "features/Query.h"
#include "features/QueryRelatedRecordsParameters.h"
#include "features/SyncGeodatabaseParameters.h"
#include "geometry/Point.h"
#include "query/QueryTask.h"
#include "query/ServiceInfoTask.h"
#include "routing/ClosestFacilityTask.h"
#include "routing/ClosestFacilityTaskParameters.h"
#include "routing/LocalRouteTask.h"
#include "routing/LocalRouteTaskParameters.h"
#include "routing/OnlineRouteTask.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/RoutingResult.h"
#include "routing/ServiceAreaTask.h"
#include "routing/ServiceAreaTaskParameters.h"
#include "tasks/FindParameters.h"
#include "tasks/FindTask.h"
#include "tasks/IdentifyParameters.h"
#include "tasks/IdentifyTask.h"
#include "tasks/LocalLocator.h"
#include "tasks/LocatorFindParameters.h"
#include "tasks/ServiceLocator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace VexaRuntimeQt;

namespace first_state_tasks_test {

// Starts the operations of tasks that were given nothing to work with and checks that they end and
// that the task can be deleted soon after. Each case pairs a name with a function that makes a
// task, calls it and returns it as a QObject; the test then runs the event loop for a while and
// times the deletion. Operations can still be running when that function returns, so parameters
// passed by pointer and folders in use are static.
struct Task_case
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    // Makes the task and starts every operation it has; the calls that answer
    // at once answer here.
    std::function<std::unique_ptr<QObject>()> start;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside Task_case; without it
// a failure would print the raw bytes of the struct.
void PrintTo(const Task_case& task_case, std::ostream* out)
{
    *out << task_case.name;
}

std::unique_ptr<QObject> query_task()
{
    auto task = std::make_unique<QueryTask>();
    // The blocking call has no way to wait for a signal, so it answers with null at once.
    EXPECT_EQ(task->execute(Query()), nullptr);
    task->executeAsync(Query());
    task->executeRelationshipQuery(QueryRelatedRecordsParameters());
    return task;
}

std::unique_ptr<QObject> service_info_task()
{
    auto task = std::make_unique<ServiceInfoTask>();
    task->fetchFeatureServiceInfo();
    task->fetchMapServiceInfo();
    return task;
}

std::unique_ptr<QObject> identify_task()
{
    auto task = std::make_unique<IdentifyTask>();
    task->executeAsync(IdentifyParameters());
    return task;
}

std::unique_ptr<QObject> find_task()
{
    auto task = std::make_unique<FindTask>();
    task->executeAsync(FindParameters());
    return task;
}

// Runs the blocking calls first and then their signalling counterparts, for whichever locator it
// gets. The caller owns what the blocking ones return, hence the deletes, which do nothing for an
// empty list or a null pointer.
void every_locator_call(Locator& locator)
{
    locator.locatorServiceInfo();
    qDeleteAll(locator.geocodeAndWait(QVariantMap { { "Address", "1 Main" } }, {}, SpatialReference()));
    delete locator.batchGeocodeAndWait({ QVariantMap { { "Address", "1 Main" } } }, SpatialReference());
    LocatorFindParameters find;
    find.setText(QStringLiteral("1 Main"));
    qDeleteAll(locator.findAndWait(find));
    delete locator.reverseGeocodeAndWait(Point(1, 2), 10, SpatialReference());
    locator.geocode(QVariantMap { { "Address", "1 Main" } }, {}, SpatialReference());
    locator.batchGeocode({}, SpatialReference());
    locator.find(find);
    // An empty point and a negative distance add bad input to the missing service.
    locator.reverseGeocode(Point(), -1, SpatialReference());
}

std::unique_ptr<QObject> service_locator()
{
    auto locator = std::make_unique<ServiceLocator>();
    every_locator_call(*locator);
    return locator;
}

std::unique_ptr<QObject> local_locator()
{
    auto locator = std::make_unique<LocalLocator>();
    every_locator_call(*locator);
    return locator;
}

std::unique_ptr<QObject> local_locator_of_an_empty_folder()
{
    // Static, because the folder is removed with this object and the locator is still working when
    // the function returns. The file named below is not created, so the folder exists but the
    // locator's file doesn't.
    static QTemporaryDir folder;
    auto locator = std::make_unique<LocalLocator>(QDir(folder.path()).filePath(QStringLiteral("none.loc")));
    every_locator_call(*locator);
    return locator;
}

// Serves both facility tasks, which share these method names; each instantiation has its own
// static parameters.
template <typename Task, typename Parameters>
std::unique_ptr<QObject> facility_task()
{
    auto task = std::make_unique<Task>();
    task->defaultParameters();
    task->solve(nullptr);
    // The second solve returns before its work is done, so a local object would be gone while the
    // task could still read it.
    static Parameters parameters;
    task->solve(&parameters);
    return task;
}

// Null and empty parameters are tried both ways, blocking and signalling. The parameters come by
// reference and must outlive the call, because the last solve is still open when it returns.
void every_route_call(RouteTask& task, RouteTaskParameters& parameters)
{
    task.defaultParameters();
    task.networkDescription();
    // A blocking solve hands its result to the caller; deleting null is allowed, so failure needs
    // no branch.
    delete task.solveSynchronously(nullptr);
    delete task.solveSynchronously(&parameters);
    task.solve(nullptr);
    task.solve(&parameters);
}

std::unique_ptr<QObject> online_route_task()
{
    auto task = std::make_unique<OnlineRouteTask>();
    static OnlineRouteTaskParameters parameters;
    every_route_call(*task, parameters);
    return task;
}

std::unique_ptr<QObject> local_route_task()
{
    auto task = std::make_unique<LocalRouteTask>();
    static LocalRouteTaskParameters parameters;
    every_route_call(*task, parameters);
    return task;
}

std::unique_ptr<QObject> local_route_task_of_no_database()
{
    auto task = std::make_unique<LocalRouteTask>(QStringLiteral("/nonexistent/none.geodatabase"),
        QStringLiteral("Streets_ND"), true);
    // The constructor reports a missing database through isValid alone, and the calls below must
    // cope with a task in that state.
    EXPECT_FALSE(task->isValid());
    static LocalRouteTaskParameters parameters;
    every_route_call(*task, parameters);
    return task;
}

std::unique_ptr<QObject> geodatabase_sync_task()
{
    static QTemporaryDir folder;
    auto task = std::make_unique<GeodatabaseSyncTask>();
    // First with a usable target path, then with an empty one, so that the missing URL and the
    // missing path are both met.
    task->generateGeodatabase(GenerateGeodatabaseParameters(), QDir(folder.path()).filePath("a.geodatabase"), false);
    task->generateGeodatabase(GenerateGeodatabaseParameters(), QString(), true);
    task->cancelJob(GeodatabaseSyncStatusInfo());
    // The null geodatabase here and in the next two calls must be answered without being
    // dereferenced.
    task->syncGeodatabase(SyncGeodatabaseParameters(), nullptr);
    task->registerGeodatabase(nullptr);
    task->unregisterGeodatabase(nullptr);
    return task;
}

// Adds nothing to its base; it gives the suite its name and parameter type.
class FirstStateTasks : public ::testing::TestWithParam<Task_case>
{ };

TEST_P(FirstStateTasks, EveryOperationEndsAndTheTaskGoes)
{
    // The operations start here, on the test's thread, so a blocking call that didn't return would
    // hang at this point.
    std::unique_ptr<QObject> task = GetParam().start();
    ASSERT_TRUE(task);
    // Background operations end with an error signal (or nothing, where the
    // Part gives an empty answer); the event loop runs them and their queued
    // signals.
    test_support::wait_until([] { return false; }, 500);
    QElapsedTimer clock;
    clock.start();
    // Work still running has to be ended or waited for by the destructor, and that is the time
    // measured.
    task.reset();
    // Events left over from the task are delivered now, when a signal aimed at the deleted object
    // would do harm.
    QCoreApplication::processEvents();
    EXPECT_LT(clock.elapsed(), 10000);
}

// The function at the end turns a case's name into the test's name, instead of a running number,
// so adding a case in the middle doesn't rename the others.
INSTANTIATE_TEST_SUITE_P(Api, FirstStateTasks,
    ::testing::Values(Task_case { "QueryTask", query_task }, Task_case { "ServiceInfoTask", service_info_task },
        Task_case { "IdentifyTask", identify_task }, Task_case { "FindTask", find_task },
        Task_case { "ServiceLocator", service_locator }, Task_case { "LocalLocator", local_locator },
        Task_case { "LocalLocatorOfAnEmptyFolder", local_locator_of_an_empty_folder },
        Task_case { "ClosestFacilityTask", facility_task<ClosestFacilityTask, ClosestFacilityTaskParameters> },
        Task_case { "ServiceAreaTask", facility_task<ServiceAreaTask, ServiceAreaTaskParameters> },
        Task_case { "OnlineRouteTask", online_route_task }, Task_case { "LocalRouteTask", local_route_task },
        Task_case { "LocalRouteTaskOfNoDatabase", local_route_task_of_no_database },
        Task_case { "GeodatabaseSyncTask", geodatabase_sync_task }),
    [](const ::testing::TestParamInfo<Task_case>& info) { return std::string(info.param.name); });

} // namespace first_state_tasks_test
