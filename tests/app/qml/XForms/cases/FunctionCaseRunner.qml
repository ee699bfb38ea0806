import QtQml 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/expressions"
import "../../../../../app/qml/XForms/model"
import "../ListFiles.js" as ListFiles

// Runs one file of form function cases (tests/data/xforms/functions/*.json,
// named by TALLYFORM_DATA_CASE): each case is an expression evaluated against
// a record (the file's "record", or the case's own), with its expected value
// or "failure": true. The file's "lists" are written as the survey's lookup
// lists. Values JSON cannot hold are written as {"$undefined": true},
// {"$number": "NaN"}, {"$date": "<local date and time>" or "invalid"},
// {"$time": <milliseconds since 1970>} and {"$localeLongDate": "<local date
// and time>"} (that date in the en_US long date format).
TestCase {
    id: runner

    name: "FunctionCases"

    readonly property string caseFile: Velkit.environment.value("TALLYFORM_DATA_CASE")
    property var cases: readCases()
    property int ran: 0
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
            getValue: runner.lookupValue
        }
    }

    property var failed: ({ failed: true })

    function readCases() {
        var slash = caseFile.lastIndexOf("/");
        var text = Velkit.fileFolder(caseFile.substring(0, slash)).readTextFile(caseFile.substring(slash + 1));
        return text > "" ? JSON.parse(text) : { cases: [] };
    }

    function decoded(value) {
        if (Array.isArray(value)) {
            return value.map(decoded);
        }
        if (value === null || typeof value !== "object") {
            return value;
        }
        if (value.$undefined) {
            return undefined;
        }
        if (value.$number !== undefined) {
            return Number(value.$number);
        }
        if (value.$time !== undefined) {
            return new Date(value.$time);
        }
        if (value.$date !== undefined) {
            return localDate(value.$date);
        }
        if (value.$localeLongDate !== undefined) {
            return localDate(value.$localeLongDate).toLocaleDateString(Qt.locale("en_US"), Locale.LongFormat);
        }
        var object = {};
        Object.keys(value).forEach(function (key) {
            object[key] = decoded(value[key]);
        });
        return object;
    }

    // "YYYY-MM-DDTHH:MM:SS.mmm" read as local time.
    function localDate(text) {
        var parts = /^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)\.(\d{3})$/.exec(text);
        if (!parts) {
            return new Date(NaN);
        }
        return new Date(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3]), Number(parts[4]),
                        Number(parts[5]), Number(parts[6]), Number(parts[7]));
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
        verify(caseFile > "", "TALLYFORM_DATA_CASE names no case file");
        verify(cases.cases.length > 0, "no cases in " + caseFile);
        dataLists.dataFolder = ListFiles.folderWith(cases.lists || {});
    }

    function cleanupTestCase() {
        console.info("Ran " + ran + " function cases of " + caseFile);
    }

    function init() {
        app.stored = {};
        app.userInfo = undefined;
        TestLog.clear();
    }

    function test_case_data() {
        return cases.cases.map(function (entry) {
            return { tag: entry.name, entry: entry };
        });
    }

    function test_case(data) {
        var entry = data.entry;
        values = decoded(entry.record || cases.record || {});
        var made = createTemporaryObject(expressionComponent, null, { expression: entry.expression, thisNodeset: "" });
        verify(made);
        var result = made.evaluate(failed);
        ran++;
        if (entry.failure) {
            verify(result === failed, entry.expression + " gave " + result);
            return;
        }
        same(result, decoded(entry.expected), entry.expression);
        compare(TestLog.messagesOfType("critical").filter(function (line) {
            return line.indexOf("Itemsets data file not found:") < 0;
        }), []);
    }
}
