import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../app/qml/XForms"
import "../support"
import "../support/Find.js" as Find
import "ChoiceSurvey.js" as ChoiceSurvey

// Select-one questions on a real form: values from outside, the user's
// picks, presentations by appearance, choice lists from a filter and from
// an external list, relevance and read-only binds.
Item {
    id: root

    width: 520
    height: 700

    AppStandIn {
        id: app
    }

    TestCase {
        id: testCase

        name: "XFormSelect1Control"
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

        // Scrolls the form to the field and waits until it is laid out in view.
        function reveal(form, field) {
            form.ensureItemVisible(field);
            var view = form.currentItem.scrollView.flickableItem;
            tryVerify(function () {
                var centre = field.mapToItem(view, field.width / 2, field.height / 2);
                return centre.y > 0 && centre.y < view.height;
            }, 1000, "the field is not in view");
        }

        function stored(form, nodeset) {
            return form.formData.valueByField(form.schema.fieldNodes[nodeset]);
        }

        function radios(select) {
            return Find.all(select, "radioButton");
        }

        function checkedNames(select) {
            return radios(select).filter(function (button) {
                return button.checked;
            }).map(function (button) {
                return button.parent.value;
            });
        }

        // What a user's click does to a radio button (the clicks
        // themselves are tested in tst_XFormChoiceItems.qml): its check
        // state toggles, then clicked() follows; a disabled one takes none.
        function pick(form, button) {
            if (!button.enabled) {
                return;
            }
            button.checked = !button.checked;
            button.clicked();
        }

        function init() {
            TestLog.clear();
        }

        function test_setValue_data() {
            return [
                { tag: "a choice", nodeset: "/data/colour", value: "green", label: "Green", valid: true,
                  checked: ["green"] },
                { tag: "number matches its text", nodeset: "/data/number", value: 2, label: "Two", valid: true,
                  checked: ["2"] },
                { tag: "no choice", nodeset: "/data/colour", value: "zz", label: "<font color=\"grey\">zz</font>",
                  valid: false, checked: [] },
                { tag: "markup is escaped", nodeset: "/data/colour", value: "<img src=\"x.png\">&",
                  label: "<font color=\"grey\">&lt;img src=&quot;x.png&quot;&gt;&amp;</font>", valid: false,
                  checked: [] },
                { tag: "undefined", nodeset: "/data/colour", value: undefined, label: "", valid: true, checked: [] }
            ];
        }

        function test_setValue(data) {
            var form = open();
            var select = control(form, data.nodeset);
            select.setValue("red");
            select.setValue(data.value);
            compare(select.value, data.value);
            compare(select.valueLabel, data.label);
            compare(select.valueValid, data.valid);
            compare(stored(form, data.nodeset), data.value);
            compare(checkedNames(select), data.checked);
        }

        // The user picks through the radio items; the group's value comes
        // before its label, and picking the chosen choice clears it.
        function test_userPicks() {
            var form = open();
            var select = control(form, "/data/colour");
            var seen = [];
            select.radioGroup.valueChanged.connect(function () { seen.push(["value", select.radioGroup.label]); });
            select.radioGroup.labelChanged.connect(function () { seen.push(["label", select.radioGroup.value]); });
            select.setValue("zz");
            seen = [];
            var green = radios(select)[1];
            pick(form, green);
            compare(select.value, "green");
            compare(select.valueLabel, "Green");
            verify(select.valueValid, "a picked choice is valid");
            compare(stored(form, "/data/colour"), "green");
            compare(seen, [["value", "<font color=\"grey\">zz</font>"], ["label", "green"]]);

            pick(form, radios(select)[0]);
            compare(checkedNames(select), ["red"]);
            pick(form, radios(select)[0]);
            compare(select.value, undefined);
            compare(select.radioGroup.label, undefined);
            compare(stored(form, "/data/colour"), undefined);
            compare(checkedNames(select), []);
        }

        function test_labelFollowsTheLanguage() {
            var form = open();
            var select = control(form, "/data/colour");
            select.setValue("blue");
            form.language = "Français (fr)";
            compare(select.valueLabel, "Bleu");
            compare(radios(select)[0].text, "Rouge");
            compare(select.value, "blue");
        }

        function test_minimalField() {
            var form = open();
            var select = control(form, "/data/mini");
            var field = select.selectField;
            verify(field, "a select field");
            verify(!select.selectPanel, "no panel");
            verify(!select.selectList.visible);
            compare(select.selectList.height, 0);

            select.setValue("zz");
            compare(field.text, "<font color=\"grey\">zz</font>");
            verify(field.valueText.font.strikeout, "unmatched names are struck through");

            reveal(form, field);
            mouseClick(field);
            verify(field.dropdownVisible);
            verify(select.selectList.visible);
            compare(select.selectList.height, 150 * Velkit.displayScaleFactor + 2 * select.padding);
            verify(String(field.arrow.source).indexOf("arrow-up.png") >= 0);

            compare(select.selectList.itemView.count, 3);
            tryVerify(function () { return radios(select.selectList).length === 3; }, 1000, "rows made");
            var buttons = radios(select.selectList);
            pick(form, buttons[1]);
            verify(!field.dropdownVisible, "a pick closes the list");
            compare(field.text, "B");
            verify(!field.valueText.font.strikeout);
            compare(stored(form, "/data/mini"), "b");
            verify(String(field.arrow.source).indexOf("arrow-down.png") >= 0);
        }

        function test_minimalWithoutChoices() {
            var form = open();
            var field = control(form, "/data/nochoice").selectField;
            compare(field.count, 0);
            verify(!field.arrow.visible);
            verify(!field.mouseArea.enabled);
            reveal(form, field);
            mouseClick(field);
            verify(!field.dropdownVisible);
        }

        function test_columns() {
            var form = open();
            compare(control(form, "/data/colour").selectPanel.columns, 1);
            var likert = control(form, "/data/likert");
            compare(likert.selectPanel.columns, 5);
            radios(likert).forEach(function (button) {
                compare(button.orientation, Qt.Vertical);
            });

            // "compact" takes as many columns as fit, following the width.
            var panel = control(form, "/data/compact").selectPanel;
            var counts = [700, 300].map(function (width) {
                form.width = width;
                compare(panel.columns, Math.floor(panel.width / form.style.gridColumnWidth));
                return panel.columns;
            });
            verify(counts[0] > counts[1], counts);
        }

        // The likert bar runs from the first column's centre to the last's.
        function test_likertBar() {
            var form = open();
            var panel = control(form, "/data/likert").selectPanel;
            var bar = Find.all(panel, "likertBar")[0];
            verify(bar && bar.item, "a bar");
            var half = panel.width / 5 / 2;
            fuzzyCompare(bar.x, half, 0.5);
            fuzzyCompare(bar.width, panel.width - 2 * half, 0.5);
            verify(bar.z < 0, "behind the items");
            var buttons = radios(panel);
            var first = buttons[0].mapToItem(panel, buttons[0].width / 2, 0);
            var last = buttons[4].mapToItem(panel, buttons[4].width / 2, 0);
            // The grid's spacing aside, the columns are as wide as the bar
            // takes them to be.
            fuzzyCompare(bar.x, first.x, form.style.gridSpacing);
            fuzzyCompare(bar.x + bar.width, last.x, form.style.gridSpacing);
        }

        // A read-only question cannot be changed by the user; from outside
        // it can.
        function test_readOnly() {
            var form = open();
            var select = control(form, "/data/locked");
            select.setValue("a");
            var button = radios(select)[1];
            verify(!button.enabled);
            pick(form, button);
            compare(select.value, "a");
            compare(stored(form, "/data/locked"), "a");
            select.setValue("b");
            compare(stored(form, "/data/locked"), "b");
            compare(checkedNames(select), ["b"]);
        }

        function test_lossOfRelevanceClears() {
            var form = open();
            var gate = form.schema.fieldNodes["/data/gate"].binding;
            form.formData.setValue(gate, 1);
            var select = control(form, "/data/gated");
            verify(select.relevant);
            select.setValue("a");
            form.formData.setValue(gate, 0);
            verify(!select.relevant);
            compare(select.value, undefined);
            compare(stored(form, "/data/gated"), undefined);
        }

        // A new filter result keeps an answer that is still a choice
        // (labelled from the new list) and clears one that is not, except
        // while a record loads.
        function test_newChoiceList() {
            var form = open();
            var region = form.schema.fieldNodes["/data/region"].binding;
            var select = control(form, "/data/city");
            form.formData.setValue(region, "n");
            compare(ChoiceSurvey.names(select.items), ["paris", "lyon"]);
            compare(radios(select).length, 2);
            pick(form, radios(select)[1]);
            compare(stored(form, "/data/city"), "lyon");

            form.formData.setValue(region, "s");
            compare(ChoiceSurvey.names(select.items), ["lyon", "nice"]);
            compare(select.value, "lyon");
            compare(select.valueLabel, "Lyon (south)");
            compare(stored(form, "/data/city"), "lyon");
            compare(checkedNames(select), ["lyon"]);

            select.setValue("nice");
            form.formData.setValue(region, "n");
            compare(select.value, undefined);
            compare(stored(form, "/data/city"), undefined);

            select.setValue("paris");
            form.initializing = true;
            form.formData.setValue(region, "s");
            form.initializing = false;
            compare(select.value, "paris");
            compare(select.valueLabel, "<font color=\"grey\">paris</font>");
            compare(stored(form, "/data/city"), "paris");
        }

        // The choices of an external list follow the language; the answer
        // stays, also one that is no choice.
        function test_externalListLanguage() {
            var form = open();
            var select = control(form, "/data/town");
            compare(ChoiceSurvey.names(select.items), ["brest", "arles"]);
            select.setValue("arles");
            form.language = "Français (fr)";
            compare(select.valueLabel, "Ville d'Arles");
            compare(stored(form, "/data/town"), "arles");
            select.setValue("zz");
            form.language = "English (en)";
            compare(select.value, "zz");
            compare(stored(form, "/data/town"), "zz");
        }

        // The itemset filtered before the control existed: the control
        // starts with its choices.
        function test_choicesAtCompletion() {
            var form = open();
            compare(ChoiceSurvey.names(control(form, "/data/town").items), ["brest", "arles"]);
            compare(radios(control(form, "/data/town")).length, 2);
        }

        // A choice question with a calculation takes none, and the
        // calculations after it still run.
        function test_calculatedChoiceDoesNotStopLaterCalculations() {
            var form = open();
            verify(!("calculatedValue" in control(form, "/data/calcchoice")));
            verify(TestLog.contains("Control takes no calculated value:"));
            form.formData.setValue(form.schema.fieldNodes["/data/region"].binding, "n");
            compare(stored(form, "/data/after"), "after n");
        }
    }
}
