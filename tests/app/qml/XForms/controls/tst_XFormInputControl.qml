import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../../support/Find.js" as Find
import "../FormFixtures.js" as FormFixtures

// Text and number questions on a real form: what typing stores, calculated
// values and the recalculate button, relevance, validators, lengths, masks,
// spin steps, the input check before saving, the number keypad and the
// barcode branch.
Item {
    id: root

    width: 400
    height: 3000

    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo

        anchors.fill: parent
        z: 10
    }

    TestCase {
        id: testCase

        name: "XFormInputControl"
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

        Component {
            id: plainObject

            QtObject {
            }
        }

        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa' "
                + "xmlns:vexa='http://tallyform.example/xforms'>"
                + "<h:head><model><instance><data>"
                + "<name/><age/><price/><first/><total/><extra/><long/><badlength/><code/><loose/>"
                + "<step/><digits/><masked/><scan/><scanmin/><calc/>"
                + "</data></instance>"
                + "<bind nodeset='/data/name' type='string'/>"
                + "<bind nodeset='/data/age' type='int'/>"
                + "<bind nodeset='/data/price' type='decimal'/>"
                + "<bind nodeset='/data/first' type='string' calculate='concat(\"a\", /data/price)'/>"
                + "<bind nodeset='/data/total' type='decimal' calculate=' /data/price * 2'/>"
                + "<bind nodeset='/data/extra' type='string' relevant=' /data/age &gt; 0'/>"
                + "<bind nodeset='/data/long' type='int' vexa:fieldLength='20'/>"
                + "<bind nodeset='/data/badlength' type='int' vexa:fieldLength='wide'/>"
                + "<bind nodeset='/data/code' type='string' required='true()'/>"
                + "<bind nodeset='/data/loose' type='string'/>"
                + "<bind nodeset='/data/step' type='decimal'/>"
                + "<bind nodeset='/data/digits' type='int'/>"
                + "<bind nodeset='/data/masked' type='string'/>"
                + "<bind nodeset='/data/scan' type='barcode'/>"
                + "<bind nodeset='/data/scanmin' type='barcode'/>"
                + "<bind nodeset='/data/calc' type='decimal'/>"
                + "</model></h:head><h:body>"
                + "<input ref='/data/name'><label>Name</label></input>"
                + "<input ref='/data/age'><label>Age</label></input>"
                + "<input ref='/data/price'><label>Price</label></input>"
                + "<input ref='/data/first'><label>First</label></input>"
                + "<input ref='/data/total'><label>Total</label></input>"
                + "<input ref='/data/extra'><label>Extra</label></input>"
                + "<input ref='/data/long'><label>Long</label></input>"
                + "<input ref='/data/badlength'><label>Bad length</label></input>"
                + "<input ref='/data/code' vexa:inputMask='999-999'><label>Code</label></input>"
                + "<input ref='/data/loose' vexa:inputMask='999-999'><label>Loose</label></input>"
                + "<input ref='/data/step' appearance='spinner'><label>Step</label></input>"
                + "<input ref='/data/digits' appearance='numbers'><label>Digits</label></input>"
                + "<input ref='/data/masked' appearance='numbers' vexa:inputMask='99-99'><label>Masked</label></input>"
                + "<input ref='/data/scan'><label>Scan</label></input>"
                + "<input ref='/data/scanmin' appearance='minimal'><label>Scan minimal</label></input>"
                + "<input ref='/data/calc' appearance='calculator'><label>Calc</label></input>"
                + "</h:body></h:html>";

        function open() {
            var source = FormFixtures.surveyFolder("inputs", formText).fileUrl("inputs.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function control(form, nodeset) {
            var node = form.controlNodes[nodeset];
            verify(node && node.control, "no control for " + nodeset);
            return node.control;
        }

        // The value the record holds, unconverted (undefined when none).
        function stored(form, nodeset) {
            return form.formData.valueByField(form.schema.fieldNodes[nodeset]);
        }

        function type(item, text) {
            item.forceActiveFocus();
            tryVerify(function () { return item.activeFocus; }, 1000, "no focus");
            for (var i = 0; i < text.length; i++) {
                keyClick(text.charAt(i));
            }
        }

        function clearByKeys(item) {
            item.forceActiveFocus();
            item.selectAll();
            keyClick(Qt.Key_Backspace);
        }

        function init() {
            TestLog.clear();
        }

        function test_typedTextIsStoredWhenEditingFinishes_data() {
            return [
                { tag: "int", nodeset: "/data/age", text: "42", value: 42 },
                { tag: "decimal", nodeset: "/data/price", text: "-2.5", value: -2.5 },
                { tag: "string", nodeset: "/data/name", text: "Ann", value: "Ann" }
            ];
        }

        function test_typedTextIsStoredWhenEditingFinishes(data) {
            var form = open();
            var input = control(form, data.nodeset);
            type(input.textField, data.text);
            compare(input.changeReason, 1);
            verify(stored(form, data.nodeset) !== data.value, "stored before editing finished");
            keyClick(Qt.Key_Return);
            compare(stored(form, data.nodeset), data.value);

            // Emptying the field stores undefined at once.
            clearByKeys(input.textField);
            compare(input.textField.text, "");
            compare(stored(form, data.nodeset), undefined);
            keyClick(Qt.Key_Return);
            compare(stored(form, data.nodeset), undefined);
        }

        function test_clearButton() {
            var form = open();
            var input = control(form, "/data/name");
            var loader = Find.all(input.textField, "clearButtonLoader")[0];
            verify(!loader.active, "made on first need");
            type(input.textField, "Ann");
            keyClick(Qt.Key_Return);
            verify(loader.visible);
            input.valid = false;
            input.setValue("Bob", 2);
            loader.item.clicked();
            compare(input.textField.text, "");
            compare(input.changeReason, 1);
            verify(input.valid);
            compare(stored(form, "/data/name"), undefined);
            verify(!loader.visible);
        }

        function test_calculatedValueAndRecalculateButton() {
            var form = open();
            var total = control(form, "/data/total");
            control(form, "/data/price").setValue(3);
            compare(total.textField.text, "6");
            compare(total.changeReason, 3);
            compare(stored(form, "/data/total"), 6);
            compare(total.textField.textColor, form.style.inputAltTextColor);
            var button = total.calculateButtonLoader;
            verify(!button.visible);

            clearByKeys(total.textField);
            type(total.textField, "7");
            keyClick(Qt.Key_Return);
            compare(total.changeReason, 1);
            verify(button.visible);
            compare(button.item.source.toString().slice(-"images/refresh_update.png".length),
                    "images/refresh_update.png");
            // The picture is found (it lies in the form engine's images/).
            tryCompare(button.item.image, "status", Image.Ready);

            // The user's value holds while the calculation's inputs change.
            control(form, "/data/price").setValue(4);
            compare(total.textField.text, "7");
            compare(stored(form, "/data/total"), 7);

            mouseClick(button.item);
            compare(total.textField.text, "8");
            compare(total.changeReason, 3);
            compare(stored(form, "/data/total"), 8);
            verify(!button.visible);
            control(form, "/data/price").setValue(5);
            compare(total.textField.text, "10");
        }

        function test_ownWriteIsNotAppliedBack() {
            var form = open();
            var total = control(form, "/data/total");
            total.setValue(5);
            form.formData.changeBinding = total.binding;
            total.calculatedValue = 99;
            compare(total.textField.text, "5");
            compare(total.changeReason, 2);
        }

        function test_lossOfRelevanceClearsTheQuestion() {
            var form = open();
            control(form, "/data/age").setValue(5);
            var extra = control(form, "/data/extra");
            verify(extra.relevant);
            type(extra.textField, "kept");
            keyClick(Qt.Key_Return);
            compare(stored(form, "/data/extra"), "kept");
            control(form, "/data/age").setValue(0);
            verify(!extra.relevant);
            compare(extra.textField.text, "");
            compare(stored(form, "/data/extra"), undefined);
            compare(extra.changeReason, 3);
            verify(extra.valid);
            compare(extra.validateInput(), undefined);
            verify(TestLog.contains("Validation not relevant:"));
        }

        function test_validators_data() {
            return [
                { tag: "int digits", nodeset: "/data/age", text: "-12", acceptable: true },
                { tag: "int point", nodeset: "/data/age", text: "1.5", acceptable: false },
                { tag: "int sign only", nodeset: "/data/age", text: "-", acceptable: false },
                { tag: "decimal leading point", nodeset: "/data/price", text: ".5", acceptable: true },
                { tag: "decimal", nodeset: "/data/price", text: "-10.25", acceptable: true },
                { tag: "decimal trailing point", nodeset: "/data/price", text: "1.", acceptable: false },
                { tag: "decimal comma", nodeset: "/data/price", text: "1,5", acceptable: false },
                { tag: "decimal two commas", nodeset: "/data/price", text: "1,5,", acceptable: false },
                { tag: "string", nodeset: "/data/name", text: "1.", acceptable: true }
            ];
        }

        function test_validators(data) {
            var form = open();
            var input = control(form, data.nodeset);
            input.textField.text = data.text;
            compare(input.inputReadable, data.acceptable);
            compare(input.textField.textColor, data.acceptable ? form.style.inputTextColor
                                                               : form.style.inputErrorTextColor);
        }

        // Numbers as typed, key by key, in an English and a German locale:
        // the record holds the number the field shows, or nothing and the
        // message that the text is no number; never another number.
        function test_numbersAsTyped_data() {
            return [
                { tag: "en decimal comma", locale: "en_US", nodeset: "/data/price", keys: "4,25", shown: "4,25", value: undefined, invalid: true },
                { tag: "de decimal comma", locale: "de_DE", nodeset: "/data/price", keys: "4,25", shown: "4,25", value: 4.25 },
                { tag: "en decimal point", locale: "en_US", nodeset: "/data/price", keys: "4.25", shown: "4.25", value: 4.25 },
                { tag: "de decimal point", locale: "de_DE", nodeset: "/data/price", keys: "4.25", shown: "4.25", value: 4.25 },
                { tag: "de negative comma", locale: "de_DE", nodeset: "/data/price", keys: "-0,5", shown: "-0,5", value: -0.5 },
                { tag: "de two marks", locale: "de_DE", nodeset: "/data/price", keys: "1.2,5", shown: "1.25", value: 1.25 },
                { tag: "en int with a letter", locale: "en_US", nodeset: "/data/age", keys: "3x", shown: "3", value: 3 },
                { tag: "de int with a letter", locale: "de_DE", nodeset: "/data/age", keys: "3x", shown: "3", value: 3 },
                { tag: "en decimal with a letter", locale: "en_US", nodeset: "/data/price", keys: "2.5e1", shown: "2.51", value: 2.51 },
                { tag: "en trailing point", locale: "en_US", nodeset: "/data/price", keys: "7.", shown: "7.", value: undefined, invalid: true }
            ];
        }

        function test_numbersAsTyped(data) {
            var form = open();
            form.locale = Qt.locale(data.locale);
            var input = control(form, data.nodeset);
            // An earlier answer must not stay behind a text that reads as
            // nothing.
            input.setValue(9, 1);
            compare(stored(form, data.nodeset), 9);
            clearByKeys(input.textField);
            type(input.textField, data.keys);
            compare(input.textField.text, data.shown);
            keyClick(Qt.Key_Tab);
            tryVerify(function () { return !input.textField.activeFocus; });
            compare(stored(form, data.nodeset), data.value);
            if (data.value !== undefined)
                compare(Number(input.textField.text.replace(",", ".")), data.value, "the shown number is the stored one");
            var error = input.validateInput();
            if (data.invalid) {
                verify(error, "no invalid-value message");
                verify(/<b>Price<\/b>: ".*" is not a number/.test(error.message), error.message);
            } else {
                compare(error, undefined);
            }
        }

        function test_maximumLength_data() {
            return [
                { tag: "field length", nodeset: "/data/long", length: 20 },
                { tag: "length not a number", nodeset: "/data/badlength", length: 9 },
                { tag: "int", nodeset: "/data/age", length: 9 },
                { tag: "decimal", nodeset: "/data/price", length: 255 },
                { tag: "string", nodeset: "/data/name", length: 255 }
            ];
        }

        function test_maximumLength(data) {
            var form = open();
            compare(control(form, data.nodeset).textField.maximumLength, data.length);
        }

        // Unacceptable numbers fail the check before saving, with the
        // question's label; acceptable and empty ones pass.
        function test_inputCheck_data() {
            return [
                { tag: "decimal sign only", nodeset: "/data/price", text: "-", label: "Price",
                  message: '<b>Price</b>: "-" is not a number (decimals are written with ".")' },
                { tag: "decimal trailing point", nodeset: "/data/price", text: "1.", label: "Price",
                  message: '<b>Price</b>: "1." is not a number (decimals are written with ".")' },
                { tag: "decimal empty", nodeset: "/data/price", text: "" },
                { tag: "decimal", nodeset: "/data/price", text: "1.5" },
                { tag: "required mask unfilled", nodeset: "/data/code", text: "12", label: "Code" },
                { tag: "required mask empty", nodeset: "/data/code", text: "", label: "Code" },
                { tag: "required mask filled", nodeset: "/data/code", text: "123-456" },
                { tag: "optional mask empty", nodeset: "/data/loose", text: "" },
                { tag: "optional mask unfilled", nodeset: "/data/loose", text: "12", label: "Loose" }
            ];
        }

        function test_inputCheck(data) {
            var form = open();
            var input = control(form, data.nodeset);
            input.textField.text = data.text;
            var error = input.validateInput();
            if (data.label === undefined) {
                compare(error, undefined);
                return;
            }
            verify(error, "no input error");
            compare(error.message, data.message || "<b>" + data.label + "</b> input is invalid");
            compare(error.nodeset, data.nodeset);
            compare(error.controlNode, form.controlNodes[data.nodeset]);
            compare(error.field, form.schema.fieldNodes[data.nodeset]);
            compare(error.activeExpression, input.textField.text);
        }

        function test_maskComesFromTheBodyElement() {
            var form = open();
            compare(control(form, "/data/code").textField.inputMask, "999-999; ");
            compare(control(form, "/data/name").textField.inputMask, "");
        }

        function test_spinSteps_data() {
            return [
                { tag: "keeps two decimals", text: "1.99", step: 1, shown: "2.00", value: 2 },
                { tag: "keeps one decimal", text: "0.1", step: -1, shown: "0.0", value: 0 },
                { tag: "one decimal up", text: "2.5", step: 1, shown: "2.6", value: 2.6 },
                { tag: "whole", text: "3", step: -1, shown: "2", value: 2 },
                { tag: "empty", text: "", step: 1, shown: "1", value: 1 },
                { tag: "no number clears", text: "1.2.3", step: 1, shown: "", value: undefined }
            ];
        }

        function test_spinSteps(data) {
            var form = open();
            var input = control(form, "/data/step");
            verify(input.showSpinners);
            input.textField.text = data.text;
            input.spinValue({ step: data.step }, false);
            compare(input.textField.text, data.shown);
            compare(input.changeReason, 1);
            var value = stored(form, "/data/step");
            if (data.value === undefined) {
                compare(value, undefined);
            } else {
                verify(Math.abs(value - data.value) < 1e-9, value);
            }
        }

        // The click each spin key plays is shipped beside the controls.
        function test_spinSoundsAreShipped() {
            var input = control(open(), "/data/step");
            ["minusSpinner", "plusSpinner"].forEach(function (name) {
                var button = findChild(input, name).item;
                verify(button, name);
                verify(Velkit.fileInfo(button.soundSource).exists, String(button.soundSource));
            });
        }

        function test_spinButtonClick() {
            var form = open();
            var input = control(form, "/data/step");
            var plus = Find.all(input, "plusSpinner")[0];
            tryVerify(function () { return plus.item && plus.width > 0; });
            plus.item.clicked();
            compare(input.textField.text, "1");
            compare(stored(form, "/data/step"), 1);
            var minus = Find.all(input, "minusSpinner")[0];
            minus.item.clicked();
            compare(input.textField.text, "0");
        }

        function keypadOf(input) {
            input.textField.forceActiveFocus();
            tryVerify(function () { return input.keypadLoader && input.keypadLoader.item; }, 1000, "no keypad");
            return input.keypadLoader.item.keypad;
        }

        function keyOf(keypad, key) {
            for (var i = 0; i < keypad.children.length; i++) {
                if (keypad.children[i].key === key) {
                    return keypad.children[i];
                }
            }
            return null;
        }

        function test_numberKeypad() {
            var form = open();
            var input = control(form, "/data/digits");
            var keypad = keypadOf(input);
            verify(!Find.all(keypad, "pointKey")[0].visible);
            verify(Find.all(keypad, "signKey")[0].visible);
            var zero = Find.all(keypad, "zeroKey")[0];
            tryVerify(function () { return zero.width > 0; });
            verify(zero.width > keyOf(keypad, Qt.Key_1).width * 1.5, "0 spans two columns");

            var reason = input.changeReason;
            [[Qt.Key_1, "1"], [Qt.Key_2, "2"], [Qt.Key_plusminus, "±"], [Qt.Key_Delete, "←"],
             [Qt.Key_0, "0"]].forEach(function (key) {
                keypad.keyPressed(key[0], key[1]);
            });
            compare(input.textField.text, "-10");
            compare(input.changeReason, reason);
            keypad.keyPressed(Qt.Key_Return, "↵");
            compare(stored(form, "/data/digits"), -10);
            compare(input.changeReason, reason);

            input.textField.focus = false;
            tryVerify(function () { return !input.keypadLoader.visible; });
            compare(input.keypadLoader.height, 0);
        }

        function test_maskedKeypad() {
            var form = open();
            var input = control(form, "/data/masked");
            var keypad = keypadOf(input);
            verify(!Find.all(keypad, "pointKey")[0].visible);
            verify(!Find.all(keypad, "signKey")[0].visible);
            var zero = Find.all(keypad, "zeroKey")[0];
            tryVerify(function () { return zero.width > 0; });
            compare(zero.x, keyOf(keypad, Qt.Key_2).x);
            compare(zero.width, keyOf(keypad, Qt.Key_2).width);
            [[Qt.Key_1, "1"], [Qt.Key_2, "2"], [Qt.Key_3, "3"]].forEach(function (key) {
                keypad.keyPressed(key[0], key[1]);
            });
            compare(input.textField.text, "12-3");
        }

        // The calculator's keys change only the text; the value is stored
        // when editing finishes, and the field's text goes back to the unit.
        function test_calculatorPanel() {
            var form = open();
            var input = control(form, "/data/calc");
            input.textField.forceActiveFocus();
            tryVerify(function () { return input.keypadLoader && input.keypadLoader.item; }, 1000, "no calculator");
            var calculator = input.keypadLoader.item.calculator;
            verify(!calculator.display.visible);
            var reason = input.changeReason;
            ["1", "2", "+"].forEach(calculator.alu.doOperation);
            compare(Find.all(input.keypadLoader.item, "expressionText")[0].text, "12 + 12");
            ["3", "="].forEach(calculator.alu.doOperation);
            compare(input.textField.text, "15");
            compare(input.changeReason, reason);
            verify(input.textField.activeFocus, "the field keeps the focus");
            keyClick(Qt.Key_Return);
            compare(stored(form, "/data/calc"), 15);
            input.textField.text = "4.5";
            input.textField.editingFinished();
            compare(calculator.alu.input, "4.5");
        }

        function test_barcodeWithCamera() {
            var form = open();
            var input = control(form, "/data/scan");
            var minimal = control(form, "/data/scanmin");
            input.cameraAvailable = true;
            minimal.cameraAvailable = true;
            verify(input.barcodeButtonLoader.visible);
            tryCompare(input.barcodeButtonLoader.item.image, "status", Image.Ready);
            verify(input.textField.visible);
            verify(minimal.barcodeButtonLoader.visible);
            verify(!minimal.textField.visible);

            input.scanBarcode();
            var page = form.popoverStackView.currentItem;
            verify(page, "no scan page");
            compare(page.formElement, input.formElement);
            page.scanView.codeScanned("4006381333931");
            compare(input.textField.text, "4006381333931");
            compare(input.changeReason, 1);
            compare(stored(form, "/data/scan"), "4006381333931");
        }

        function test_barcodeWithoutCamera() {
            var form = open();
            var input = control(form, "/data/scan");
            input.cameraAvailable = false;
            verify(!input.barcodeButtonLoader.visible);
            var depth = form.popoverStackView.depth;
            input.scanBarcode();
            compare(form.popoverStackView.depth, depth);
            verify(TestLog.contains("No available cameras to scan barcode"));
        }

        // A calculated question whose control takes no calculated value is
        // skipped with a warning; the later questions keep their calculation.
        function test_bindCalculatesSkipsControlsWithoutCalculatedValue() {
            var form = open();
            var total = control(form, "/data/total");
            total.calculatedValue = undefined;
            form.controlNodes["/data/first"].control = createTemporaryObject(plainObject, testCase);
            form.bindCalculates();
            verify(TestLog.contains("Control takes no calculated value: /data/first"));
            control(form, "/data/price").setValue(6);
            compare(total.textField.text, "12");
        }
    }
}
