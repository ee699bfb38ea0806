import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../app/qml/XForms"
import "../support"
import "../support/Find.js" as Find
import "ChoiceSurvey.js" as ChoiceSurvey

// Select-multiple questions on a real form: the stored list of names in
// checking order, values from outside, the minimal field's labels, columns,
// relevance and read-only binds.
Item {
    id: root

    width: 520
    height: 700

    AppStandIn {
        id: app
    }

    TestCase {
        id: testCase

        name: "XFormSelectControl"
        when: windowShown

        PositionSourceManagerStandIn {
            id: positionManager
        }

        Component {
            id: formComponent

            XForm {
                width: root.width
                height: root.height
                positionSourceManager: positionManager
            }
        }

        function open() {
            var form = createTemporaryObject(formComponent, root, { source: ChoiceSurvey.formUrl() });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function control(form, nodeset) {
            var node = form.controlNodes[nodeset];
            verify(node && node.control, "no control for " + nodeset);
            return node.control;
        }

        function stored(form, nodeset) {
            return form.formData.valueByField(form.schema.fieldNodes[nodeset]);
        }

        function boxes(select) {
            return Find.all(select, "checkBox");
        }

        function checkedNames(select) {
            return boxes(select).filter(function (box) {
                return box.checked;
            }).map(function (box) {
                return box.parent.value;
            });
        }

        // What a user's click does to a check box (the clicks themselves
        // are tested in tst_XFormChoiceItems.qml), unless it is disabled.
        function click(form, box) {
            if (box.enabled) {
                box.checked = !box.checked;
                box.clicked();
            }
        }

        function test_namesInCheckingOrder() {
            var form = open();
            var select = control(form, "/data/multimin");
            var field = select.selectField;
            // A tap on the field (taps are tested in tst_XFormChoiceItems.qml).
            field.mouseArea.clicked(null);
            verify(select.selectPanel.visible, "the panel drops down");
            var b = boxes(select);
            [1, 0, 2].forEach(function (index) {
                click(form, b[index]);
            });
            compare(stored(form, "/data/multimin"), ["b", "a", "c"]);
            compare(field.text, "A,B,C");
            verify(field.dropdownVisible, "checking keeps the list open");

            click(form, b[0]);
            compare(stored(form, "/data/multimin"), ["b", "c"]);
            click(form, b[1]);
            click(form, b[2]);
            compare(stored(form, "/data/multimin"), undefined);
            compare(field.text, "");
        }

        function test_setValue_data() {
            return [
                { tag: "list", value: ["c", "a"], stored: ["a", "c"], checked: ["a", "c"] },
                { tag: "text", value: "a,c", stored: ["a", "c"], checked: ["a", "c"] },
                { tag: "text with blanks", value: "a, c", stored: ["a", "c"], checked: ["a", "c"] },
                { tag: "null", value: null, stored: undefined, checked: [] },
                { tag: "empty text", value: "", stored: undefined, checked: [] },
                { tag: "empty list", value: [], stored: undefined, checked: [] },
                { tag: "undefined", value: undefined, stored: undefined, checked: [] },
                { tag: "strict comparison", value: [1], stored: undefined, checked: [] }
            ];
        }

        // From an empty record, names are stored in choice order.
        function test_setValue(data) {
            var form = open();
            var select = control(form, "/data/multi");
            select.setValue(data.value);
            compare(stored(form, "/data/multi"), data.stored);
            compare(checkedNames(select), data.checked);
        }

        function test_storedOrderAndUnknownNamesStay() {
            var form = open();
            var select = control(form, "/data/multimin");
            var binding = form.schema.fieldNodes["/data/multimin"].binding;
            form.formData.setValue(binding, ["c", "a"]);
            select.setValue(["c", "a"]);
            compare(stored(form, "/data/multimin"), ["c", "a"]);

            form.formData.setValue(binding, ["a", "zz"]);
            select.setValue(["a", "zz"]);
            compare(checkedNames(select), ["a"]);
            compare(select.selectField.text, "A");
            click(form, boxes(select)[1]);
            compare(stored(form, "/data/multimin"), ["a", "zz", "b"]);
        }

        // A stored 0 is the name "0", not the absence of names.
        function test_zeroIsAName() {
            var form = open();
            var select = control(form, "/data/multi");
            form.formData.setValue(form.schema.fieldNodes["/data/multi"].binding, 0);
            select.checkValue(true, "a");
            compare(stored(form, "/data/multi"), ["0", "a"]);
        }

        function test_languageRelabelsTheField() {
            var form = open();
            var select = control(form, "/data/multimin");
            select.setValue(["b", "a"]);
            compare(select.selectField.text, "A,B");
            form.language = "Français (fr)";
            compare(select.selectField.text, "Ah,Bé");
            compare(stored(form, "/data/multimin"), ["a", "b"]);
        }

        function test_columns() {
            var form = open();
            compare(control(form, "/data/multi").columns, 1);
            compare(control(form, "/data/multimin").columns, 1);
            var compact = control(form, "/data/multicompact");
            compare(compact.columns, Math.floor(compact.selectPanel.width / form.style.gridColumnWidth));
            verify(compact.columns > 1, "several columns on a wide form");
        }

        function test_readOnly() {
            var form = open();
            var select = control(form, "/data/multilocked");
            var box = boxes(select)[0];
            verify(!box.enabled);
            click(form, box);
            compare(stored(form, "/data/multilocked"), undefined);
            select.setValue(["b"]);
            compare(stored(form, "/data/multilocked"), ["b"]);
        }

        function test_lossOfRelevanceClears() {
            var form = open();
            var select = control(form, "/data/multi");
            select.setValue(["a", "b"]);
            select.parent.relevant = false;
            compare(stored(form, "/data/multi"), undefined);
            compare(checkedNames(select), []);
        }
    }
}
