import QtQuick 2.15
import QtQuick.Extras 1.4
import QtQuick.Layouts 1.15

// Three turning columns, the hour of a 12-hour clock, the minute and AM/PM,
// that pick the time of selectedDate. Its date, seconds and milliseconds stay
// as they were (or those of the current moment when it holds no time). The
// AM and PM texts are the application's, not the form language's.
RowLayout {
    id: timePicker

    property date selectedDate
    // Whether selectedDate holds a time: set by every change of selectedDate,
    // cleared by clear().
    property bool isValid: false
    // Guard while the columns follow selectedDate or selectedDate follows the
    // columns.
    property bool updating: false
    property bool initializing: true
    // The widest a column may be; 0 leaves the columns at their own width.
    property real maxColumnWidth: 0
    property real defaultColumnWidth: 0

    readonly property alias tumbler: tumbler
    readonly property alias hoursColumn: hoursColumn
    readonly property alias minutesColumn: minutesColumn
    readonly property alias apColumn: apColumn

    layoutDirection: xform.languageDirection

    // Takes the focus away from a text field, which closes the picker there.
    MouseArea {
        Layout.fillWidth: true
        Layout.fillHeight: true
        onClicked: forceActiveFocus()
    }

    Tumbler {
        id: tumbler

        TumblerColumn {
            id: hoursColumn

            model: [12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11]
            onCurrentIndexChanged: timePicker.updateTime()
            Component.onCompleted: timePicker.defaultColumnWidth = width
        }

        TumblerColumn {
            id: minutesColumn

            model: timePicker.minuteTexts()
            onCurrentIndexChanged: timePicker.updateTime()
        }

        TumblerColumn {
            id: apColumn

            model: [Qt.locale().amText, Qt.locale().pmText]
            onCurrentIndexChanged: timePicker.updateTime()
        }

        Component.onCompleted: {
            timePicker.initializing = false;
            timePicker.updateTumblers();
        }
    }

    onSelectedDateChanged: {
        isValid = true;
        updateTumblers();
    }

    onVisibleChanged: {
        if (visible) {
            updating = false;
            updateTumblers();
        }
    }

    function clear() {
        isValid = false;
    }

    // Shows a time; also the time it held before clear(), which changes
    // nothing of selectedDate.
    function select(date) {
        selectedDate = date;
        if (!isValid) {
            isValid = true;
            updateTumblers();
        }
    }

    function minuteTexts() {
        var texts = [];
        for (var minute = 0; minute < 60; minute++) {
            texts.push(minute < 10 ? "0" + minute : minute);
        }
        return texts;
    }

    // The columns from the selection (or from the current time).
    function updateTumblers() {
        if (updating) {
            return;
        }
        updating = true;
        var date = isValid ? new Date(selectedDate) : new Date();
        var hours = date.getHours();
        tumbler.setCurrentIndexAt(0, hours % 12);
        tumbler.setCurrentIndexAt(1, date.getMinutes());
        tumbler.setCurrentIndexAt(2, hours >= 12 ? 1 : 0);
        if (maxColumnWidth > 0 && defaultColumnWidth > 0) {
            var width = Math.min(maxColumnWidth, defaultColumnWidth);
            hoursColumn.width = width;
            minutesColumn.width = width;
            apColumn.width = width;
        }
        updating = false;
    }

    // The selection from the columns: the hours and minutes change, the rest
    // of the date stays.
    function updateTime() {
        if (initializing || updating) {
            return;
        }
        updating = true;
        var date = isValid ? new Date(selectedDate) : new Date();
        date.setHours(tumbler.currentIndexAt(0) + (tumbler.currentIndexAt(2) === 1 ? 12 : 0));
        date.setMinutes(tumbler.currentIndexAt(1));
        if (!isValid || date.getTime() !== selectedDate.getTime()) {
            isValid = true;
            selectedDate = date;
        }
        updating = false;
    }
}
