import QtQml 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/expressions"
import "../../../../../app/qml/XForms/model"
import "../../../../../app/qml/XForms/expressions/XFormEvaluator.js" as Evaluator
import "../ListFiles.js" as ListFiles

// The form function library as forms call it: XPath expressions translated
// and evaluated against the values of one record. The table of functions and
// their values is data (tests/data/xforms/functions, run by
// cases/FunctionCaseRunner.qml); here are the cases that look at the log, the
// clock, chance and the device.
TestCase {
    name: "XFormFunctions"

    property var values: ({})

    function lookupValue(nodeset) {
        return values[nodeset];
    }

    // The names by which the library reaches the open form.
    QtObject {
        id: xform
        property var locale: Qt.locale("en_US")
        property string version: "2024030101"
    }

    XFormDataLists {
        id: dataLists
    }

    QtObject {
        id: app
        property var stored: ({})
        property var settings: ({
            value: function (key, defaultValue) {
                return app.stored.hasOwnProperty(key) ? app.stored[key] : defaultValue;
            },
            setValue: function (key, value) {
                app.stored[key] = value;
            }
        })
        property var userInfo
    }

    Component {
        id: expressionComponent
        XFormExpression {
            getValue: lookupValue
        }
    }

    function make(source, thisNodeset) {
        var made = createTemporaryObject(expressionComponent, null, {
            expression: source, thisNodeset: thisNodeset === undefined ? "" : thisNodeset
        });
        verify(made);
        return made;
    }

    // The value of an expression; a failed evaluation gives the marker.
    property var failed: ({ failed: true })

    function evaluated(source) {
        return make(source).evaluate(failed);
    }

    function same(actual, expected, message) {
        if (typeof expected === "number" && isNaN(expected)) {
            verify(typeof actual === "number" && isNaN(actual), message + ": " + actual);
        } else if (expected instanceof Date) {
            verify(actual instanceof Date, message + ": " + actual);
            compare(actual.getTime(), expected.getTime(), message);
        } else {
            compare(typeof actual, typeof expected, message + ": " + actual);
            compare(actual, expected, message);
        }
    }

    function initTestCase() {
        dataLists.dataFolder = ListFiles.folderWith({
            "prices.csv": 'code,name,price\r\n7,Seven,70\r\n007,Double-o seven,7\r\na,"Alpha, first",1\r\na,Alpha again,2\r\n'
        });
    }

    function init() {
        values = {};
        app.stored = {};
        app.userInfo = undefined;
        TestLog.clear();
    }

    function test_logLines_data() {
        return [
            { tag: "unknown pulldata type", source: "pulldata('@place', 'a', 'b')", result: undefined,
              line: "Unknown pulldata type name: place" },
            { tag: "pulldata with three values", source: "pulldata('prices', 'name', 'code')", result: undefined,
              line: "pulldata requires 4 parameters 3" },
            { tag: "geopoint that is no point", source: "pulldata('@geopoint', 5, 'lat')", result: undefined,
              line: "geopoint is not an object: number 5" },
            { tag: "missing list", source: "pulldata('nosuch', 'name', 'code', 'a')", result: "",
              line: "Itemsets data file not found:" },
            { tag: "unknown format directive", source: "format-date('2024-03-05', '%Y%q!')", result: "2024!",
              line: "format-date: %Y%q! Unhandled escape: 'q'" },
            { tag: "percent at the end", source: "format-date('2024-03-05', '%Y%')", result: "2024",
              line: "format-date: %Y% Unhandled escape: ''" },
            { tag: "property", source: "property('simserial')", result: undefined,
              line: "systemProperty: simserial value: undefined" }
        ];
    }

    function test_logLines(data) {
        same(evaluated(data.source), data.result, data.source);
        verify(TestLog.contains(data.line), JSON.stringify(TestLog.messages));
    }

    // The evaluator lets expressions call exactly these names; each one is an
    // operation of the expression.
    function test_everyCallableNameIsAnOperation() {
        var made = make("1");
        Evaluator.callableNames.forEach(function (name) {
            verify(typeof made[name] === "function", name);
        });
    }

    function test_failuresAreLogged() {
        var made = make("clearTime('x')");
        var text = made.evaluate(undefined);
        verify(/^TypeError: clearTime: string is not a date in expression: clearTime\('x'\)$/.test(text), text);
        verify(TestLog.contains("in expression: clearTime('x') xml expression: clearTime('x')"));
    }

    function test_nowAndToday() {
        var before = Date.now();
        var now = evaluated("now()");
        verify(now instanceof Date);
        verify(now.getTime() >= before && now.getTime() <= Date.now());

        var today = evaluated("today()");
        var expected = new Date();
        expected.setHours(0, 0, 0, 0);
        compare(today.getTime(), expected.getTime());
        compare(evaluated("format-date(today(), '%H:%M:%S.%3')"), "00:00:00.000");
    }

    function test_randomAndUuid() {
        for (var i = 0; i < 20; i++) {
            var r = evaluated("random()");
            verify(r >= 0 && r < 1, r);
        }
        var first = evaluated("uuid()");
        verify(/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/.test(first), first);
        verify(evaluated("uuid()") !== first);
    }

    function test_deviceAndUserProperties() {
        var id = evaluated("property('deviceid')");
        verify(/^[0-9a-f]{32}$/.test(id), id);
        compare(evaluated("property('deviceid')"), id);
        compare(app.stored.udid, id);
        compare(evaluated("property('uri:deviceid')"), Qt.platform.os + ":" + id);

        compare(evaluated("property('username')"), undefined);
        app.userInfo = { username: "ana", email: "" };
        compare(evaluated("property('username')"), "ana");
        compare(evaluated("property('uri:username')"), "username:ana");
        compare(evaluated("property('uri:email')"), undefined);
        app.userInfo = { username: "ana", email: "ana@example.org" };
        compare(evaluated("property('uri:email')"), "mailto:ana@example.org");
        compare(evaluated("property('DeviceID')"), undefined);
        verify(TestLog.contains("systemProperty: DeviceID value: undefined"));
    }

    function test_pulldataDebugTrace() {
        values = { "/data/p": "1 2 3 4" };
        var made = make("pulldata('@geopoint', /data/p, 'lat')");
        made.debug = true;
        compare(made.evaluate(), 1);
        verify(TestLog.contains('propertyName: y = 1 geopoint: {"x":2,"y":1,"z":3,"horizontalAccuracy":4}'));
    }

    // A list read for one look-up serves the next from its cache.
    function test_pulldataReadsTheListOnce() {
        var cached = dataLists.getList("prices");
        verify(cached);
        compare(evaluated("pulldata('prices', 'price', 'code', 'a')"), "1");
        verify(dataLists.getList("prices") === cached);
    }
}
