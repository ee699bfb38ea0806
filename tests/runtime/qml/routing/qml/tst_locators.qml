import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The locators as a script meets them through the module: the abstract type
// refused, a new locator's state, and the four operations called with script
// values on a local locator without a file, each ending Errored through its
// own status signal.
TestCase {
    id: testCase
    name: "QmlLocators"

    Component { id: localComponent; LocalLocator {} }
    Component { id: parametersComponent; LocatorFindParameters {} }
    Component { id: spyComponent; SignalSpy {} }
    SpatialReference { id: wgs84; wkid: 4326 }
    Point { id: point; x: 5; y: 52 }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_locatorIsNotCreatable() {
        var message = ""
        try {
            Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; Locator {}", testCase)
        } catch (e) {
            message = e.qmlErrors[0].message
        }
        verify(message.indexOf("The Terrix type Locator is not creatable") >= 0, message)
    }

    function test_aNewLocatorHoldsNothing() {
        var locator = createTemporaryObject(localComponent, testCase)
        compare(locator.findStatus, Enums.FindStatusReady)
        compare(locator.geocodeStatus, Enums.GeocodeStatusReady)
        compare(locator.reverseGeocodeStatus, Enums.ReverseGeocodeStatusReady)
        compare(locator.batchGeocodeStatus, Enums.BatchGeocodeStatusReady)
        compare(locator.findResults.length, 0)
        compare(locator.geocodeResults.length, 0)
        compare(locator.reverseGeocodeResult, null)
        compare(locator.batchGeocodeResult, null)
        compare(locator.findError.code, -1)
        compare(locator.settings.memoryLimit, 200)
        compare(locator.settings.excludeRedundantRelations, true)
    }

    function test_operationsWithoutAFileEndErrored() {
        var locator = createTemporaryObject(localComponent, testCase, { path: "/nonexistent/Town.loc" })
        var parameters = createTemporaryObject(parametersComponent, testCase, { text: "12 Main St" })
        compare(parameters.maxLocations, 10)
        verify(isNaN(parameters.distance))

        var finds = spyOn(locator, "findStatusChanged")
        locator.find(parameters)
        compare(locator.findStatus, Enums.FindStatusInProgress)
        finds.wait(5000)
        tryCompare(locator, "findStatus", Enums.FindStatusErrored)
        verify(locator.findError.message.length > 0)

        var geocodes = spyOn(locator, "geocodeStatusChanged")
        locator.geocode({ "Address": "Main St", "House": 12 }, ["*"], wgs84)
        tryCompare(locator, "geocodeStatus", Enums.GeocodeStatusErrored)
        compare(geocodes.count, 2)

        var batches = spyOn(locator, "batchGeocodeStatusChanged")
        locator.batchGeocode([{ "SingleLine": "12 Main St" }, 7, { "House": 12.5 }], wgs84)
        compare(locator.batchGeocodeStatus, Enums.BatchGeocodeStatusReady)
        tryCompare(locator, "batchGeocodeStatus", Enums.BatchGeocodeStatusErrored)
        compare(batches.count, 1)

        var reverses = spyOn(locator, "reverseGeocodeStatusChanged")
        locator.reverseGeocode(point, 100, wgs84)
        compare(locator.reverseGeocodeStatus, Enums.ReverseGeocodeStatusReady)
        tryCompare(locator, "reverseGeocodeStatus", Enums.ReverseGeocodeStatusErrored)
        compare(reverses.count, 1)
        compare(locator.findStatus, Enums.FindStatusErrored)
    }
}
