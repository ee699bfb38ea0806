import QtQuick 2.5
import QtTest 1.1

import "../../../../app/qml/template/LinkParameters.js" as LinkParameters

TestCase {
    name: "LinkParameters"

    // Link values stay texts, whatever they look like.
    function test_fromQuery() {
        var parameters = LinkParameters.fromQuery({ itemId: "abc", "field:n": "Qt.quit()", count: 3, none: null });
        compare(parameters, { itemId: "abc", "field:n": "Qt.quit()", count: "3", none: "" });
        compare(LinkParameters.fromQuery(null), {});
    }

    function test_fieldValues_data() {
        return [
            { tag: "plain", key: "field:name", value: "Jörg", expected: { name: "Jörg" } },
            { tag: "prefix in capitals", key: "FIELD:name", value: "x", expected: {} },
            { tag: "dotted and dashed", key: "field:site.no-1", value: "7", expected: { "site.no-1": "7" } },
            { tag: "script", key: "field:note", value: "${app.quit()}", expected: { note: "${app.quit()}" } },
            { tag: "no name", key: "field:", value: "x", expected: {} },
            { tag: "path", key: "field:../x", value: "x", expected: {} },
            { tag: "expression", key: "field:a+b", value: "x", expected: {} },
            { tag: "leading digit", key: "field:1a", value: "x", expected: {} },
            { tag: "not a field", key: "itemId", value: "x", expected: {} }
        ];
    }

    function test_fieldValues(data) {
        var parameters = {};
        parameters[data.key] = data.value;
        compare(LinkParameters.fieldValues(parameters), data.expected);
    }

    function test_center_data() {
        return [
            { tag: "pair", text: "-33.5,151.25", expected: { latitude: -33.5, longitude: 151.25 } },
            { tag: "blanks", text: " 12 , -7.5 ", expected: { latitude: 12, longitude: -7.5 } },
            { tag: "limits", text: "90,-180", expected: { latitude: 90, longitude: -180 } },
            { tag: "latitude out of range", text: "90.5,0", expected: null },
            { tag: "longitude out of range", text: "0,180.1", expected: null },
            { tag: "one number", text: "12", expected: null },
            { tag: "with altitude", text: "1,2,3", expected: { latitude: 1, longitude: 2 } },
            { tag: "four numbers", text: "1,2,3,4", expected: null },
            { tag: "words", text: "north,east", expected: null },
            { tag: "expression", text: "1+1,2", expected: null },
            { tag: "exponent", text: "1e1,2", expected: null },
            { tag: "empty", text: "", expected: null }
        ];
    }

    function test_center(data) {
        compare(LinkParameters.center({ center: data.text }), data.expected);
    }

    function test_centerKeyWithoutRegardToCase() {
        compare(LinkParameters.center({ Center: "1,2" }), { latitude: 1, longitude: 2 });
        compare(LinkParameters.center({}), null);
        compare(LinkParameters.valueOf({ itemid: "a", itemId: "b" }, "itemId"), "b");
        compare(LinkParameters.valueOf({ ITEMID: "a" }, "itemId"), "a");
    }

    // Values stay out of the log; only their lengths are shown.
    function test_describe() {
        compare(LinkParameters.describe({ itemId: "abc", "field:email": "kim@example.invalid" }),
                { itemId: "(3 characters)", "field:email": "(19 characters)" });
    }
}
