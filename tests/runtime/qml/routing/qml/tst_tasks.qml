import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The route, closest-facility and service-area tasks as scripts meet them,
// without a service: a new task's solve state, distinct objects per read,
// refused parameters, what writes leave alone, and the result types made in
// QML.
TestCase {
    id: testCase
    name: "QmlRoutingTasks"

    Component { id: localComponent; LocalRouteTask {} }
    Component { id: onlineComponent; OnlineRouteTask {} }
    Component { id: closestComponent; ClosestFacilityTask {} }
    Component { id: areaComponent; ServiceAreaTask {} }
    Component { id: localParametersComponent; LocalRouteTaskParameters {} }
    Component { id: resultComponent; RoutingResult {} }
    Component { id: messageComponent; NAMessage {} }
    Component { id: directionComponent; RoutingDirection {} }
    Component { id: stringComponent; DirectionsString {} }
    Component { id: conditionComponent; SolveCondition {} }
    Component { id: spyComponent; SignalSpy {} }

    function initTestCase() {
        TerrixRuntime.loggingEnabled = true
    }

    function cleanupTestCase() {
        TerrixRuntime.loggingEnabled = false
    }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    // The abstract bases refuse creation with their reason; scripts make
    // only the concrete types.
    function test_abstractTypesAreNotCreatable_data() {
        return [ { tag: "RouteTask" }, { tag: "NAResult" }, { tag: "NAFeatures" }, { tag: "NATaskParameters" },
                 { tag: "RouteTaskParameters" } ]
    }

    function test_abstractTypesAreNotCreatable(data) {
        var message = ""
        try {
            Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; " + data.tag + " {}", testCase)
        } catch (e) {
            message = e.qmlErrors[0].message
        }
        compare(message, "The Terrix type " + data.tag + " is not creatable")
    }

    function test_newTasks_data() {
        return [ { tag: "local", component: localComponent }, { tag: "online", component: onlineComponent },
                 { tag: "closest facility", component: closestComponent }, { tag: "service area", component: areaComponent } ]
    }

    function test_newTasks(data) {
        var task = createTemporaryObject(data.component, testCase)
        compare(task.solveStatus, Enums.SolveStatusReady)
        compare(task.solveResult, null)
        compare(task.solveError.code, -1)
        compare(task.solveError.message, "")
        verify(task.solveError !== task.solveError, "a new error object per read")
        verify(task.defaultParameters !== task.defaultParameters, "a new parameters object per read")
        if (task.networkDescription !== undefined)
            verify(task.networkDescription !== task.networkDescription, "a new description per read")
    }

    // The online tasks read their service's description for
    // defaultParameters and networkDescription; a read that fails answers no
    // solve and leaves the solve state as it was.
    function test_failedDescriptionReadsLeaveTheSolveAlone_data() {
        return [ { tag: "online, no url", component: onlineComponent, url: "" },
                 { tag: "online, refused", component: onlineComponent, url: "http://127.0.0.1:9/route" },
                 { tag: "closest facility", component: closestComponent, url: "http://127.0.0.1:9/cf" },
                 { tag: "service area", component: areaComponent, url: "http://127.0.0.1:9/sa" } ]
    }

    function test_failedDescriptionReadsLeaveTheSolveAlone(data) {
        var task = createTemporaryObject(data.component, testCase)
        if (data.url !== "")
            task.url = data.url
        var spy = spyOn(task, "solveStatusChanged")
        verify(task.defaultParameters !== null)
        if (task.networkDescription !== undefined)
            compare(task.networkDescription.costAttributes.length, 0)
        compare(spy.count, 0)
        compare(task.solveStatus, Enums.SolveStatusReady)
        compare(task.solveError.code, -1)
        compare(task.solveResult, null)
    }

    function test_nullParametersEndErrored_data() {
        return test_newTasks_data()
    }

    function test_nullParametersEndErrored(data) {
        var task = createTemporaryObject(data.component, testCase)
        var spy = spyOn(task, "solveStatusChanged")
        task.solve(null)
        compare(task.solveStatus, Enums.SolveStatusErrored)
        compare(task.solveError.message, "Invalid parameters")
        verify(spy.count >= 1)
    }

    function test_localTaskWithPendingParameters() {
        var task = createTemporaryObject(localComponent, testCase)
        var parameters = createTemporaryObject(localParametersComponent, testCase, { returnDirections: true })
        var taskSpy = spyOn(parameters, "taskChanged")
        parameters.task = task
        parameters.task = task
        compare(taskSpy.count, 2, "the same task again emits again")
        verify(parameters.task === task)
        compare(parameters.returnDirections, true, "no network: still pending")
        task.solve(parameters)
        compare(task.solveStatus, Enums.SolveStatusErrored)
        compare(task.solveError.message, "Invalid parameters")
        compare(task.networkDescription.restrictionUsageParameterValues.length, 7)
    }

    function test_writesThatChangeNothing() {
        var local = createTemporaryObject(localComponent, testCase)
        var databaseSpy = spyOn(local, "databaseChanged")
        var networkSpy = spyOn(local, "networkChanged")
        local.network = ""
        compare(networkSpy.count, 0)
        local.network = "Streets_ND"
        compare(networkSpy.count, 1)
        compare(local.network, "Streets_ND")
        local.network = "Streets_ND"
        compare(networkSpy.count, 1)
        compare(databaseSpy.count, 0)
        compare(local.solveStatus, Enums.SolveStatusReady, "writes leave the status")

        var online = createTemporaryObject(onlineComponent, testCase)
        var urlSpy = spyOn(online, "urlChanged")
        var credentialsSpy = spyOn(online, "credentialsChanged")
        online.url = "http://127.0.0.1:9/route"
        online.url = "http://127.0.0.1:9/route"
        compare(urlSpy.count, 2, "every url write rebuilds")
        compare(online.url, "http://127.0.0.1:9/route")
        online.credentials = null
        compare(credentialsSpy.count, 0, "null credentials are ignored")
        compare(online.solveStatus, Enums.SolveStatusReady)
    }

    // Default parameters read before a url write read the defaults after it
    // (the task freed the object they showed), never freed memory.
    function test_defaultParametersOutliveTheirTask() {
        var online = createTemporaryObject(onlineComponent, testCase)
        var parameters = online.defaultParameters
        compare(parameters.returnRoutes, true)
        online.url = "http://127.0.0.1:9/route"
        wait(0)
        compare(typeof parameters.returnRoutes, "boolean")
        parameters.returnDirections = true
        compare(parameters.returnDirections, true)
    }

    // The same on the other tasks: the write that replaces the public task
    // frees the parameters a wrapper read before showed.
    function test_defaultParametersOfEveryTaskOutliveIt_data() {
        return [ { tag: "local", component: localComponent, write: function(t) { t.database = "/nonexistent/city.geodatabase" } },
                 { tag: "closest facility", component: closestComponent, write: function(t) { t.url = "http://127.0.0.1:9/cf" } },
                 { tag: "service area", component: areaComponent, write: function(t) { t.url = "http://127.0.0.1:9/sa" } } ]
    }

    function test_defaultParametersOfEveryTaskOutliveIt(data) {
        var task = createTemporaryObject(data.component, testCase)
        var parameters = task.defaultParameters
        compare(typeof parameters.useHierarchy, "boolean")
        data.write(task)
        wait(0)
        compare(typeof parameters.useHierarchy, "boolean")
        compare(typeof parameters.restrictUTurns, "number")
        compare(parameters.attributeParameterValues.length, 0)
        parameters.returnZ = true
        compare(typeof parameters.returnZ, "boolean")
    }

    function test_resultTypesFromQml() {
        var result = createTemporaryObject(resultComponent, testCase)
        compare(result.routes.length, 0)
        compare(result.messages.length, 0)
        compare(result.stops, null)
        compare(result.barriers, null)
        ignoreWarning(new RegExp(".*Conversion to JSON is not supported for.*RoutingResult.*"))
        compare(Object.keys(result.json).length, 0)
        result.json = { messages: [{ type: 3, description: "from JSON" }] }
        compare(result.messages.length, 1)
        compare(result.messages[0].description, "from JSON")

        var message = createTemporaryObject(messageComponent, testCase)
        compare(message.toText(), "NAMessage [type=" + message.type + ", description=]")
        message.json = { type: 7, description: "seven" }
        compare(message.toText(), "NAMessage [type=7, description=seven]")

        var direction = createTemporaryObject(directionComponent, testCase)
        direction.json = { attributes: { maneuverType: "vexaDMTUTurn", text: "Turn around", ETA: -1 } }
        compare(direction.maneuver, Enums.RoutingManeuverUTurn)
        compare(direction.maneuverString, "vexaDMTUTurn")
        compare(direction.text, "Turn around")
        compare(direction.eta, "-1")
        ignoreWarning(new RegExp(".*Conversion to JSON is not supported for.*RoutingDirection.*"))
        compare(Object.keys(direction.json).length, 0)

        compare(createTemporaryObject(stringComponent, testCase).typeString, "vexaDSTGeneral")
        var condition = createTemporaryObject(conditionComponent, testCase)
        compare(condition.messagesForCondition(null), [])
    }
}
