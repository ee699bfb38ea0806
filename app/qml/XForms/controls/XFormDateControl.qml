import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import ".."
import "../XForm.js" as XFormJS
import "XFormDateValues.js" as DateValues

// The control of date questions: the date as text in a read-only field, and
// under it, while the field has the focus, the calendar. Whenever the field
// loses the focus the calendar's day becomes the question's value, once the
// question has a value or the user has clicked a day. A click on a day picks
// it and closes the calendar; a double-click also moves on to the next
// question.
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
    // Whether the question holds a date; the field shows text only then.
    property bool initialized: false
    // Whether the user has clicked a day since the question was last empty.
    property bool dayClicked: false

    readonly property alias dateField: dateField
    readonly property alias calendar: calendar
    readonly property alias clearButton: clearButton
    readonly property alias refreshButtonLoader: refreshButtonLoader

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    spacing: 5 * Velkit.displayScaleFactor

    RowLayout {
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
            actionImage: calendar.visible ? "images/arrow-up.png" : "images/arrow-down.png"
            altTextColor: control.changeReason === 3
            horizontalAlignment: xform.languageDirection === Qt.RightToLeft ? TextInput.AlignRight
                                                                            : TextInput.AlignLeft
            text: control.initialized ? XFormJS.formatDate(calendar.selectedDate, control.appearance, xform.locale)
                                      : ""

            onAction: {
                if (calendar.visible) {
                    calendar.forceActiveFocus();
                } else {
                    dateField.forceActiveFocus();
                }
            }

            onActiveFocusChanged: {
                if (!activeFocus) {
                    control.takeDate();
                }
            }

            MouseArea {
                anchors.fill: parent
                enabled: calendar.visible
                onClicked: calendar.forceActiveFocus()
            }
        }

        ImageButton {
            id: clearButton

            objectName: "clearButton"
            visible: !control.readOnly && dateField.text > ""
            Layout.preferredWidth: dateField.height * 0.9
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

        Loader {
            id: refreshButtonLoader

            objectName: "refreshButtonLoader"
            active: typeof control.calculatedValue !== "undefined" && !control.readOnly
            visible: active && control.changeReason === 1
            Layout.preferredWidth: dateField.height * 0.9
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

    XFormCalendar {
        id: calendar

        objectName: "calendar"
        Layout.fillWidth: true
        visible: dateField.activeFocus && !control.readOnly
        enabled: !control.readOnly
        weekNumbersVisible: control.appearance === "week-number"

        onVisibleChanged: {
            if (visible) {
                xform.ensureItemVisible(calendar);
            }
        }

        // The first click of a double-click must not close the calendar, so
        // a click closes it once the double-click time has passed.
        onClicked: {
            control.dayClicked = true;
            closeTimer.restart();
        }

        onDoubleClicked: {
            closeTimer.stop();
            control.dayClicked = true;
            calendar.forceActiveFocus();
            xform.nextControl(calendar, true);
        }

        Timer {
            id: closeTimer

            interval: Qt.styleHints.mouseDoubleClickInterval
            onTriggered: calendar.forceActiveFocus()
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

    Component.onCompleted: {
        if (binding && binding["@constraint"] && formData) {
            constraint = formData.createConstraint(control, binding);
        }
    }

    function setValue(value, reason) {
        changeReason = DateValues.reasonOf(reason);
        var date = DateValues.readDate(value, binding);
        if (!date) {
            initialized = false;
            dayClicked = false;
            store(undefined);
            return;
        }
        calendar.selectedDate = date;
        initialized = true;
        store(calendar.selectedDate.valueOf());
    }

    // The field lost the focus: the calendar's day becomes the user's value,
    // unless the question is empty and no day was clicked.
    function takeDate() {
        closeTimer.stop();
        if (readOnly || !(initialized || dayClicked)) {
            return;
        }
        initialized = true;
        store(calendar.selectedDate.valueOf());
        changeReason = 1;
    }

    function store(value) {
        if (formData) {
            formData.setValue(binding, value);
        }
    }
}
