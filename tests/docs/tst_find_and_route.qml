import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The page's FindAndRoute.qml (taken from docs/runtime.md by
// page_examples.py) over the sample data: its addresses are found at the
// points the description's house numbers give, and its routes are as long
// as networkx's over the description's streets (the oracle the fixture
// script writes), solved on the task's own defaultParameters.
TestCase {
    id: testCase
    name: "FindAndRoute"

    property string dataFolder: Qt.resolvedUrl("data").toString().replace("file://", "")
    property var oracle: null

    Component {
        id: exampleComponent
        FindAndRoute { dataFolder: testCase.dataFolder }
    }
    Component { id: pointComponent; Point {} }

    function initTestCase() {
        var request = new XMLHttpRequest()
        request.open("GET", Qt.resolvedUrl("data/oracle.json"), false)
        request.send()
        oracle = JSON.parse(request.responseText)
    }

    function onStreet(id, fraction) {
        var s = oracle.streets.filter(function(street) { return street.id === id })[0]
        return pointComponent.createObject(testCase, {
            x: s.from[0] + fraction * (s.to[0] - s.from[0]),
            y: s.from[1] + fraction * (s.to[1] - s.from[1]),
            spatialReference: { wkid: 3857 } })
    }

    function test_findsTheAddresses() {
        var app = createTemporaryObject(exampleComponent, testCase)
        for (var i = 0; i < oracle.addresses.length; ++i) {
            var wanted = oracle.addresses[i]
            app.found = null
            app.find(wanted.address)
            tryVerify(function() { return app.found !== null }, 20000, "a candidate for " + wanted.address)
            var at = app.found.location
            var off = Math.sqrt(Math.pow(at.x - wanted.point[0], 2) + Math.pow(at.y - wanted.point[1], 2))
            verify(off <= 0.01, wanted.address + " at " + at.x + "," + at.y + ", " + off + " m from " + wanted.point)
        }
    }

    function test_routesThroughPoints() {
        var app = createTemporaryObject(exampleComponent, testCase)
        for (var r = 0; r < oracle.routes.length; ++r) {
            var route = oracle.routes[r]
            var points = route.stops.map(function(stop) { return onStreet(stop[0], stop[1]) })
            app.routeKilometers = 0
            app.route(points)
            // A failed solve says why in the log ("No route: ...").
            tryVerify(function() { return app.routeKilometers > 0 }, 30000, "route " + r + " solved")
            var metres = app.routeKilometers * 1000
            verify(Math.abs(metres - route.metres) <= 1e-6 * route.metres,
                   "route " + r + ": " + metres + " m, not " + route.metres)
        }
    }
}
