import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../app/qml/XForms"
import "../support"
import "../support/Find.js" as Find
import "ChoiceSurvey.js" as ChoiceSurvey

// Autocomplete questions on a real form: typing narrows the choices, a pick
// writes the name and shows the label, the clear button, values from
// outside, new choice lists and read-only binds.
Item {
    id: root

    width: 520
    height: 700

    AppStandIn {
        id: app
    }

    TestCase {
        id: testCase

        name: "XFormSelect1ControlAuto"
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

        function type(form, field, text) {
            form.ensureItemVisible(field);
            field.textField.forceActiveFocus();
            tryVerify(function () { return field.textField.activeFocus; }, 1000, "no focus");
            for (var i = 0; i < text.length; i++) {
                keyClick(text.charAt(i));
            }
        }

        function shownLabels(select) {
            return Find.all(select.selectList, "radioButton").map(function (button) {
                return button.text;
            });
        }

        function test_typingNarrowsThePicksWrite() {
            var form = open();
            var select = control(form, "/data/auto");
            var field = select.selectField;
            type(form, field, "rE");
            verify(field.dropdownVisible, "typing opens the list");
            compare(ChoiceSurvey.names(select.items), ["red", "green"]);
            compare(shownLabels(select), ["Red", "Green"]);

            tryVerify(function () { return Find.all(select.selectList, "radioButton").length === 2; });
            // What a click does (clicks are tested in tst_XFormChoiceItems.qml).
            var green = Find.all(select.selectList, "radioButton")[1];
            green.checked = true;
            green.clicked();
            compare(stored(form, "/data/auto"), "green");
            compare(field.text, "Green");
            verify(!field.dropdownVisible, "a pick closes the list");

            // Emptying the text closes the list; all choices come back.
            field.textField.selectAll();
            keyClick(Qt.Key_Backspace);
            verify(!field.dropdownVisible);
            compare(select.items.length, 4);
        }

        // The clear button empties the field and the answer.
        function test_clearButton() {
            var form = open();
            var select = control(form, "/data/auto");
            var field = select.selectField;
            select.setValue("blue");
            compare(field.text, "Blue");
            var loader = field.textField.actionButtonLoader;
            verify(loader.visible, "a clear button");
            loader.item.clicked();
            compare(field.text, "");
            verify(!field.dropdownVisible);
            compare(select.value, undefined);
            compare(stored(form, "/data/auto"), undefined);
            compare(select.items.length, 4);
        }

        // setValue labels from every choice, not only those the text left.
        function test_setValue_data() {
            return [
                { tag: "among the shown", value: "red", text: "Red" },
                { tag: "not among the shown", value: "blue", text: "Blue" },
                { tag: "no choice", value: "zz", text: "zz" },
                { tag: "markup stays text", value: "<b>x</b>", text: "<b>x</b>" },
                { tag: "undefined", value: undefined, text: "" }
            ];
        }

        function test_setValue(data) {
            var form = open();
            var select = control(form, "/data/auto");
            type(form, select.selectField, "re");
            select.setValue(data.value);
            compare(select.selectField.text, data.text);
            compare(stored(form, "/data/auto"), data.value);
            verify(!select.selectField.dropdownVisible);
        }

        function test_labelsMatchInTheFormLanguage() {
            var form = open();
            var select = control(form, "/data/auto");
            form.language = "Français (fr)";
            select.refilter("ou");
            compare(ChoiceSurvey.names(select.items), ["red"]);
            select.setValue("green");
            compare(select.selectField.text, "Vert");
        }

        function test_withoutChoices() {
            var form = open();
            var field = control(form, "/data/autonone").selectField;
            compare(field.originalCount, 0);
            verify(!field.textField.enabled);
            verify(!field.arrow.visible);
        }

        function test_readOnly() {
            var form = open();
            var select = control(form, "/data/autolocked");
            var field = select.selectField;
            verify(field.textField.readOnly);
            verify(!field.arrow.visible);
            select.setValue("a");
            compare(field.text, "A");
            compare(stored(form, "/data/autolocked"), "a");
        }

        // A new choice list keeps an answer that is still a choice and
        // clears one that is not, except while a record loads; a language
        // change keeps it.
        function test_newChoiceList() {
            var form = open();
            var region = form.schema.fieldNodes["/data/region"].binding;
            var select = control(form, "/data/cityauto");
            form.formData.setValue(region, "n");
            compare(ChoiceSurvey.names(select.originalitems), ["paris", "lyon"]);
            select.setValue("lyon");
            form.formData.setValue(region, "s");
            compare(select.value, "lyon");
            compare(select.selectField.text, "Lyon (south)");
            compare(ChoiceSurvey.names(select.items), ["lyon", "nice"]);

            select.setValue("nice");
            form.formData.setValue(region, "n");
            compare(select.value, undefined);
            compare(select.selectField.text, "");
            compare(stored(form, "/data/cityauto"), undefined);
            compare(ChoiceSurvey.names(select.items), ["paris", "lyon"]);

            select.setValue("paris");
            form.initializing = true;
            form.formData.setValue(region, "s");
            form.initializing = false;
            compare(stored(form, "/data/cityauto"), "paris");

            var town = control(form, "/data/townauto");
            compare(ChoiceSurvey.names(town.originalitems), ["brest", "arles"]);
            town.setValue("brest");
            form.language = "Français (fr)";
            compare(town.value, "brest");
            compare(town.selectField.text, "Ville de Brest");
        }
    }
}
