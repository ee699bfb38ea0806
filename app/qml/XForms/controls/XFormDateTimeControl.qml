import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../pickers"
import "../widgets"
import "../model/XForm.js" as XFormJS
import "XFormDateValues.js" as DateValues

// The control of date-and-time questions: a date field and a time field side
// by side; under them the calendar while the date field has the focus, the
// time picker while the time field has it. A picked day changes only the
// date, a turned column only the time; each pick is stored at once, and
// leaving a field makes the value the user's.
ColumnLayout {
    id: control

    property var formElement
    property var binding
    property var formData
    property var calculatedValue
    property int changeReason: 0
    property var constraint
    readonly property bool readOnly: !!binding && binding["@readonly"] === "true()"
    property var appearance: formElement ? formElement["@appearance"] : null
    readonly property bool relevant: parent ? !!parent.relevant : true
    // The question's value; null while it is empty.
    property var dateValue: null
    // Whether a picker changed the value since it was last given: only then
    // does leaving a field make the value the user's.
    property bool _picked: false

    readonly property alias dateField: dateField
    readonly property alias timeField: timeField
    readonly property alias calendarLoader: calendarLoader
    readonly property alias timePickerLoader: timePickerLoader
    readonly property Item calendar: calendarLoader.item
    readonly property Item timePicker: timePickerLoader.item
    readonly property Item clearButton: clearButtonLoader.item
    readonly property alias refreshButtonLoader: refreshButtonLoader

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    spacing: 5 * Velkit.displayScaleFactor

    RowLayout {
        id: fieldsRow

        Layout.fillWidth: true
        layoutDirection: xform.languageDirection

        XFormTextField {
            id: dateField

            objectName: "dateField"
            Layout.fillWidth: true
            readOnly: true
            placeholderText: qsTr("Date")
            actionEnabled: true
            actionIfReadOnly: true
            actionVisible: !control.readOnly
            actionImage: calendarLoader.visible ? "../images/arrow-up.png" : "../images/arrow-down.png"
            altTextColor: control.changeReason === 3
            horizontalAlignment: control.textAlignment
            text: control.dateValue ? XFormJS.formatDate(control.dateValue, "short", xform.locale) : ""

            onAction: control.toggle(dateField, calendarLoader)
            onActiveFocusChanged: control.fieldFocusChanged(dateField, calendarLoader)

            MouseArea {
                anchors.fill: parent
                enabled: calendarLoader.visible
                onClicked: calendarLoader.item.forceActiveFocus()
            }
        }

        XFormTextField {
            id: timeField

            objectName: "timeField"
            Layout.preferredWidth: control.width / 3
            readOnly: true
            placeholderText: qsTr("Time")
            actionEnabled: true
            actionIfReadOnly: true
            // A read-only question offers no arrow, as the date field does not.
            actionVisible: !control.readOnly
            actionImage: timePickerLoader.visible ? "../images/arrow-up.png" : "../images/arrow-down.png"
            altTextColor: control.changeReason === 3
            horizontalAlignment: control.textAlignment
            text: control.dateValue ? XFormJS.formatTime(control.dateValue, control.appearance, xform.locale) : ""

            onAction: control.toggle(timeField, timePickerLoader)
            onActiveFocusChanged: control.fieldFocusChanged(timeField, timePickerLoader)

            MouseArea {
                anchors.fill: parent
                enabled: timePickerLoader.visible
                onClicked: timePickerLoader.item.forceActiveFocus()
            }
        }

        // Made when first needed, as the input control's clear button is.
        Loader {
            id: clearButtonLoader

            readonly property bool wanted: !control.readOnly && !!control.dateValue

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

        Loader {
            id: refreshButtonLoader

            objectName: "refreshButtonLoader"
            active: typeof control.calculatedValue !== "undefined" && !control.readOnly
            visible: active && control.changeReason === 1
            Layout.preferredWidth: timeField.height * 0.9
            Layout.preferredHeight: Layout.preferredWidth

            sourceComponent: ImageButton {
                objectName: "refreshButton"
                source: "../images/refresh_update.png"
                glowColor: "transparent"
                hoverColor: "transparent"
                pressedColor: "transparent"

                onClicked: control.setValue(control.calculatedValue, 3)
            }
        }
    }

    // The calendar and the time picker are made when their field first takes
    // the focus.
    Loader {
        id: calendarLoader

        objectName: "calendarLoader"
        Layout.fillWidth: true
        active: false
        visible: dateField.activeFocus && !control.readOnly

        sourceComponent: XFormCalendar {
            objectName: "calendar"
            enabled: !control.readOnly
            weekNumbersVisible: false

            // Changes count once the control has shown its value here.
            property bool ready: false

            onSelectedDateChanged: {
                if (ready && visible) {
                    control.pickDate(selectedDate);
                }
            }
            onClicked: forceActiveFocus()
        }

        onLoaded: control.pickerShown(calendarLoader)
        onVisibleChanged: control.pickerShown(calendarLoader)
    }

    Loader {
        id: timePickerLoader

        objectName: "timePickerLoader"
        Layout.fillWidth: true
        active: false
        visible: timeField.activeFocus && !control.readOnly

        sourceComponent: XFormTimePicker {
            objectName: "timePicker"
            enabled: !control.readOnly

            // Changes count once the control has shown its value here.
            property bool ready: false

            onSelectedDateChanged: {
                if (ready && visible) {
                    control.pickTime(selectedDate);
                }
            }
        }

        onLoaded: control.pickerShown(timePickerLoader)
        onVisibleChanged: control.pickerShown(timePickerLoader)
    }

    readonly property int textAlignment: xform.languageDirection === Qt.RightToLeft ? TextInput.AlignRight
                                                                                     : TextInput.AlignLeft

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

    Component.onCompleted: {
        if (binding && binding["@constraint"] && formData) {
            constraint = formData.createConstraint(control, binding);
        }
    }

    function setValue(value, reason) {
        changeReason = DateValues.reasonOf(reason);
        _picked = false;
        dateValue = DateValues.readDate(value, binding);
        store(dateValue ? dateValue.valueOf() : undefined);
    }

    // A picker opens on the question's value.
    function pickerShown(loader) {
        var picker = loader.item;
        if (!picker || !loader.visible) {
            return;
        }
        if (dateValue) {
            if (loader === timePickerLoader) {
                picker.select(dateValue);
            } else {
                picker.selectedDate = dateValue;
            }
        }
        picker.ready = true;
        xform.ensureItemVisible(loader);
    }

    // A field that takes the focus makes its picker; one that loses it makes
    // the value the user's when a picker changed it.
    function fieldFocusChanged(field, loader) {
        if (field.activeFocus) {
            if (!readOnly) {
                loader.active = true;
            }
        } else {
            leaveField();
        }
    }

    function toggle(field, loader) {
        if (loader.visible) {
            loader.item.forceActiveFocus();
        } else {
            field.forceActiveFocus();
        }
    }

    // A day from the calendar: year, month and day change together, so
    // 31 January with 10 February picked never passes through 3 March.
    function pickDate(date) {
        if (dateValue && date.getTime() === dateValue.getTime()) {
            return;
        }
        var value = dateValue ? new Date(dateValue) : new Date();
        value.setFullYear(date.getFullYear(), date.getMonth(), date.getDate());
        dateValue = value;
        _picked = true;
        store(value.valueOf());
    }

    // A time from the picker: the date stays.
    function pickTime(date) {
        if (dateValue && date.getTime() === dateValue.getTime()) {
            return;
        }
        var value = dateValue ? new Date(dateValue) : new Date();
        value.setHours(date.getHours(), date.getMinutes(), date.getSeconds(), date.getMilliseconds());
        dateValue = value;
        _picked = true;
        store(value.valueOf());
    }

    function leaveField() {
        if (readOnly || !dateValue || !_picked) {
            return;
        }
        store(dateValue.valueOf());
        changeReason = 1;
    }

    function store(value) {
        if (formData) {
            formData.setValue(binding, value);
        }
    }
}
