import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The web map's internal suggestions task against the geocoding stand-in:
// what it sends to suggest and find, what it keeps of their answers, and
// its running flags.
TestCase {
    id: testCase
    name: "SuggestionsTask"

    property string standIn: windowTestTools.environment("TF_PORTAL_URL")
    readonly property string service: standIn + "/terrix/server/rest/services/Streets/GeocodeServer"
    property var task

    function post(path, body) {
        var request = new XMLHttpRequest()
        request.open("POST", standIn + path, false)
        request.send(JSON.stringify(body))
        compare(request.status, 200, request.responseText)
    }

    function recorded(kind) {
        var request = new XMLHttpRequest()
        request.open("GET", standIn + "/_server/requests", false)
        request.send()
        return JSON.parse(request.responseText).filter(function(r) {
            return String(r.path).indexOf("/GeocodeServer/" + kind) >= 0
        })
    }

    function initTestCase() {
        verify(standIn.length > 0, "TF_PORTAL_URL is not set: the runner runs outside the stand-in")
        post("/_server/geocodeservice", { service: { name: "Streets", spatialReference: { wkid: 3857 },
            rows: [{ address: "1 Main St, Town", x: 10, y: 20, fields: {} },
                   { address: "2 Main St, Town", x: 11, y: 21, fields: {} },
                   { address: "Mainz Cafe", x: 30, y: 40, fields: {} },
                   { address: "Oak Road", x: 50, y: 60, fields: {} }],
            collections: { "Main cafes": [0, 2] } } })
    }

    function init() {
        var request = new XMLHttpRequest()
        request.open("DELETE", standIn + "/_server/requests", false)
        request.send()
        var component = Qt.createComponent("qrc:/imports/Terrix/Velkit/Runtime/WebMap/SuggestionsTask.qml")
        compare(component.status, Component.Ready, component.errorString())
        task = component.createObject(testCase, { url: service })
    }

    function cleanup() {
        task.destroy()
    }

    function test_suggestSendsItsValuesEncodedAndKeepsTheSuggestions() {
        task.suggest("main & more", { x: 1.5, y: -2 }, 500)
        verify(task.suggestRunning)
        tryCompare(task, "suggestRunning", false, 10000)
        var sent = recorded("suggest")
        compare(sent.length, 1)
        compare(sent[0].query, "text=main%20%26%20more&location=1.5%2C-2&distance=500&f=json")

        task.suggest("main", { x: 1, y: 2 }, 100)
        tryCompare(task, "suggestRunning", false, 10000)
        compare(task.suggestions.map(function(s) { return s.text }),
                ["Main cafes", "1 Main St, Town", "2 Main St, Town", "Mainz Cafe"])
        verify(task.suggestions[0].isCollection)
    }

    function test_aFailedSuggestEmptiesTheSuggestions_data() {
        return [{ tag: "status 500", mode: "status500" }, { tag: "HTML", mode: "html" },
                { tag: "cut short", mode: "truncated" }]
    }

    function test_aFailedSuggestEmptiesTheSuggestions(data) {
        task.suggest("main", { x: 1, y: 2 }, 100)
        tryCompare(task, "suggestRunning", false, 10000)
        verify(task.suggestions.length > 0)
        post("/_server/geocodeservice", { switch: { kind: "suggest", mode: data.mode } })
        task.suggest("main", { x: 1, y: 2 }, 100)
        tryCompare(task, "suggestRunning", false, 10000)
        compare(task.suggestions.length, 0)
    }

    function test_aCancelledSuggestIsNoLongerRunning() {
        post("/_server/geocodeservice", { switch: { kind: "suggest", mode: "slow", delay: 1 } })
        task.suggest("main", { x: 1, y: 2 }, 100)
        verify(task.suggestRunning)
        task.suggestCancel()
        verify(!task.suggestRunning)
        wait(1500)
        compare(task.suggestions.length, 0, "the answer of a cancelled suggest is dropped")
    }

    function test_findSuggestionFindsByTheMagicKey() {
        task.suggest("main", { x: 1, y: 2 }, 100)
        tryCompare(task, "suggestRunning", false, 10000)
        compare(task.findSuggestion(task.suggestions.length), false)
        compare(task.findSuggestion(-1), false)
        compare(recorded("find").length, 0)

        task.outputSpatialReference = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; SpatialReference { wkid: 3857 }", task)
        verify(task.findSuggestion(0))
        verify(task.findRunning)
        tryCompare(task, "findRunning", false, 10000)
        compare(recorded("find")[0].query, "text=Main%20cafes&magicKey=collection-Main%20cafes&f=json&outSR=3857")
        compare(task.locations.map(function(l) { return l.name }), ["1 Main St, Town", "Mainz Cafe"])
        compare(task.locationsSpatialReference.wkid, 3857)
    }

    function test_aFailedFindKeepsTheLocations() {
        task.find("Oak", "row-3")
        tryCompare(task, "findRunning", false, 10000)
        compare(task.locations.length, 1)
        post("/_server/geocodeservice", { switch: { kind: "find", mode: "status500" } })
        task.find("Oak", "row-0")
        tryCompare(task, "findRunning", false, 10000)
        compare(task.locations.map(function(l) { return l.name }), ["Oak Road"])
    }
}
