import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../pickers"
import "../widgets"
import "../model/XForm.js" as XFormJS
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
    readonly property alias timePickerLoader: timePickerLoader
    readonly property Item timePicker: timePickerLoader.item
    readonly property bool pickerShown: timePickerLoader.visible
    // The time the question holds while initialized, with its date.
    property date selectedDate
    readonly property Item clearButton: clearButtonLoader.item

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
            actionImage: control.pickerShown ? "../images/arrow-up.png" : "../images/arrow-down.png"
            altTextColor: control.changeReason === 3
            horizontalAlignment: xform.languageDirection === Qt.RightToLeft ? TextInput.AlignRight
                                                                            : TextInput.AlignLeft
            text: control.initialized ? XFormJS.formatTime(control.selectedDate, control.appearance, xform.locale)
                                      : ""

            onAction: {
                if (control.pickerShown) {
                    control.closePicker();
                } else {
                    timeField.forceActiveFocus();
                }
            }

            onActiveFocusChanged: {
                if (activeFocus && !control.readOnly) {
                    timePickerLoader.active = true;
                }
            }

            MouseArea {
                anchors.fill: parent
                enabled: control.pickerShown
                onClicked: control.closePicker()
            }
        }

        // Made when first needed, as the input control's clear button is.
        Loader {
            id: clearButtonLoader

            readonly property bool wanted: !control.readOnly && timeField.text > ""

            objectName: "clearButtonLoader"
            active: false
            visible: active && wanted
            Layout.preferredWidth: timeField.height * 0.9
            Layout.preferredHeight: Layout.preferredWidth

            sourceComponent: ImageButton {
                objectName: "clearButton"
                source: "../images/clear.png"
                glowColor: "transparent"
                hoverColor: "transparent"
                pressedColor: "transparent"

                onClicked: {
                    forceActiveFocus();
                    control.setValue(undefined, 1);
                }
            }

            onWantedChanged: {
                if (wanted) {
                    active = true;
                }
            }
        }
    }

    // The picker is made when the field first takes the focus.
    Loader {
        id: timePickerLoader

        objectName: "timePickerLoader"
        Layout.fillWidth: true
        active: false
        visible: timeField.activeFocus && !control.readOnly

        sourceComponent: XFormTimePicker {
            id: picker

            objectName: "timePicker"
            enabled: !control.readOnly
            maxColumnWidth: control.width / 3 * 0.8

            onSelectedDateChanged: {
                if (!control._settingValue) {
                    control.takeTime(selectedDate);
                }
            }

            Component.onCompleted: control.showTime(picker)
        }

        onVisibleChanged: {
            if (visible) {
                xform.ensureItemVisible(timePickerLoader);
            }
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
        initialized = !!date;
        if (date) {
            selectedDate = date;
        }
        showTime(timePicker);
        store(date ? selectedDate.valueOf() : undefined);
    }

    // The picker shows the question's time, or the current time while the
    // question is empty.
    function showTime(picker) {
        if (!picker) {
            return;
        }
        _settingValue = true;
        if (initialized) {
            picker.select(selectedDate);
        } else {
            picker.clear();
        }
        _settingValue = false;
    }

    // A time turned on the picker is the user's.
    function takeTime(date) {
        selectedDate = date;
        initialized = true;
        store(selectedDate.valueOf());
        changeReason = 1;
    }

    // The picker takes the focus from the field, which closes it.
    function closePicker() {
        if (timePicker) {
            timePicker.forceActiveFocus();
        }
    }

    function store(value) {
        if (formData) {
            formData.setValue(binding, value);
        }
    }
}
