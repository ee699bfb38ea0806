import QtQml 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../app/qml/XForms"
import "../../../../app/qml/XForms/XFormEvaluator.js" as Evaluator
import "ListFiles.js" as ListFiles

// The form function library as forms call it: XPath expressions translated
// and evaluated against the values of one record.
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

    function test_function_data() {
        var point = { type: "point", x: 151.2, y: -33.9, z: 20, horizontalAccuracy: 5, speed: 1.5, direction: 90 };
        var when = new Date(2024, 2, 5, 7, 8, 9, 12); // Tuesday 5 March 2024, local time
        var record = {
            "/data/list": ["a", "b"],
            "/data/numbers": [1, 2],
            "/data/choices": "a b",
            "/data/empty": "",
            "/data/none": [],
            "/data/n": 5,
            "/data/when": when,
            "/data/point": point,
            "/data/ten": "10",
            "/data/nine": "9"
        };
        return [
            // Choices.
            { tag: "selected: list holds the text", source: "selected(/data/list, 'b')", result: true },
            { tag: "selected: list compares strictly", source: "selected(/data/numbers, '1')", result: false },
            { tag: "selected: space-separated text", source: "selected(/data/choices, 'b')", result: true },
            { tag: "selected: text without the choice", source: "selected(/data/choices, 'a b')", result: false },
            { tag: "selected: empty text", source: "selected(/data/empty, '')", result: false },
            { tag: "selected: number equals its text", source: "selected(/data/n, '5')", result: true },
            { tag: "count-selected: empty text", source: "count-selected(/data/empty)", result: 0 },
            { tag: "count-selected: number 0", source: "count-selected(0)", result: 1 },
            { tag: "count-selected: empty list", source: "count-selected(/data/none)", result: 0 },
            { tag: "count-selected: list", source: "count-selected(/data/list)", result: 2 },
            { tag: "count-selected: space-separated text", source: "count-selected(/data/choices)", result: 2 },
            { tag: "count-selected without a value fails", source: "count-selected()", result: failed },

            // Logic and conversions.
            { tag: "if", source: "if(/data/n > 3, 'big', 'small')", result: "big" },
            { tag: "if: both branches are values", source: "if(/data/empty, 1, /data/n)", result: 5 },
            { tag: "int of a negative half truncates", source: "int(-2.5)", result: -2 },
            { tag: "int of a positive number", source: "int(2.7)", result: 2 },
            { tag: "int of a number text", source: "int('7.9')", result: 7 },
            { tag: "boolean of the text false", source: "boolean('false')", result: true },
            { tag: "boolean of the empty text", source: "boolean('')", result: false },
            { tag: "boolean of 0", source: "boolean(0)", result: false },
            { tag: "not", source: "not(/data/empty)", result: true },
            { tag: "number of the empty text", source: "number('')", result: 0 },
            { tag: "number of a number text", source: "number(/data/ten) + 1", result: 11 },
            { tag: "number of a word", source: "number('ten')", result: NaN },
            { tag: "string of a date", source: "string(/data/when)", result: "2024-03-05T07:08:09" },
            { tag: "string of a point", source: "string(/data/point)", result: "-33.9 151.2 20 5" },
            { tag: "string of a list", source: "string(/data/list)", result: '["a","b"]' },
            { tag: "string of NaN", source: "string(number('x'))", result: "" },
            { tag: "string of a truth value", source: "string(true())", result: "true" },

            // Texts.
            { tag: "string-length", source: "string-length('héllo')", result: 5 },
            { tag: "string-length of a number", source: "string-length(/data/n * 1000)", result: 4 },
            { tag: "concat", source: "concat('a', 1, true(), /data/empty)", result: "a1true" },
            { tag: "concat of a date", source: "concat(/data/when)", result: "2024-03-05T07:08:09" },
            { tag: "concat of a multiple choice", source: "concat(/data/list)", result: '["a","b"]' },
            { tag: "join", source: "join(',', '', 'a', '', 'b')", result: "a,,b" },
            { tag: "join of nothing", source: "join(',')", result: "" },
            { tag: "coalesce of empty values", source: "coalesce('', /data/none)", result: "" },
            { tag: "coalesce keeps 0", source: "coalesce('', 0)", result: 0 },
            { tag: "coalesce keeps the value", source: "coalesce(/data/empty, /data/list)", result: ["a", "b"] },
            { tag: "substr from and to", source: "substr('abcdef', 1, 3)", result: "bc" },
            { tag: "substr with end 0", source: "substr('abcdef', 1, 0)", result: "bcdef" },
            { tag: "substr to the end", source: "substr('abcdef', 4)", result: "ef" },
            { tag: "substr from the end", source: "substr('abcdef', -2)", result: "ef" },
            { tag: "regex matches anywhere", source: "regex('abc123', '[0-9]+')", result: true },
            { tag: "regex not anchored by itself", source: "regex('abc', '^b')", result: false },
            { tag: "regex of a number", source: "regex(/data/n, '^5$')", result: true },
            { tag: "regex with an invalid pattern fails", source: "regex('a', '(')", result: failed },
            // Catastrophic backtracking: the matcher gives up, which fails the
            // evaluation instead of reading as "no match".
            { tag: "regex that gives up fails", source: "regex('" + "a".repeat(30) + "!', '^(a+)+$')", result: failed },
            { tag: "not(regex) that gives up fails", source: "not(regex('" + "a".repeat(30) + "!', '^(a+)+$'))",
              result: failed },

            // Numbers.
            { tag: "round: negative half", source: "round(-2.5, 0)", result: -2 },
            { tag: "round: positive half", source: "round(2.5, 0)", result: 3 },
            { tag: "round: two digits", source: "round(3.14159, 2)", result: 3.14 },
            { tag: "round: negative digits", source: "round(1234, -2)", result: 1200 },
            { tag: "round: without digits", source: "round(2.5)", result: 3 },
            { tag: "round: binary value of the product", source: "round(1.005, 2)", result: 1 },
            { tag: "round: number text", source: "round('2.45', 1)", result: 2.5 },
            { tag: "pow", source: "pow(2, 10)", result: 1024 },
            { tag: "min of numbers and an empty value", source: "min(3, '', 2)", result: 2 },
            { tag: "min of number texts", source: "min(/data/ten, /data/nine)", result: "9" },
            { tag: "min of a number and a text", source: "min(/data/ten, 9.5)", result: 9.5 },
            { tag: "min of words", source: "min('pear', 'apple')", result: "apple" },
            { tag: "min of empty values", source: "min('', /data/none)", result: undefined },
            { tag: "max of numbers", source: "max(3, '', 2)", result: 3 },
            { tag: "max of number texts", source: "max(/data/nine, /data/ten)", result: "10" },
            { tag: "max of dates", source: "max(/data/when, date('2020-01-01'))", result: when },
            { tag: "pi", source: "pi()", result: Math.PI },
            { tag: "cos", source: "cos(0)", result: 1 },
            { tag: "sin", source: "sin(0)", result: 0 },
            { tag: "tan", source: "tan(0)", result: 0 },
            { tag: "acos", source: "acos(1)", result: 0 },
            { tag: "asin", source: "asin(1)", result: Math.PI / 2 },
            { tag: "atan", source: "atan(1)", result: Math.PI / 4 },
            { tag: "atan2", source: "atan2(1, 1)", result: Math.PI / 4 },
            { tag: "sqrt", source: "sqrt(16)", result: 4 },
            { tag: "exp", source: "exp(0)", result: 1 },
            { tag: "exp10", source: "exp10(2)", result: Math.exp(2 * Math.LN10) },
            { tag: "log", source: "log(1)", result: 0 },
            { tag: "log10", source: "log10(1000)", result: Math.log(1000) / Math.LN10 },

            // Dates.
            { tag: "date of a date", source: "date(/data/when)", result: when },
            { tag: "date of a day is local midnight", source: "date('2024-03-05')", result: new Date(2024, 2, 5) },
            { tag: "date and time without a zone is local", source: "date('2024-03-05T07:08:09.012')", result: when },
            { tag: "date and time in UTC", source: "date('1970-01-02T00:00:00Z')", result: new Date(86400000) },
            { tag: "date of an impossible day", source: "date('2024-02-30')", result: new Date(NaN) },
            { tag: "date of a number of days", source: "date(2)", result: new Date(2 * 86400000) },
            { tag: "date of the empty text", source: "date('')", result: new Date(NaN) },
            { tag: "decimal-date-time", source: "decimal-date-time('1970-01-02T00:00:00Z')", result: 1 },
            { tag: "decimal-date-time of a number", source: "decimal-date-time(1.5)", result: 1.5 },
            { tag: "decimal-date-time of an invalid date", source: "decimal-date-time('x')", result: NaN },
            { tag: "decimal-date", source: "decimal-date('1970-01-02T18:00:00Z')", result: 1 },
            { tag: "clearTime", source: "clearTime(/data/when)", result: new Date(2024, 2, 5) },
            { tag: "clearTime of a text fails", source: "clearTime('2024-03-05')", result: failed },
            { tag: "format-date directives", source: "format-date(/data/when, '%Y-%m-%d %H:%M:%S.%3')",
              result: "2024-03-05 07:08:09.012" },
            { tag: "format-date short directives", source: "format-date(/data/when, '%y %n %e %h')",
              result: "24 3 5 7" },
            { tag: "format-date names", source: "format-date(/data/when, '%a %e %b')", result: "Tue 5 Mar" },
            { tag: "format-date percent", source: "format-date(/data/when, '100%%')", result: "100%" },
            { tag: "format-date week of 1 January", source: "format-date('2016-01-01', '%W')", result: "0" },
            { tag: "format-date week from the first Sunday", source: "format-date('2016-01-03', 'Week %W')",
              result: "Week 1" },
            { tag: "format-date week of the last day", source: "format-date('2016-12-31', '%W')", result: "52" },
            { tag: "format-date week with other directives", source: "format-date('2016-01-03', '%Y-W%W %W')",
              result: "2016-W1 1" },
            { tag: "format-date of an invalid date", source: "format-date('soon', '%Y')", result: "" },
            { tag: "format-date of a number of days", source: "format-date(1, '%Y-%m-%d')", result: "1970-01-02" },
            { tag: "format-date without a format", source: "format-date(/data/when, '')",
              result: when.toLocaleDateString(Qt.locale("en_US"), Locale.LongFormat) },

            // The form and the device.
            { tag: "version", source: "version()", result: "2024030101" },
            { tag: "once", source: "once(/data/n)", result: 5 },
            { tag: "property of another name", source: "property('phonenumber')", result: undefined },

            // Positions.
            { tag: "pulldata geopoint latitude", source: "pulldata('@geopoint', /data/point, 'lat')", result: -33.9 },
            { tag: "pulldata geopoint longitude", source: "pulldata('@geopoint', /data/point, 'longitude')", result: 151.2 },
            { tag: "pulldata geopoint altitude", source: "pulldata('@geopoint', /data/point, 'alt')", result: 20 },
            { tag: "pulldata geopoint speed", source: "pulldata('@geopoint', /data/point, 'sog')", result: 1.5 },
            { tag: "pulldata geopoint direction", source: "pulldata('@geopoint', /data/point, 'cog')", result: 90 },
            { tag: "pulldata geopoint field by name", source: "pulldata('@geopoint', /data/point, 'horizontalAccuracy')",
              result: 5 },
            { tag: "pulldata geopoint text accuracy", source: "pulldata('@geopoint', '12.5 -8.25 100 4', 'accuracy')",
              result: 4 },
            { tag: "pulldata geopoint text longitude", source: "pulldata('@geopoint', '12.5 -8.25', 'lon')", result: -8.25 },
            { tag: "pulldata geopoint missing value", source: "pulldata('@geopoint', '12.5 -8.25', 'alt')",
              result: undefined },
            { tag: "pulldata geopoint not answered", source: "pulldata('@geopoint', /data/empty, 'lat')",
              result: undefined },
            { tag: "pulldata geopoint of a field that is no number",
              source: "pulldata('@geopoint', /data/point, 'type')", result: undefined },

            // Lists of the survey.
            { tag: "pulldata by a number key", source: "pulldata('prices', 'name', 'code', /data/n + 2)", result: "Seven" },
            { tag: "pulldata by a text key", source: "pulldata('prices', 'name', 'code', '007')", result: "Double-o seven" },
            { tag: "pulldata first match", source: "pulldata('prices', 'name', 'code', 'a')", result: "Alpha, first" },
            { tag: "pulldata values are texts", source: "pulldata('prices', 'price', 'code', 7)", result: "70" },
            { tag: "pulldata without a match", source: "pulldata('prices', 'name', 'code', 'zz')", result: "" },
            { tag: "pulldata of a missing column", source: "pulldata('prices', 'nosuch', 'code', 'a')", result: undefined },
            { tag: "pulldata of a missing list", source: "pulldata('nosuch', 'name', 'code', 'a')", result: "" },
            { tag: "pulldata with a list name that is no text fails", source: "pulldata(7, 'name', 'code', 'a')",
              result: failed }
        ].map(function (row) {
            row.values = record;
            return row;
        });
    }

    function test_function(data) {
        values = data.values;
        same(evaluated(data.source), data.result, data.source);
        if (data.result !== failed) {
            compare(TestLog.messagesOfType("critical").filter(function (line) {
                return line.indexOf("Itemsets data file not found:") < 0;
            }), []);
        }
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
