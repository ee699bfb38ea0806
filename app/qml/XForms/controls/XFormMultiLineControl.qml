import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

import "../model/XForm.js" as XFormJS
import "XFormInputRules.js" as InputRules

// The control of long text questions: a word-wrapping, scrolling text area
// of fixed height, limited to the target field's length. An edit that would
// make the text too long is refused whole. Emptying the text empties the
// question at once; other text is stored when the area loses the focus.
Rectangle {
    id: control

    property var binding
    property var formData
    property var constraint
    property var calculatedValue
    property int changeReason: 0
    readonly property bool relevant: parent ? !!parent.relevant : true

    readonly property alias textArea: textArea

    // True while setValue shows a value: a value from outside is shown whole,
    // even when it is longer than the limit.
    property bool _settingValue: false
    // True from a key press in the area until the key has been handled.
    property bool _keyTurn: false

    width: parent ? parent.width : 0
    height: textArea.height
    color: xform.style.inputBackgroundColor

    TextArea {
        id: textArea

        property int maximumLength: 255
        property string previousText: text

        objectName: "textArea"
        width: parent.width
        height: xform.style.multilineTextHeight
        readOnly: !!control.binding && control.binding["@readonly"] === "true()"
        wrapMode: TextEdit.WordWrap
        // Tab moves on through the form, as from every other question.
        tabChangesFocus: true
        textColor: xform.style.inputTextColor
        backgroundVisible: false
        font {
            pointSize: xform.style.inputPointSize
            bold: xform.style.inputBold
            family: xform.style.inputFontFamily
        }

        // Only a key that changes the text is the user's change (as in the
        // input control): passing through by Tab leaves a calculation on.
        Keys.onPressed: {
            if (!readOnly) {
                control._keyTurn = true;
                Qt.callLater(control.endKeyTurn);
            }
            event.accepted = false;
        }

        onTextChanged: {
            if (!control._settingValue && text.length > maximumLength && text.length > previousText.length) {
                var position = cursorPosition;
                text = previousText;
                cursorPosition = position > text.length ? text.length : Math.max(0, position - 1);
                return;
            }
            if (control._keyTurn && !control._settingValue) {
                control.changeReason = 1;
            }
            var emptied = text.length === 0 && previousText.length > 0;
            previousText = text;
            if (emptied && !control._settingValue) {
                control.store(undefined);
            }
        }

        onActiveFocusChanged: {
            if (activeFocus) {
                xform.focusItem = control;
            } else {
                control.storeText();
            }
        }

        Component.onCompleted: {
            if (control.binding && control.binding["@constraint"] && control.formData) {
                control.constraint = control.formData.createConstraint(textArea, control.binding);
            }
            var length = InputRules.maximumLength(control.binding ? control.binding["@vexa:fieldLength"] : undefined,
                                                  255);
            if (length > 0) {
                maximumLength = length;
            }
        }
    }

    onCalculatedValueChanged: {
        if (!formData || formData.changeBinding === binding || changeReason === 1) {
            return;
        }
        setValue(calculatedValue, 3);
    }

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined, 3);
        }
    }

    function setValue(value, reason) {
        changeReason = reason ? reason : 2;
        var empty = XFormJS.isEmpty(value);
        _settingValue = true;
        textArea.cursorPosition = 0;
        textArea.text = empty ? "" : value.toString();
        _settingValue = false;
        store(empty ? undefined : value);
    }

    function endKeyTurn() {
        _keyTurn = false;
    }

    function storeText() {
        var text = textArea.text;
        store(text.length > 0 ? text : undefined);
        if (text.length > 0 && constraint && relevant) {
            constraint.validate();
        }
    }

    function store(value) {
        if (formData) {
            formData.setValue(binding, value);
        }
    }

    // The question's input check before the record is saved: a relevant text
    // longer than the target field can hold.
    function validateInput() {
        if (!relevant || textArea.text.length <= textArea.maximumLength) {
            return undefined;
        }
        var nodeset = binding["@nodeset"];
        var field = xform.schema && xform.schema.fieldNodes ? xform.schema.fieldNodes[nodeset] : undefined;
        var controlNode = xform.controlNodes ? xform.controlNodes[nodeset] : undefined;
        var labelControl = controlNode && controlNode.group ? controlNode.group.labelControl : undefined;
        var label = labelControl && labelControl.value ? labelControl.value
                  : field && field.label ? field.label
                  : nodeset;
        return {
            "message": qsTr("<b>%1</b> input is invalid").arg(label),
            "nodeset": nodeset,
            "binding": binding,
            "field": field,
            "controlNode": controlNode,
            "expression": textArea.maximumLength,
            "activeExpression": textArea.text
        };
    }
}
