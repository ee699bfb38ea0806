import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Private 1.0

import Terrix.Velkit 1.0

// The month calendar under the date fields. It speaks the form's language,
// and its navigation bar has a month row and a year row whose labels open a
// turning picker. It holds no form value: its users read and set
// selectedDate and handle its signals. The pickers are made when their label
// is first clicked, so a form of many dates makes no tumblers until one is
// used.
Calendar {
    id: calendar

    readonly property int yearStart: new Date().getFullYear() - 75
    readonly property int yearEnd: yearStart + 100
    property bool monthPickerVisible: false
    property bool yearPickerVisible: false
    property int barHeight: Math.round(TextSingleton.implicitHeight * 2)
    readonly property int monthRepeatInterval: 100
    readonly property int yearRepeatInterval: 50

    readonly property alias monthPickerLoader: monthPickerLoader
    readonly property alias yearPickerLoader: yearPickerLoader

    __locale: xform.locale

    style: XFormCalendarStyle {}

    Loader {
        id: monthPickerLoader

        objectName: "monthPickerLoader"
        anchors.fill: parent
        z: 10
        active: false
        visible: calendar.monthPickerVisible

        sourceComponent: XFormCalendarPicker {
            objectName: "monthPicker"
            columnWidth: 100 * Velkit.displayScaleFactor
            shownIndex: calendar.visibleMonth

            onIndexTurned: calendar.visibleMonth = index
            onCloseRequested: calendar.monthPickerVisible = false

            Component.onCompleted: {
                tumbler.objectName = "monthTumbler";
                var names = [];
                for (var month = 0; month < 12; month++) {
                    names.push(calendar.__locale.standaloneMonthName(month));
                }
                values = names;
            }
        }
    }

    Loader {
        id: yearPickerLoader

        objectName: "yearPickerLoader"
        anchors.fill: parent
        z: 10
        active: false
        visible: calendar.yearPickerVisible

        sourceComponent: XFormCalendarPicker {
            objectName: "yearPicker"
            tumblerTop: calendar.barHeight + 1
            shownIndex: calendar.visibleYear - calendar.yearStart

            onIndexTurned: calendar.visibleYear = index + calendar.yearStart
            onCloseRequested: calendar.yearPickerVisible = false

            Component.onCompleted: {
                tumbler.objectName = "yearTumbler";
                var years = [];
                for (var year = calendar.yearStart; year < calendar.yearEnd; year++) {
                    years.push(year);
                }
                values = years;
            }
        }
    }

    function toggleMonthPicker() {
        monthPickerLoader.active = true;
        monthPickerVisible = !monthPickerVisible;
    }

    function toggleYearPicker() {
        yearPickerLoader.active = true;
        yearPickerVisible = !yearPickerVisible;
    }
}
