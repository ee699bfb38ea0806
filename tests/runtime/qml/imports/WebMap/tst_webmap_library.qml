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

    function test_fieldValues_data() {
        var img = "<img src=\"http://127.0.0.1:9/x.png\">"
        return [
            { tag: "own property", info: { fieldName: "NAME" }, attributes: { NAME: "Oak" }, text: "Oak" },
            { tag: "label when the name is no own property", info: { fieldName: "toString", label: "L" },
              attributes: { L: "by label" }, text: "by label" },
            { tag: "missing", info: { fieldName: "X" }, attributes: { NAME: "Oak" }, text: "" },
            { tag: "null", info: { fieldName: "X" }, attributes: { X: null }, text: "" },
            { tag: "markup is text", info: { fieldName: "X" }, attributes: { X: img },
              text: "&lt;img src=&quot;http://127.0.0.1:9/x.png&quot;&gt;" },
            { tag: "https link", info: { fieldName: "U" }, attributes: { U: "https://example.test/a?b=1&c=2" },
              text: "<a href=\"https://example.test/a?b=1&amp;c=2\">https://example.test/a?b=1&amp;c=2</a>" },
            { tag: "link text", info: { fieldName: "U" }, attributes: { U: "https://example.test/" },
              options: { linkText: "<b>More</b>" }, text: "<a href=\"https://example.test/\">&lt;b&gt;More&lt;/b&gt;</a>" },
            { tag: "http: without slashes is no link", info: { fieldName: "U" }, attributes: { U: "http:evil" },
              text: "http:evil" },
            { tag: "javascript is text", info: { fieldName: "U" }, attributes: { U: "javascript:alert(1)" },
              text: "javascript:alert(1)" },
            { tag: "number", info: { fieldName: "N" }, attributes: { N: 7 }, text: "7" },
        ]
    }

    function test_fieldValues(data) {
        compare(WebMapJs.fieldValue(data.info, data.attributes, data.options), data.text)
    }

    function test_dateFieldsAreLocalTimes() {
        var info = { fieldName: "D", format: { dateFormat: "shortDateShortTime" } }
        compare(WebMapJs.formattedFieldValue(info, { D: 0 }),
                WebMapJs.escapeHtml(new Date(0).toLocaleString(Qt.locale(), Locale.ShortFormat)))
        compare(WebMapJs.formattedFieldValue({ fieldName: "D", format: { dateFormat: "other" } }, { D: 86400000 }),
                WebMapJs.escapeHtml(new Date(86400000).toLocaleString(Qt.locale(), Locale.ShortFormat)))
        compare(WebMapJs.formattedFieldValue(info, { D: "not a date" }), "not a date")
        compare(WebMapJs.formattedFieldValue({ fieldName: "D" }, { D: 0 }), "0")
    }

    function test_onlyWebAddressesAreOpened_data() {
        return [
            { tag: "http", url: "http://example.test/", web: true },
            { tag: "https upper case", url: "HTTPS://example.test/", web: true },
            { tag: "file", url: "file:///etc/passwd", web: false },
            { tag: "javascript", url: "javascript:alert(1)", web: false },
            { tag: "custom", url: "tallyform-custom://x", web: false },
            { tag: "empty", url: "", web: false },
            { tag: "undefined", url: undefined, web: false },
        ]
    }

    function test_onlyWebAddressesAreOpened(data) {
        compare(WebMapJs.isWebUrl(data.url), data.web)
    }

    function test_searchWhereClause_data() {
        return [
            { tag: "plain", field: "NAME", text: "Oak", clause: "LOWER(NAME) LIKE '%oak%' ESCAPE '\\'" },
            { tag: "quote doubled", field: "NAME", text: "O'Brien", clause: "LOWER(NAME) LIKE '%o''brien%' ESCAPE '\\'" },
            { tag: "wildcards escaped", field: "NAME", text: "50%_off", clause: "LOWER(NAME) LIKE '%50\\%\\_off%' ESCAPE '\\'" },
            { tag: "backslash escaped", field: "NAME", text: "a\\b", clause: "LOWER(NAME) LIKE '%a\\\\b%' ESCAPE '\\'" },
            { tag: "field with a space", field: "NAME; DROP", text: "x", clause: "" },
            { tag: "quoted field", field: "\"NAME\"", text: "x", clause: "" },
            { tag: "field no text", field: 5, text: "x", clause: "" },
        ]
    }

    function test_searchWhereClause(data) {
        compare(WebMapJs.searchWhereClause(data.field, data.text), data.clause)
    }

    function test_labels() {
        compare(WebMapJs.addressLabel({}), ", , , , , ")
        compare(WebMapJs.addressLabel({ Address: "1 Main St", City: "Town", CountryCode: "US" }), "1 Main St, , Town, , , US")
        var defaults = ["title", "name", "label"]
        compare(WebMapJs.graphicLabel({ A: 1, NAME: "Oak" }, undefined, defaults, 0), "Oak")
        compare(WebMapJs.graphicLabel({ A: 1, NAME: "Oak" }, "A", defaults, 0), 1)
        compare(WebMapJs.graphicLabel({ A: 1, B: 2 }, "Z", defaults, 0), 1)
        compare(WebMapJs.graphicLabel({}, undefined, defaults, 3), "3")
        compare(WebMapJs.visibleLabelField({ fieldInfos: [{ fieldName: "A", visible: false }, { fieldName: "B", visible: true }] }), "B")
        compare(WebMapJs.visibleLabelField({ fieldInfos: "not a list" }), undefined)
    }

    function test_resultsOrderAndRecentSearches() {
        var results = [{ category: 10000, distance: 1 }, { category: 0, distance: 5 }, { category: -1, distance: 9 },
                       { category: 0, distance: 2 }]
        results.sort(function(a, b) { return WebMapJs.compareResults(a, b) ? 1 : (WebMapJs.compareResults(b, a) ? -1 : 0) })
        compare(results.map(function(r) { return r.category + ":" + r.distance }), ["-1:9", "0:2", "0:5", "10000:1"])
        compare(WebMapJs.addRecent(["a", "b"], "a"), ["a", "b"])
        compare(WebMapJs.addRecent([], "x"), ["x"])
    }
}
