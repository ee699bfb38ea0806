import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/model/XFormTypes.js" as Types

// Values and types (XFormTypes.js): emptiness, conversions, binding and
// field types, placeholders.
TestCase {
    name: "XFormTypes"

    function init() {
        TestLog.clear();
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
        compare(Types.isEmpty(data.value), data.empty);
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
        compare(Types.toBoolean(data.value), data.result);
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
        compare(Types.toNumber(data.value, data.fallback), data.result);
    }

    function test_inRangeAndEndsWith() {
        verify(Types.inRange(1, 1, 3));
        verify(Types.inRange(3, 1, 3));
        verify(!Types.inRange(3.5, 1, 3));
        verify(Types.endsWith("survey.xml", ".xml"));
        verify(Types.endsWith("a", ""));
        verify(!Types.endsWith("xml", "survey.xml"));
    }

    function test_replaceAll() {
        compare(Types.replaceAll("a.b", ".", "-"), "---");
        compare(Types.replaceAll("a.b.c", "\\.", "-"), "a-b-c");
        compare(Types.replaceAll("x1y22", "(\\d+)", "<$1>"), "x<1>y<22>");
    }

    function test_clone() {
        var date = new Date(86400000);
        var original = { when: date, list: [1, { b: 2 }], text: "t", nothing: null };
        var copy = Types.clone(original);
        compare(copy, original);
        verify(copy.when !== date && copy.when instanceof Date);
        compare(copy.when.getTime(), date.getTime());
        verify(Array.isArray(copy.list) && copy.list !== original.list);
        verify(copy.list[1] !== original.list[1]);
        compare(Types.clone(7), 7);
        compare(Types.clone(undefined), undefined);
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
        var result = Types.toBindingType(data.value, { "@type": data.type });
        if (typeof data.result === "number" && isNaN(data.result)) {
            verify(typeof result === "number" && isNaN(result), "NaN expected, got " + result);
        } else {
            compare(result, data.result);
        }
    }

    function test_toBindingTypeEmptyDates() {
        ["date", "dateTime", "time"].forEach(function (type) {
            var result = Types.toBindingType("", { "@type": type });
            verify(result instanceof Date && isNaN(result.getTime()), type);
        });
        compare(Types.toBindingType("v", null), "v");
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
        compare(Types.vexaFieldType(data.type), data.result);
        verify(!TestLog.contains("Unhandled type"));
    }

    function test_unknownFieldType() {
        compare(Types.vexaFieldType("colour"), "vexaFieldTypeString");
        verify(TestLog.contains("Unhandled type colour"));
    }

    function test_geometryTypes() {
        compare(Types.vexaGeometryType("geotrace"), "vexaGeometryPolyline");
        compare(Types.vexaGeometryType("string"), undefined);
        compare(Types.geometryDimension("vexaFieldTypePolygonZM"), 2);
        compare(Types.geometryDimension("geotrace"), 1);
        compare(Types.geometryDimension("vexaFieldTypePointM"), 0);
        compare(Types.geometryDimension("vexaFieldTypeString"), -1);
        verify(Types.geometryTypeHasZ("vexaFieldTypePolylineZM"));
        verify(!Types.geometryTypeHasZ("vexaFieldTypePoint"));
        verify(Types.geometryTypeHasM("vexaFieldTypePointM"));
        verify(!Types.geometryTypeHasM("vexaFieldTypePolygonZ"));
    }

    // --- Placeholders -----------------------------------------------------

    function test_replacePlaceholders_data() {
        return [
            { tag: "missing value", text: "${a} and ${b}", values: { a: 1 }, result: "1 and " },
            { tag: "blanks around the name", text: "[${ title }]", values: { title: "T" }, result: "[T]" },
            { tag: "no placeholders", text: "plain text", values: {}, result: "plain text" },
            { tag: "empty braces", text: "cost ${} here", values: {}, result: "cost ${} here" },
            { tag: "twice", text: "${a}${a}", values: { a: "x" }, result: "xx" },
            { tag: "replacement patterns stay literal", text: "${a}!", values: { a: "$& $$ $` $'" }, result: "$& $$ $` $'!" },
            { tag: "inserted placeholders are not replaced", text: "${a} ${b}", values: { a: "${b}", b: "B" }, result: "${b} B" },
            { tag: "null and false", text: "${a}/${b}", values: { a: null, b: false }, result: "/false" }
        ];
    }

    function test_replacePlaceholders(data) {
        compare(Types.replacePlaceholders(data.text, data.values), data.result);
    }
}
