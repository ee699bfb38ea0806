import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Layouts 1.15
import QtMultimedia 5.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../media"
import "../pickers"
import "../widgets"
import "../model/XForm.js" as XFormJS
import "XFormInputRules.js" as InputRules

// The control of free input: text, whole numbers, decimals, barcodes and
// every other input type without a control of its own. One row of an
// optional minus spin button, the text field, an optional plus spin button,
// the recalculate button and the barcode button; below it, while the field
// has the focus, an optional number keypad or calculator.
RowLayout {
    id: inputLayout

    property var formElement
    property var binding
    property var formData
    property var constraint
    property var calculatedValue
    property int changeReason: 0
    readonly property bool relevant: parent ? !!parent.relevant : true
    property bool valid: true

    property var appearance: formElement && formElement["@appearance"] ? formElement["@appearance"] : ""
    readonly property bool isBarcode: binding ? binding["@type"] === "barcode" : false
    readonly property bool isReadOnly: binding ? XFormJS.toBoolean(binding["@readonly"]) : false
    readonly property bool showSpinners: String(appearance).indexOf("spinner") >= 0 && !isReadOnly
    property real spinnerScale: 2
    property real spinnerMargin: 15 * Velkit.displayScaleFactor
    property int barcodeButtonSize: 40 * Velkit.displayScaleFactor
    property Loader keypadLoader
    // Whether the device has a camera to scan codes with.
    property bool cameraAvailable: QtMultimedia.availableCameras.length > 0

    readonly property alias textField: textField
    readonly property alias calculateButtonLoader: calculateButtonLoader
    readonly property alias barcodeButtonLoader: barcodeButtonLoader

    // The field took the text and it reads as a value: a number question's
    // "4,25" is taken by the field but reads as a number only where the
    // locale writes decimals with a comma.
    readonly property bool inputReadable: textField.acceptableInput
                                          && InputRules.isReadable(textField.text, binding ? binding["@type"] : undefined,
                                                                   xform.locale.decimalPoint, groupSeparator)
    // The mark the locale groups the digits of a whole number with, unless
    // it writes numbers without one.
    readonly property string groupSeparator: xform.locale.numberOptions & Locale.OmitGroupSeparator
                                             ? "" : xform.locale.groupSeparator

    property bool _settingValue: false
    // True from a key press in the field until the key has been handled.
    property bool _keyTurn: false

    signal cleared()

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    layoutDirection: xform.languageDirection

    Loader {
        id: minusLoader

        objectName: "minusSpinner"
        active: showSpinners
        visible: active
        Layout.preferredHeight: textField.height
        Layout.preferredWidth: textField.height * spinnerScale
        Layout.rightMargin: spinnerMargin
        sourceComponent: spinnerButtonComponent
        onLoaded: item.step = -1
    }

    TextField {
        id: textField

        objectName: "textField"
        Layout.fillWidth: true
        readOnly: isReadOnly
        visible: !(isBarcode && appearance === "minimal")

        style: TextFieldStyle {
            renderType: Text.QtRendering
            font {
                bold: xform.style.inputBold
                pointSize: xform.style.inputPointSize
                family: xform.style.inputFontFamily
            }
            textColor: !valid || !inputReadable ? xform.style.inputErrorTextColor
                     : changeReason === 3 ? xform.style.inputAltTextColor
                     : xform.style.inputTextColor
            padding {
                left: clearButtonLoader.rightToLeft && clearButtonLoader.visible
                      ? clearButtonLoader.buttonMargin : clearButtonLoader.endMargin
                right: !clearButtonLoader.rightToLeft && clearButtonLoader.visible
                       ? clearButtonLoader.buttonMargin : clearButtonLoader.endMargin
            }
        }

        // Only a key that changes the text is the user's change: Tab, Shift+Tab
        // and the arrows pass through a calculated question and leave it
        // calculating. The key reaches the field after this handler, which
        // changes the text at once, so the change comes inside the key's turn.
        Keys.onPressed: {
            if (!readOnly) {
                _keyTurn = true;
                Qt.callLater(endKeyTurn);
            }
            event.accepted = false;
        }

        onTextChanged: {
            if (_keyTurn && !_settingValue) {
                changeReason = 1;
            }
        }

        onLengthChanged: {
            if (length === 0) {
                if (!_settingValue && formData) {
                    formData.setValue(binding, undefined);
                }
            } else if (!readOnly) {
                clearButtonLoader.active = true;
            }
        }

        onEditingFinished: storeText()

        // A text the field does not take as finished ("4.", "-") ends no
        // editing: leaving the field still stores what it reads as, so the
        // record never keeps an earlier number beside another text.
        onActiveFocusChanged: {
            if (activeFocus && keypadLoader) {
                keypadLoader.showKeypad = true;
            }
            if (!activeFocus && !readOnly && !acceptableInput && changeReason === 1) {
                storeText();
            }
        }

        Loader {
            id: clearButtonLoader

            readonly property bool rightToLeft: textField.text > ""
                                                ? InputRules.isRightToLeft(textField.text)
                                                : inputLayout.layoutDirection === Qt.RightToLeft
            readonly property real buttonMargin: width + anchors.margins * 1.5
            readonly property real endMargin: textField.contentHeight / 3

            objectName: "clearButtonLoader"
            active: false
            visible: active && textField.text > "" && !textField.readOnly
            width: height
            anchors {
                top: parent.top
                bottom: parent.bottom
                margins: 5
            }

            sourceComponent: ImageButton {
                objectName: "clearButton"
                source: "../images/clear.png"
                pressedColor: "transparent"
                hoverColor: "transparent"
                glowColor: "transparent"

                onClicked: inputLayout.cleared()
            }

            onRightToLeftChanged: anchorClearButton()
            Component.onCompleted: anchorClearButton()
        }

        Component.onCompleted: {
            var type = binding ? binding["@type"] : undefined;
            var rule = InputRules.typeRule(type);
            if (rule.pattern) {
                validator = validatorComponent.createObject(textField, { regExp: rule.pattern });
                inputMethodHints = Qt.platform.os === "ios" ? Qt.ImhPreferNumbers : rule.hints;
            }
            var length = InputRules.maximumLength(binding ? binding["@vexa:fieldLength"] : undefined,
                                                  rule.maximumLength);
            if (length > 0) {
                maximumLength = length;
            }
            var mask = formElement ? formElement["@vexa:inputMask"] : undefined;
            if (typeof mask === "string" && mask.length > 0) {
                inputMask = mask;
            }
            if (showSpinners) {
                horizontalAlignment = TextInput.AlignHCenter;
            }
        }
    }

    Loader {
        id: plusLoader

        objectName: "plusSpinner"
        active: showSpinners
        visible: active
        Layout.preferredHeight: textField.height
        Layout.preferredWidth: textField.height * spinnerScale
        Layout.leftMargin: spinnerMargin
        sourceComponent: spinnerButtonComponent
    }

    Loader {
        id: calculateButtonLoader

        objectName: "calculateButtonLoader"
        active: false
        visible: active && !isReadOnly && changeReason === 1
        Layout.preferredWidth: textField.height
        Layout.preferredHeight: Layout.preferredWidth

        sourceComponent: XFormImageButton {
            objectName: "calculateButton"
            source: "../images/refresh_update.png"

            onClicked: setValue(calculatedValue, 3)
        }
    }

    Loader {
        id: barcodeButtonLoader

        objectName: "barcodeButtonLoader"
        active: isBarcode && cameraAvailable
        visible: active
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: barcodeButtonSize
        Layout.preferredHeight: barcodeButtonSize

        sourceComponent: XFormImageButton {
            objectName: "barcodeButton"
            source: "../images/barcode-scan.png"

            onClicked: scanBarcode()
        }
    }

    Component {
        id: validatorComponent

        RegExpValidator {
        }
    }

    Component {
        id: spinnerButtonComponent

        XFormSpinnerButton {
            onClicked: spinValue(this, playSound)
            onRepeat: {
                repeatCount++;
                spinValue(this, playSound && repeatCount === 1);
            }
        }
    }

    Component {
        id: numbersKeypadComponent

        XFormNumbersKeypadPanel {
            control: inputLayout
        }
    }

    Component {
        id: calculatorKeypadComponent

        XFormCalculatorPanel {
            objectName: "calculatorKeypad"
            control: inputLayout
        }
    }

    Component {
        id: barcodeScanComponent

        XFormBarcodeScan {
        }
    }

    onCleared: {
        setValue(undefined, 1);
        valid = true;
    }

    onCalculatedValueChanged: {
        if (!formData || formData.changeBinding === binding || changeReason === 1) {
            return;
        }
        setValue(calculatedValue, 3);
        calculateButtonLoader.active = true;
    }

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined, 3);
            valid = true;
        }
    }

    Component.onCompleted: {
        if (binding && binding["@constraint"] && formData) {
            constraint = formData.createConstraint(inputLayout, binding);
        }
        if (!isReadOnly && parent) {
            if (String(appearance).indexOf("numbers") >= 0) {
                keypadLoader = numbersKeypadComponent.createObject(parent);
            } else if (String(appearance).indexOf("calculator") >= 0) {
                keypadLoader = calculatorKeypadComponent.createObject(parent);
            }
        }
    }

    function endKeyTurn() {
        _keyTurn = false;
    }

    function anchorClearButton() {
        clearButtonLoader.anchors.left = undefined;
        clearButtonLoader.anchors.right = undefined;
        if (clearButtonLoader.rightToLeft) {
            clearButtonLoader.anchors.left = textField.left;
        } else {
            clearButtonLoader.anchors.right = textField.right;
        }
    }

    // The form data's value of a question's text: a number for "int" and
    // "decimal" (undefined when the text is no number), else the text.
    function storedValue(value) {
        var typed = XFormJS.isEmpty(value) ? undefined : XFormJS.toBindingType(value, binding);
        return XFormJS.isEmpty(typed) ? undefined : typed;
    }

    function setValue(value, reason) {
        changeReason = reason !== undefined ? reason : 2;
        _settingValue = true;
        if (XFormJS.isEmpty(value)) {
            textField.text = "";
            textField.cursorPosition = 0;
        } else {
            textField.text = value.toString();
        }
        _settingValue = false;
        if (formData) {
            formData.setValue(binding, storedValue(value));
        }
    }

    // Stores the text when editing finishes.
    function storeText() {
        var text = textField.text;
        var value = text.length > 0 ? InputRules.textValue(text, binding ? binding["@type"] : undefined,
                                                            xform.locale.decimalPoint, groupSeparator) : undefined;
        if (formData) {
            formData.setValue(binding, value);
        }
        if (text.length > 0 && relevant && isUnreadableNumber(text)) {
            // The constraint would judge an empty answer: its range message
            // would not say what is wrong.
            valid = false;
            xform.validationError(inputError(numberMessage(text)));
            return;
        }
        if (text.length > 0 && constraint && relevant) {
            valid = constraint.validate();
        }
    }

    // Whether a number question's text is no number as the locale writes
    // numbers ("17,5" where decimals take a point).
    function isUnreadableNumber(text) {
        var type = binding ? binding["@type"] : undefined;
        return (type === "int" || type === "decimal")
                && InputRules.textValue(text, type, xform.locale.decimalPoint, groupSeparator) === undefined;
    }

    // The message of a number question's text that is no number.
    function numberMessage(text) {
        var label = questionLabel();
        if (binding["@type"] === "int") {
            return qsTr("<b>%1</b>: \"%2\" is not a whole number").arg(label).arg(text);
        }
        return qsTr("<b>%1</b>: \"%2\" is not a number (decimals are written with \"%3\")")
                .arg(label).arg(text).arg(xform.locale.decimalPoint);
    }

    // The question's label: its group's label text, else the field's label,
    // else the node path.
    function questionLabel() {
        var nodeset = binding["@nodeset"];
        var field = xform.schema && xform.schema.fieldNodes ? xform.schema.fieldNodes[nodeset] : undefined;
        var controlNode = xform.controlNodes ? xform.controlNodes[nodeset] : undefined;
        var labelControl = controlNode && controlNode.group ? controlNode.group.labelControl : undefined;
        return labelControl && labelControl.value ? labelControl.value
             : field && field.label ? field.label
             : nodeset;
    }

    // The input error of this question with a message.
    function inputError(message) {
        var nodeset = binding["@nodeset"];
        return {
            "message": message,
            "nodeset": nodeset,
            "binding": binding,
            "field": xform.schema && xform.schema.fieldNodes ? xform.schema.fieldNodes[nodeset] : undefined,
            "controlNode": xform.controlNodes ? xform.controlNodes[nodeset] : undefined,
            "expression": textField.inputMask,
            "activeExpression": textField.text
        };
    }

    // One step of a spin button.
    function spinValue(button, sound) {
        if (sound) {
            button.click();
        }
        var step = binding && binding["@type"] === "int"
                ? InputRules.wholeSpinStep(textField.text, button.step, groupSeparator)
                : InputRules.spinStep(textField.text, button.step);
        setValue(step.value, 1);
        if (step.decimals > 0 && isFinite(step.value)) {
            textField.text = step.value.toFixed(step.decimals);
        }
    }

    // The question's input check before the record is saved: an error when
    // a relevant question holds text that its validator or mask rejects.
    function validateInput() {
        if (!relevant) {
            console.log("Validation not relevant:", JSON.stringify(binding));
            return undefined;
        }
        var required = binding && binding["@required"] === "true()";
        if (!InputRules.inputFails(inputReadable, textField.inputMask, textField.text, required)) {
            return undefined;
        }
        var text = textField.text;
        return inputError(text.length > 0 && !textField.inputMask && isUnreadableNumber(text)
                          ? numberMessage(text)
                          : qsTr("<b>%1</b> input is invalid").arg(questionLabel()));
    }

    function scanBarcode() {
        if (!cameraAvailable) {
            console.log("No available cameras to scan barcode");
            return;
        }
        Qt.inputMethod.hide();
        xform.popoverStackView.push({
            "item": barcodeScanComponent,
            "properties": { "formElement": formElement }
        });
        var page = xform.popoverStackView.currentItem;
        if (page && page.codeScanned) {
            page.codeScanned.connect(function (code) {
                setValue(code, 1);
            });
        }
    }
}
