import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    name: "PropertySet"

    PropertySet {
        id: set
    }

    NetworkRequestHeaders {
        id: declaredHeaders
    }

    NetworkRequest {
        id: request
    }

    SignalSpy {
        id: changes
        target: set
        signalName: "valueChanged"
    }

    function init() {
        set.json = { name: "Ann", city: "Oslo" }
        changes.clear()
    }

    function test_replaceVariablesArguments_data() {
        return [
            { tag: "property set", target: set },
            { tag: "declared headers", target: declaredHeaders },
            { tag: "headers of a request", target: request.headers }
        ]
    }

    // Trailing arguments may be left out or passed as undefined; either way
    // they take their defaults.
    function test_replaceVariablesArguments(data) {
        var target = data.target
        target.json = { name: "Ann", city: "Oslo" }
        compare(target.replaceVariables("@name@ lives in @CITY@"), "Ann lives in Oslo")
        compare(target.replaceVariables("@name@ lives in @CITY@", undefined, undefined), "Ann lives in Oslo")
        compare(target.replaceVariables("@name@ lives in @CITY@", true), "Ann lives in @CITY@")
        compare(target.replaceVariables("@name@ lives in @CITY@", true, ""), "Ann lives in @CITY@")
        compare(target.replaceVariables("{name} in {CITY}", false, "{key}"), "Ann in Oslo")
        compare(target.replaceVariables("{name} in {CITY}", true, "{key}"), "Ann in {CITY}")
        compare(target.replaceVariables(""), "")
    }

    // Methods of a property map take every argument from QML; undefined
    // stands for a default.
    function test_methodsCalledFromQml() {
        compare(set.name, "Ann")
        compare(set.value("city", "none"), "Oslo")
        compare(set.value("missing", 5), 5)
        verify(set.containsKey("name"))
        compare(set.containsValue("Oslo"), ["city"])
    }

    function test_jsonAndClear() {
        set.json = { name: "Ann", city: "Bergen", nested: { a: [1, 2] } }
        compare(changes.count, 2)
        compare(set.json.nested.a[1], 2)
        set.clear()
        compare(changes.count, 5)
        verify(set.containsKey("city"))
        compare(set.value("city", 7), 7)
    }
}
