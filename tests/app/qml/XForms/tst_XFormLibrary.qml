import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../app/qml/XForms/XForm.js" as XFormJS

TestCase {
    name: "XFormLibrary"

    function init() {
        TestLog.clear();
    }

    // --- Form JSON --------------------------------------------------------

    // An element converted by the framework: a label, a comment, two items
    // (the second empty) and a hint held as a bare text.
    function convertedElement() {
        return Velkit.xmlToJson("<select1 ref='/a/b'><label>Pick</label><!-- note -->"
                                + "<item><value>1</value></item><item/><hint>Choose one</hint></select1>");
    }

    function test_childElements() {
        var element = convertedElement();
        compare(element["#nodes"], ["label", "#comment", "item[0]", "item[1]", "hint"]);

        var children = XFormJS.childElements(element);
        compare(children.map(function (child) { return child["#tag"]; }),
                ["label", "item[0]", "item[1]", "hint"]);
        // Bare texts and empty elements come back as new objects.
        compare(children[0], { "#tag": "label", "#text": "Pick" });
        compare(children[2], { "#tag": "item[1]" });
        compare(children[3], { "#tag": "hint", "#text": "Choose one" });
        // An element object is tagged in the tree itself.
        verify(children[1] === element.item[0]);
        compare(element.item[0]["#tag"], "item[0]");
        compare(element.label, "Pick");

        compare(XFormJS.childElements(undefined), []);
        compare(XFormJS.childElements({ "@ref": "x" }), []);
    }

    function test_childNodeAndNames_data() {
        return [
            { tag: "indexed entry", entry: "item[1]", name: "item", index: "1" },
            { tag: "plain entry", entry: "label", name: "label", index: -1 },
            { tag: "index runs to the last bracket", entry: "a[1][2]", name: "a", index: "1][2" },
            { tag: "comment entry", entry: "#comment[0]", name: "#comment", index: "0" }
        ];
    }

    function test_childNodeAndNames(data) {
        compare(XFormJS.nodeName(data.entry), data.name);
        compare(XFormJS.nodeIndex(data.entry), data.index);
    }

    function test_childNode() {
        var element = convertedElement();
        verify(XFormJS.childNode(element, "item[0]") === element.item[0]);
        compare(XFormJS.childNode(element, "item[1]"), null);
        verify(XFormJS.childNode(element, "item") === element.item);
        compare(XFormJS.childNode(element, "label"), "Pick");
        compare(XFormJS.childNode(element, "missing"), undefined);
    }

    function test_hasChildElements() {
        compare(XFormJS.hasChildElements(convertedElement()), true);
        compare(XFormJS.hasChildElements(Velkit.xmlToJson("<a><!-- only --><!-- comments --></a>")), false);
        compare(XFormJS.hasChildElements({ "@ref": "x" }), false);
    }

    function test_attribute() {
        var element = convertedElement();
        compare(XFormJS.attribute(element, "ref"), "/a/b");
        compare(XFormJS.attribute(element, "appearance", "minimal"), "minimal");
        compare(XFormJS.attribute({ "@appearance": "" }, "appearance", "minimal"), "");
        compare(XFormJS.attribute(null, "ref", "none"), "none");
    }

    // --- Values -----------------------------------------------------------

    function test_isEmpty_data() {
        return [
            { tag: "undefined", value: undefined, empty: true },
            { tag: "null", value: null, empty: true },
            { tag: "empty text", value: "", empty: true },
            { tag: "NaN", value: NaN, empty: true },
            { tag: "infinity", value: -Infinity, empty: true },
            { tag: "empty object", value: {}, empty: true },
            { tag: "empty array", value: [], empty: true },
            { tag: "invalid date", value: new Date(NaN), empty: true },
            { tag: "a blank", value: " ", empty: false },
            { tag: "zero", value: 0, empty: false },
            { tag: "false", value: false, empty: false },
            { tag: "object with a key", value: { a: undefined }, empty: false },
            { tag: "date", value: new Date(0), empty: false }
        ];
    }

    function test_isEmpty(data) {
        compare(XFormJS.isEmpty(data.value), data.empty);
    }

    function test_toBoolean_data() {
        return [
            { tag: "Yes", value: "Yes", result: true },
            { tag: "true()", value: "true()", result: true },
            { tag: "T", value: "T", result: true },
            { tag: "number 1", value: 1, result: true },
            { tag: "NaN", value: NaN, result: true },
            { tag: "boolean true", value: true, result: true },
            { tag: "text 1", value: "1", result: false },
            { tag: "text on", value: "on", result: false },
            { tag: "true and a blank", value: "true ", result: false },
            { tag: "text false", value: "false", result: false },
            { tag: "number 0", value: 0, result: false },
            { tag: "null", value: null, result: false },
            { tag: "empty text", value: "", result: false }
        ];
    }

    function test_toBoolean(data) {
        compare(XFormJS.toBoolean(data.value), data.result);
    }

    function test_toNumber_data() {
        return [
            { tag: "empty text", value: "", fallback: 5, result: 0 },
            { tag: "null", value: null, fallback: 5, result: 0 },
            { tag: "blanks around", value: " 2.5 ", fallback: 5, result: 2.5 },
            { tag: "hexadecimal", value: "0x10", fallback: 5, result: 16 },
            { tag: "not a number", value: "abc", fallback: 5, result: 5 },
            { tag: "Infinity", value: "Infinity", fallback: 5, result: 5 },
            { tag: "no fallback", value: "abc", fallback: undefined, result: undefined }
        ];
    }

    function test_toNumber(data) {
        compare(XFormJS.toNumber(data.value, data.fallback), data.result);
    }

    function test_inRangeAndEndsWith() {
        verify(XFormJS.inRange(1, 1, 3));
        verify(XFormJS.inRange(3, 1, 3));
        verify(!XFormJS.inRange(3.5, 1, 3));
        verify(XFormJS.endsWith("survey.xml", ".xml"));
        verify(XFormJS.endsWith("a", ""));
        verify(!XFormJS.endsWith("xml", "survey.xml"));
    }

    function test_replaceAll() {
        compare(XFormJS.replaceAll("a.b", ".", "-"), "---");
        compare(XFormJS.replaceAll("a.b.c", "\\.", "-"), "a-b-c");
        compare(XFormJS.replaceAll("x1y22", "(\\d+)", "<$1>"), "x<1>y<22>");
    }

    function test_clone() {
        var date = new Date(86400000);
        var original = { when: date, list: [1, { b: 2 }], text: "t", nothing: null };
        var copy = XFormJS.clone(original);
        compare(copy, original);
        verify(copy.when !== date && copy.when instanceof Date);
        compare(copy.when.getTime(), date.getTime());
        verify(Array.isArray(copy.list) && copy.list !== original.list);
        verify(copy.list[1] !== original.list[1]);
        compare(XFormJS.clone(7), 7);
        compare(XFormJS.clone(undefined), undefined);
    }

    // --- Binding types ----------------------------------------------------

    function test_toBindingType_data() {
        return [
            { tag: "int rounds half up", type: "int", value: "2.5", result: 3 },
            { tag: "int rounds negative half up", type: "int", value: "-2.5", result: -2 },
            { tag: "int of text", type: "int", value: "x", result: NaN },
            { tag: "empty int", type: "int", value: "", result: NaN },
            { tag: "decimal", type: "decimal", value: "1.25", result: 1.25 },
            { tag: "decimal of text", type: "decimal", value: "one", result: NaN },
            { tag: "string of a number", type: "string", value: 12, result: "12" },
            { tag: "barcode", type: "barcode", value: 7, result: "7" },
            { tag: "empty select1", type: "select1", value: "", result: undefined },
            { tag: "select1 unchanged", type: "select1", value: "a", result: "a" },
            { tag: "date unchanged", type: "date", value: 1000, result: 1000 },
            { tag: "no type", type: undefined, value: "v", result: "v" }
        ];
    }

    function test_toBindingType(data) {
        var result = XFormJS.toBindingType(data.value, { "@type": data.type });
        if (typeof data.result === "number" && isNaN(data.result)) {
            verify(typeof result === "number" && isNaN(result), "NaN expected, got " + result);
        } else {
            compare(result, data.result);
        }
    }

    function test_toBindingTypeEmptyDates() {
        ["date", "dateTime", "time"].forEach(function (type) {
            var result = XFormJS.toBindingType("", { "@type": type });
            verify(result instanceof Date && isNaN(result.getTime()), type);
        });
        compare(XFormJS.toBindingType("v", null), "v");
        verify(TestLog.contains("toBindingType empty binding for: v"));
    }

    // --- Field and geometry types -----------------------------------------

    function test_vexaFieldType_data() {
        return [
            { tag: "dateTime", type: "dateTime", result: "vexaFieldTypeDate" },
            { tag: "time", type: "time", result: "vexaFieldTypeString" },
            { tag: "integer", type: "integer", result: "vexaFieldTypeInteger" },
            { tag: "upper case", type: "DECIMAL", result: "vexaFieldTypeDouble" },
            { tag: "geoshape", type: "geoshape", result: "vexaFieldTypeGeometry" },
            { tag: "binary", type: "binary", result: "vexaFieldTypeBlob" },
            { tag: "uuid", type: "uuid", result: "vexaFieldTypeGUID" },
            { tag: "empty", type: "", result: undefined }
        ];
    }

    function test_vexaFieldType(data) {
        compare(XFormJS.vexaFieldType(data.type), data.result);
        verify(!TestLog.contains("Unhandled type"));
    }

    function test_unknownFieldType() {
        compare(XFormJS.vexaFieldType("colour"), "vexaFieldTypeString");
        verify(TestLog.contains("Unhandled type colour"));
    }

    function test_geometryTypes() {
        compare(XFormJS.vexaGeometryType("geotrace"), "vexaGeometryPolyline");
        compare(XFormJS.vexaGeometryType("string"), undefined);
        compare(XFormJS.geometryDimension("vexaFieldTypePolygonZM"), 2);
        compare(XFormJS.geometryDimension("geotrace"), 1);
        compare(XFormJS.geometryDimension("vexaFieldTypePointM"), 0);
        compare(XFormJS.geometryDimension("vexaFieldTypeString"), -1);
        verify(XFormJS.geometryTypeHasZ("vexaFieldTypePolylineZM"));
        verify(!XFormJS.geometryTypeHasZ("vexaFieldTypePoint"));
        verify(XFormJS.geometryTypeHasM("vexaFieldTypePointM"));
        verify(!XFormJS.geometryTypeHasM("vexaFieldTypePolygonZ"));
    }

    // --- System, device and user properties ---------------------------------

    Settings {
        id: settings
    }

    QtObject {
        id: app

        property Settings settings: settings
        property var userInfo
    }

    function test_deviceId() {
        settings.remove("udid");
        var first = XFormJS.systemProperty(app, "deviceid");
        verify(/^[0-9a-f]{32}$/.test(first), first);
        compare(XFormJS.systemProperty(app, "deviceid"), first);
        compare(settings.value("udid"), first);
        compare(XFormJS.systemProperty(app, "uri:deviceid"), Qt.platform.os + ":" + first);

        settings.remove("udid");
        verify(XFormJS.systemProperty(app, "deviceid") !== first);

        settings.setValue("udid", "{kept-as-it-was}");
        compare(XFormJS.systemProperty(app, "deviceid"), "{kept-as-it-was}");
        settings.remove("udid");
    }

    function test_userProperties() {
        app.userInfo = undefined;
        compare(XFormJS.systemProperty(app, "username"), undefined);
        compare(XFormJS.systemProperty(app, "uri:email"), undefined);

        app.userInfo = { "username": "ana", "email": "" };
        compare(XFormJS.systemProperty(app, "username"), "ana");
        compare(XFormJS.systemProperty(app, "uri:username"), "username:ana");
        compare(XFormJS.systemProperty(app, "uri:email"), undefined);
        app.userInfo = { "email": "ana@example.invalid" };
        compare(XFormJS.systemProperty(app, "uri:email"), "mailto:ana@example.invalid");
        compare(XFormJS.userProperty(app, "username"), undefined);
        app.userInfo = undefined;
    }

    function test_unansweredProperties() {
        compare(XFormJS.systemProperty(app, "phonenumber"), undefined);
        compare(XFormJS.systemProperty(app, "DeviceID"), undefined);
        verify(TestLog.contains("systemProperty: phonenumber value: undefined"));
        verify(TestLog.contains("systemProperty: DeviceID value: undefined"));
        compare(XFormJS.deviceProperty(app, "imei"), undefined);
    }
}
