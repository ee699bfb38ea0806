import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// The record of an open form: its rows, its values and its live bindings,
// on the household survey (repeats of members with nested visits, and trees
// inside a group), opened for review so that the record starts empty.
TestCase {
    id: testCase

    name: "XFormData"

    AppStandIn {
        id: app
    }

    PositionSourceManagerStandIn {
        id: positionManager
    }

    Component {
        id: formComponent

        XForm {
            width: 400
            height: 600
            positionSourceManager: positionManager
            reviewMode: true
        }
    }

    SignalSpy {
        id: rowSpy

        signalName: "tableRowIndexChanged"
    }

    property var form
    property var formData

    function init() {
        // Without the form's one hidden calculation (a once(uuid()) key), so
        // the rows the tests look at are exactly those they write.
        var text = FormFixtures.fixtureText("household").replace(
            '<bind calculate="once(uuid())" nodeset="/household/record_key" readonly="true()" type="string"/>', "");
        var folder = FormFixtures.surveyFolder("household", text);
        form = createTemporaryObject(formComponent, testCase, { "source": folder.fileUrl("household.xml") });
        compare(form.status, form.statusReady);
        formData = form.formData;
        // The hidden calculation of the form has stored its first result;
        // start from a new, empty record.
        formData.instance = {};
        // The repeats made their first rows current when the form was ready.
        formData.tableRowIndicies = undefined;
        rowSpy.target = formData;
        rowSpy.clear();
        TestLog.clear();
    }

    function signalArguments(index) {
        return Array.prototype.slice.call(rowSpy.signalArguments[index]);
    }

    function bind(nodeset) {
        return form.findBinding(nodeset);
    }

    // --- Tables and rows --------------------------------------------------

    function test_rootRow() {
        compare(formData.instance, {});
        compare(formData.getTableRow("household", undefined, true), undefined);
        compare(formData.instance, {});
        var row = formData.getTableRow("household");
        compare(row, {});
        verify(formData.instance.household === row);
        verify(formData.getTableRow("household", 3) === row);
    }

    function test_repeatRowsAreMadeOnlyByWriting() {
        formData.getTableRow("household");
        compare(formData.getTableRow("members", undefined, true), undefined);
        compare(formData.instance, { household: {} });

        var rows = formData.getTableRows("members");
        compare(formData.instance, { household: { members: [] } });
        verify(formData.getTableRows("members") === rows);

        var row = formData.getTableRow("members");
        compare(formData.instance, { household: { members: [{}] } });
        verify(rows[0] === row);
    }

    function test_tableRowIndex() {
        compare(formData.tableRowIndex("members"), 0);
        formData.setTableRowIndex("members", 2);
        compare(formData.tableRowIndex("members"), 2);
        compare(rowSpy.count, 1);
        compare(signalArguments(0), ["members", 2]);
        verify(TestLog.contains("setTableRowIndex: members 2 was: undefined"));

        TestLog.clear();
        formData.setTableRowIndex("members", 2);
        compare(rowSpy.count, 1);
        verify(!TestLog.contains("setTableRowIndex"));
    }

    function test_explicitRowNumber() {
        formData.setTableRows("members", 3);
        formData.setTableRowIndex("members", 2);
        verify(formData.getTableRow("members", 1) === formData.instance.household.members[1]);
        verify(formData.getTableRow("members") === formData.instance.household.members[2]);
        compare(formData.getTableRow("members", -1), undefined);
    }

    // Rows past the end of a list are made with empty rows before them, so
    // the stored list has no holes.
    function test_rowPastTheEnd() {
        formData.getTableRow("members", 2);
        compare(JSON.stringify(formData.instance), '{"household":{"members":[{},{},{}]}}');
    }

    function test_deleteTableRow_data() {
        return [
            { tag: "last of three", rows: 3, index: 2, removed: true, shown: 1, left: 2 },
            { tag: "middle of three", rows: 3, index: 1, removed: true, shown: 1, left: 2 },
            { tag: "the only row", rows: 1, index: 0, removed: true, shown: 0, left: 0 },
            { tag: "past the end", rows: 3, index: 3, removed: false, left: 3 },
            { tag: "negative", rows: 3, index: -1, removed: false, left: 3 }
        ];
    }

    function test_deleteTableRow(data) {
        formData.setTableRows("members", data.rows);
        var rows = formData.getTableRows("members");
        for (var i = 0; i < rows.length; i++) {
            rows[i].member_name = "m" + i;
        }
        rowSpy.clear();
        TestLog.clear();

        compare(formData.deleteTableRow("members", data.index), data.removed);
        compare(formData.getTableRows("members").length, data.left);
        if (data.removed) {
            // The record's own announcement comes first; the repeat that shows
            // the table may then make the row it shows current.
            verify(rowSpy.count >= 1);
            compare(signalArguments(0), ["members", data.shown]);
            verify(formData.getTableRows("members").every(function (row) {
                return row.member_name !== "m" + data.index;
            }));
        } else {
            compare(rowSpy.count, 0);
            verify(TestLog.contains("deleteTableRow: members " + data.index + " out of range " + data.rows));
        }
        // Deleting moves no current row by itself: only the repeat showing
        // the row that now takes the index does.
        compare(formData.tableRowIndex("members"), data.removed ? data.shown : 0);
    }

    function test_setTableRows() {
        formData.setTableRows("members", 1);
        formData.getTableRow("members").member_name = "first";
        formData.setTableRows("members", 3);
        compare(formData.getTableRows("members"), [{ member_name: "first" }, {}, {}]);

        TestLog.clear();
        formData.setTableRows("members", 3);
        compare(formData.getTableRows("members").length, 3);
        verify(TestLog.contains("setTableRows members 3"));

        formData.setTableRows("members", 0);
        compare(formData.getTableRows("members"), []);
        compare(rowSpy.count, 0);
    }

    // A nested repeat's rows lie in the current row of the repeat around it,
    // for the row functions and the list functions alike.
    function test_nestedRepeat() {
        formData.setTableRows("members", 2);
        formData.setTableRowIndex("members", 1);
        var visit = formData.getTableRow("visits");
        verify(formData.instance.household.members[1].visits[0] === visit);
        verify(formData.getTableRows("visits") === formData.instance.household.members[1].visits);

        formData.setTableRows("visits", 2);
        formData.setValue(bind("/household/members/visits/visit_place"), "gate", 1);
        compare(formData.instance.household.members[1].visits[1].visit_place, "gate");

        formData.setTableRowIndex("members", 0);
        compare(formData.getTableRow("visits", undefined, true), undefined);
        compare(formData.getTableRows("visits"), []);
        compare(formData.instance.household.members[1].visits.length, 2);
    }

    // --- Values -------------------------------------------------------------

    function test_readersOfAFieldNeverSet() {
        formData.getTableRow("household");
        compare(formData.valueById("/household/site/site_name"), "");
        compare(formData.value(bind("/household/site/site_name")), "");
        compare(formData.valueByField(form.schema.fieldNodes["/household/site/site_name"]), undefined);
        compare(formData.typedValue("/household/site/site_name"), undefined);
        var count = formData.typedValue("/household/member_count");
        verify(typeof count === "number" && isNaN(count));
    }

    function test_readingARepeatWithoutRows() {
        compare(formData.valueById("/household/members/member_name"), undefined);
        compare(formData.valueByField(form.schema.fieldNodes["/household/members/member_name"]), undefined);
        compare(formData.instance, {});
        compare(formData.valueByField(form.schema.fieldNodes["/household/members/member_name"],
                                      { member_name: "given" }), "given");
    }

    function test_unknownNodeset() {
        var before = formData.changeBinding;
        formData.setValue({ "@nodeset": "/household/nothing" }, "x");
        verify(TestLog.contains("setValue: No matching field for /household/nothing"));
        compare(formData.instance, {});
        verify(formData.changeBinding === before);

        compare(formData.valueById("/household/nothing"), undefined);
        compare(formData.typedValue("/household/nothing"), undefined);
        verify(TestLog.contains("valueById: No matching field for /household/nothing"));
        verify(TestLog.contains("typedValue: No matching field for: /household/nothing"));
    }

    function test_setValueRows() {
        var name = bind("/household/members/member_name");
        formData.setValue(name, "first");
        compare(formData.instance.household.members, [{ member_name: "first" }]);

        formData.setTableRows("members", 3);
        formData.setTableRowIndex("members", 2);
        formData.setValue(name, "second", 1);
        formData.setValue(name, "third");
        compare(formData.getTableRows("members").map(function (row) { return row.member_name; }),
                ["first", "second", "third"]);
        compare(formData.valueById("/household/members/member_name"), "third");
    }

    // setValue stores the value as given; typed readers convert it. Every
    // dependent binding has followed before setValue returns, even when the
    // same value is stored again.
    function test_setValueStoresAndNotifies() {
        var count = bind("/household/member_count");
        var item = createTemporaryQmlObject("import QtQml 2.15; QtObject { property var doubled; property bool many }",
                                            testCase);
        item.doubled = formData.calculateBinding({ "@nodeset": "/household/total_age",
                                                   "@calculate": " /household/member_count  * 2" });
        item.many = formData.relevantBinding({ "@nodeset": "/household/members",
                                               "@relevant": " /household/member_count  > 2" });
        var notified = [];
        formData.expressionsList.valueChanged.connect(function (nodeset, value) {
            notified.push([nodeset, value]);
        });

        formData.setValue(count, "007");
        compare(formData.instance.household.member_count, "007");
        compare(formData.typedValue("/household/member_count"), 7);
        compare(item.doubled, 14);
        compare(item.many, true);
        verify(formData.changeBinding === count);

        formData.changeBinding = null;
        formData.setValue(count, "007");
        verify(formData.changeBinding === count);
        compare(notified, [["/household/member_count", "007"], ["/household/member_count", "007"]]);

        formData.setValue(count, 1);
        compare(item.doubled, 2);
        compare(item.many, false);
    }

    function test_liveBindings() {
        compare(formData.calculateBinding(null), "");
        compare(formData.calculateBinding({ "@nodeset": "/household/total_age", "@calculate": "" }), "");

        var item = createTemporaryQmlObject(
                    "import QtQml 2.15; QtObject { property real count; property bool relevant }", testCase);
        item.count = formData.numberBinding(" /household/member_count  + 1", "repeatCount");
        item.relevant = formData.relevantBinding({ "@nodeset": "/household/members", "@relevant": "1 +" });
        formData.setValue(bind("/household/member_count"), "4");
        compare(item.count, 5);
        // A relevance that cannot be evaluated keeps its question relevant.
        compare(item.relevant, true);
    }

    // --- Literals -------------------------------------------------------------

    function test_valueToken_data() {
        return [
            { tag: "text", value: "abc", token: "'abc'" },
            { tag: "number", value: 3.5, token: "3.5" },
            { tag: "boolean", value: true, token: "true" },
            { tag: "undefined", value: undefined, token: "''" },
            { tag: "array", value: [1, 2], token: "[1,2]" },
            { tag: "null", value: null, token: "'null'", warning: "valueToken object value null" },
            { tag: "object", value: { a: "it's" }, token: "'{\"a\":\"it\\'s\"}'",
              warning: "valueToken object value {\"a\":\"it's\"}" }
        ];
    }

    function test_valueToken(data) {
        compare(formData.valueToken(data.value), data.token);
        compare(TestLog.contains("valueToken"), !!data.warning);
        if (data.warning) {
            verify(TestLog.contains(data.warning));
        }
    }

    // Every text, whatever characters it holds, gives one literal that
    // evaluates back to it and leaves the rest of the expression alone.
    function test_valueTokenRoundTrip_data() {
        return [
            { tag: "quotes", value: "it's \"here\"" },
            { tag: "backslashes", value: "a\\b\\'" },
            { tag: "closing the literal", value: "x') + ('y" },
            { tag: "line breaks", value: "one\ntwo\r\nthree" },
            { tag: "tab and nul", value: "a\tb\u0000c" },
            { tag: "line separators", value: "a\u2028b\u2029c" },
            { tag: "other controls", value: "\u0001\u001f\u007f\u0085" },
            { tag: "unicode", value: "Größe 東京" }
        ];
    }

    function test_valueTokenRoundTrip(data) {
        var expression = formData.expressionsList.addExpression("1", "", "test");
        var token = formData.valueToken(data.value);
        verify(!/[\u0000-\u001f\u2028\u2029]/.test(token), "raw control character in " + token);
        compare(expression.tryEval(token), data.value);
        compare(expression.tryEval(token + " + '|after'"), data.value + "|after");

        var list = [data.value, "b"];
        compare(expression.tryEval(formData.valueToken(list)), list);
        compare(expression.tryEval(formData.valueToken({ text: data.value })),
                JSON.stringify({ text: data.value }));
    }
}
