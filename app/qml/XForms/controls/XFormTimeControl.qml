import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import ".."
import "../XForm.js" as XFormJS
import "XFormDateValues.js" as DateValues

// The control of time questions: the time as text in a read-only field and,
// while the field has the focus, the turning hour, minute and AM/PM columns
// under it. A turned column is stored at once as the user's value, on the
// date of the value being edited (today for an empty question).
ColumnLayout {
    id: control

    property var formElement
    property var binding
    property var formData
    property var calculatedValue
    property int changeReason: 0
    readonly property bool readOnly: !!binding && binding["@readonly"] === "true()"
    property var appearance: formElement ? formElement["@appearance"] : null
    readonly property bool relevant: parent ? !!parent.relevant : true
    // Whether the question holds a time; the field shows text only then.
    property bool initialized: false

    readonly property alias timeField: timeField
    readonly property alias timePicker: timePicker
    readonly property alias clearButton: clearButton

    // True while setValue hands the picker its time.
    property bool _settingValue: false

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    spacing: 5 * Velkit.displayScaleFactor

    RowLayout {
        Layout.fillWidth: true
        layoutDirection: xform.languageDirection

        XFormTextField {
            id: timeField

            objectName: "timeField"
            Layout.fillWidth: true
            readOnly: true
            placeholderText: qsTr("Time")
            actionEnabled: true
            actionIfReadOnly: true
            actionVisible: !control.readOnly
            actionImage: timePicker.visible ? "images/arrow-up.png" : "images/arrow-down.png"
            altTextColor: control.changeReason === 3
            horizontalAlignment: xform.languageDirection === Qt.RightToLeft ? TextInput.AlignRight
                                                                            : TextInput.AlignLeft
            text: control.initialized ? XFormJS.formatTime(timePicker.selectedDate, control.appearance, xform.locale)
                                      : ""

            onAction: {
                if (timePicker.visible) {
                    timePicker.forceActiveFocus();
                } else {
                    timeField.forceActiveFocus();
                }
            }

            MouseArea {
                anchors.fill: parent
                enabled: timePicker.visible
                onClicked: timePicker.forceActiveFocus()
            }
        }

        ImageButton {
            id: clearButton

            objectName: "clearButton"
            visible: !control.readOnly && timeField.text > ""
            Layout.preferredWidth: timeField.height * 0.9
            Layout.preferredHeight: Layout.preferredWidth
            source: "../images/clear.png"
            glowColor: "transparent"
            hoverColor: "transparent"
            pressedColor: "transparent"

            onClicked: {
                forceActiveFocus();
                control.setValue(undefined, 1);
            }
        }
    }

    XFormTimePicker {
        id: timePicker

        objectName: "timePicker"
        Layout.fillWidth: true
        visible: timeField.activeFocus && !control.readOnly
        enabled: !control.readOnly
        maxColumnWidth: control.width / 3 * 0.8

        onVisibleChanged: {
            if (visible) {
                xform.ensureItemVisible(timePicker);
            }
        }

        onSelectedDateChanged: {
            if (control._settingValue) {
                return;
            }
            control.initialized = isValid;
            control.store(selectedDate.valueOf());
            control.changeReason = 1;
        }
    }

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined, 3);
        }
    }

    onCalculatedValueChanged: {
        if (!formData || formData.changeBinding === binding || changeReason === 1) {
            return;
        }
        setValue(calculatedValue, 3);
    }

    function setValue(value, reason) {
        changeReason = DateValues.reasonOf(reason);
        var date = DateValues.readDate(value, binding);
        if (!date) {
            initialized = false;
            timePicker.clear();
            store(undefined);
            return;
        }
        _settingValue = true;
        timePicker.select(date);
        _settingValue = false;
        initialized = true;
        store(timePicker.selectedDate.valueOf());
    }

    function store(value) {
        if (formData) {
            formData.setValue(binding, value);
        }
    }
}
