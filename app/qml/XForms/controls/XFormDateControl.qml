import QtQuick 2.15
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../pickers"
import "../widgets"
import "../model/XForm.js" as XFormJS
import "XFormDateValues.js" as DateValues

// The control of date questions: the date as text in a read-only field, and
// under it, while the field has the focus, the calendar. Whenever the field
// loses the focus the calendar's day becomes the question's value, once the
// question has a value or the user has clicked a day. A click on a day picks
// it and closes the calendar; a double-click also moves on to the next
// question. By keyboard, while the calendar shows, the arrows move the day
// (up and down by a week), Page Up and Page Down by a month, Enter or
// Return picks the day and Escape closes the calendar; either leaves the
// focus in the field, so Tab goes on to the next question, and Space or
// the Down arrow opens the calendar again.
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
    // Whether the calendar shows while the field has the focus: the field
    // keeps it after a day is picked by keys, with the calendar closed.
    property bool calendarOpen: true
    // The day the calendar selects, also before the calendar is made.
    property date selectedDate: new Date()
    // The day the question was last given (midnight, in milliseconds), so
    // that passing through the field changes nothing.
    property real _givenDay: NaN
    readonly property bool calendarShown: calendarLoader.visible
    readonly property Item calendar: calendarLoader.item

    readonly property alias dateField: dateField
    readonly property alias calendarLoader: calendarLoader
    readonly property Item clearButton: clearButtonLoader.item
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
            shrinkToFit: true
            placeholderText: qsTr("Date")
            actionEnabled: true
            actionIfReadOnly: true
            actionVisible: !control.readOnly
            actionImage: control.calendarShown ? "../images/arrow-up.png" : "../images/arrow-down.png"
            altTextColor: control.changeReason === 3
            horizontalAlignment: xform.languageDirection === Qt.RightToLeft ? TextInput.AlignRight
                                                                            : TextInput.AlignLeft
            text: control.initialized ? XFormJS.formatDate(control.selectedDate, control.appearance, xform.locale)
                                      : ""

            Keys.onPressed: control.calendarKey(event)

            onAction: {
                if (control.calendarShown) {
                    control.closeCalendar();
                } else {
                    control.calendarOpen = true;
                    dateField.forceActiveFocus();
                }
            }

            onActiveFocusChanged: {
                if (activeFocus) {
                    control.calendarOpen = true;
                    if (!control.readOnly) {
                        calendarLoader.active = true;
                    }
                } else {
                    control.takeDate();
                }
            }

            MouseArea {
                anchors.fill: parent
                enabled: control.calendarShown
                onClicked: control.closeCalendar()
            }
        }

        // Made when first needed, as the input control's clear button is.
        Loader {
            id: clearButtonLoader

            readonly property bool wanted: !control.readOnly && dateField.text > ""

            objectName: "clearButtonLoader"
            active: false
            visible: active && wanted
            Layout.preferredWidth: dateField.height * 0.9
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

    // The calendar is made when the field first takes the focus, so a form
    // of many dates makes no calendar until one is opened.
    Loader {
        id: calendarLoader

        objectName: "calendarLoader"
        Layout.fillWidth: true
        active: false
        visible: dateField.activeFocus && control.calendarOpen && !control.readOnly

        sourceComponent: XFormCalendar {
            id: calendar

            objectName: "calendar"
            enabled: !control.readOnly
            weekNumbersVisible: control.appearance === "week-number"

            // Set from the control once made; only then its changes count.
            property bool ready: false

            onSelectedDateChanged: {
                if (ready) {
                    control.showDate(selectedDate);
                }
            }
            Component.onCompleted: {
                selectedDate = control.selectedDate;
                ready = true;
            }

            // The first click of a double-click must not close the calendar,
            // so a click closes it once the double-click time has passed.
            onClicked: {
                control.dayClicked = true;
                closeTimer.restart();
            }

            // The focus moves on while the calendar is still shown, so that
            // the next item is found after it; the field's loss of the focus
            // stores the day and closes the calendar.
            onDoubleClicked: {
                closeTimer.stop();
                control.dayClicked = true;
                if (!xform.nextControl(calendar, true)) {
                    calendar.forceActiveFocus();
                }
            }
        }

        onVisibleChanged: {
            if (visible) {
                xform.ensureItemVisible(calendarLoader);
            }
        }
    }

    Timer {
        id: closeTimer

        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: control.closeCalendar()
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
            _givenDay = NaN;
            store(undefined);
            return;
        }
        showDate(date);
        initialized = true;
        _givenDay = DateValues.dayOf(date).valueOf();
        store(selectedDate.valueOf());
    }

    // The field lost the focus: the calendar's day becomes the user's value,
    // unless the question is empty and no day was clicked, or the day is
    // still the one the question was given (a calculated date stays so).
    function takeDate() {
        closeTimer.stop();
        if (readOnly || !(initialized || dayClicked)) {
            return;
        }
        var day = DateValues.dayOf(selectedDate).valueOf();
        if (initialized && day === _givenDay) {
            return;
        }
        initialized = true;
        _givenDay = day;
        store(day);
        changeReason = 1;
    }

    // The calendar and the control select the same day.
    function showDate(date) {
        if (selectedDate.getTime() !== date.getTime()) {
            selectedDate = date;
        }
        if (calendar && calendar.selectedDate.getTime() !== date.getTime()) {
            calendar.selectedDate = date;
        }
    }

    function calendarKey(event) {
        if (!calendarShown) {
            if (!readOnly && (event.key === Qt.Key_Space || event.key === Qt.Key_Down)) {
                calendarOpen = true;
                event.accepted = true;
            }
            return;
        }
        if (!calendar || readOnly)
            return;
        var forward = xform.languageDirection === Qt.RightToLeft ? -1 : 1;
        var days = { };
        days[Qt.Key_Left] = -forward;
        days[Qt.Key_Right] = forward;
        days[Qt.Key_Up] = -7;
        days[Qt.Key_Down] = 7;
        var months = { };
        months[Qt.Key_PageUp] = -1;
        months[Qt.Key_PageDown] = 1;
        var day = calendar.selectedDate;
        if (days[event.key] !== undefined) {
            calendar.selectedDate = new Date(day.getFullYear(), day.getMonth(), day.getDate() + days[event.key]);
        } else if (months[event.key] !== undefined) {
            calendar.selectedDate = new Date(day.getFullYear(), day.getMonth() + months[event.key], day.getDate());
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            dayClicked = true;
            closeCalendarByKey();
        } else if (event.key === Qt.Key_Escape) {
            closeCalendarByKey();
        } else {
            return;
        }
        event.accepted = true;
    }

    // Closed by a key the calendar leaves the focus in the field, and the
    // day is taken as the field's loss of the focus would take it.
    function closeCalendarByKey() {
        calendarOpen = false;
        takeDate();
    }

    // The calendar takes the focus from the field, which closes it.
    function closeCalendar() {
        if (calendar) {
            calendar.forceActiveFocus();
        }
    }

    function store(value) {
        if (formData) {
            formData.setValue(binding, value);
        }
    }
}
