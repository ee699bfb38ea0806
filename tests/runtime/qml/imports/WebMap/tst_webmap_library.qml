import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0
import "qrc:/imports/Terrix/Velkit/Runtime/WebMap/WebMap.js" as WebMapJs

// The web map's script library with plain data, as the plugin's resources
// serve it.
TestCase {
    name: "WebMapLibrary"

    function test_niceScale_data() {
        return [
            { tag: "thousands round halves up", a: 1500, text: "2 K" },
            { tag: "just past 999", a: 999.5, text: "1 K" },
            { tag: "999999", a: 999999, text: "1000 K" },
            { tag: "millions", a: 2500000, text: "3 M" },
            { tag: "small", a: 500, text: "500 Ft" },
            { tag: "small fraction", a: 0.4, text: "0 Ft" },
            { tag: "zero", a: 0, text: false },
            { tag: "negative", a: -10, text: false },
            { tag: "not a number", a: NaN, text: false },
        ]
    }

    function test_niceScale(data) {
        compare(WebMapJs.niceScale(data.a), data.text)
    }

    function test_niceDistance_data() {
        return [
            { tag: "negative", d: -1, text: "" },
            { tag: "zero", d: 0, text: "0 m" },
            { tag: "metres round", d: 499.5, text: "500 m" },
            { tag: "just under a km", d: 999.4, text: "999 m" },
            { tag: "a km", d: 1000, text: "1 km" },
            { tag: "tenths of a km", d: 1549, text: "1.5 km" },
            { tag: "many km", d: 123456, text: "123.5 km" },
        ]
    }

    function test_niceDistance(data) {
        compare(WebMapJs.niceDistance(data.d), data.text)
    }

    function test_valuesAndTexts() {
        compare(WebMapJs.isDefined(undefined), false)
        compare(WebMapJs.isDefined(null), true)
        compare(WebMapJs.hasValue(null), false)
        compare(WebMapJs.hasValue(0), true)
        compare(WebMapJs.ifString(0, "x"), "0")
        compare(WebMapJs.ifString(false, "x"), "false")
        compare(WebMapJs.ifString(null, "x"), "x")
        compare(WebMapJs.ifString(undefined, ""), "")
        compare(WebMapJs.ifString(undefined), "")
        compare(WebMapJs.isLink("http://127.0.0.1/a"), true)
        compare(WebMapJs.isLink("https:x"), true)
        compare(WebMapJs.isLink("ftp://x"), false)
        compare(WebMapJs.isLink(" http://x"), false)
        compare(WebMapJs.isLink(""), false)
        compare(WebMapJs.isLink(42), false)
        compare(WebMapJs.isLink(null), false)
    }

    function test_replaceVariables_data() {
        return [
            { tag: "first occurrence per key", text: "{a} and {a}, {b}", attributes: { a: 1, b: "B" },
              result: "1 and {a}, B" },
            { tag: "in the attributes' order", text: "{x}", attributes: { x: "{y}", y: "Y" }, result: "Y" },
            { tag: "no placeholder", text: "plain", attributes: { a: 1 }, result: "plain" },
            { tag: "unknown key stays", text: "{z}", attributes: { a: 1 }, result: "{z}" },
            { tag: "replacement patterns stay", text: "{a}", attributes: { a: "$& $1 $$" }, result: "$& $1 $$" },
            { tag: "no text", text: "", attributes: { a: 1 }, result: "" },
            { tag: "no attributes", text: "{a}", attributes: null, result: "" },
        ]
    }

    function test_replaceVariables(data) {
        compare(WebMapJs.replaceVariables(data.text, data.attributes), data.result)
    }

    function test_defaultPopups() {
        compare(WebMapJs.createFieldInfos(null), [])
        compare(WebMapJs.createFieldInfos({ b: 1, a: 2 }),
                [{ label: "b", fieldName: "b" }, { label: "a", fieldName: "a" }])
        var popup = WebMapJs.createPopupInfo({ name: "x" })
        compare(popup.title, null)
        compare(popup.description, null)
        compare(popup.fieldInfos, [{ label: "name", fieldName: "name" }])
        compare(popup.mediaInfos, [])
        compare(WebMapJs.createPopupInfo(undefined).fieldInfos, [])
    }

    function test_removeDuplicates() {
        compare(WebMapJs.removeDuplicates([3, 1, 3, 2, 1]), [3, 1, 2])
        compare(WebMapJs.removeDuplicates([]), [])
        compare(WebMapJs.removeDuplicates(["a", "a"]), ["a"])
    }
}
