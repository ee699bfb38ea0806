import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Controls.Private 1.0
import QtQuick.Layouts 1.15

// The look of the form's calendar: weekday names and day numbers in the
// calendar font, and a navigation bar of a month row and a year row, each
// with repeating previous and next buttons around a label that opens the
// row's picker. Everything else keeps the platform's calendar style.
CalendarStyle {
    id: calendarStyle

    dayOfWeekDelegate: Rectangle {
        implicitHeight: Math.round(TextSingleton.implicitHeight * 2.25)
        color: calendarStyle.gridVisible ? "#fcfcfc" : "transparent"

        Label {
            anchors.fill: parent
            text: control.__locale.dayName(styleData.dayOfWeek, control.dayOfWeekFormat)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "#444"
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 6
            font.family: xform.style.calendarFontFamily
        }
    }

    dayDelegate: Rectangle {
        id: dayCell

        readonly property bool addExtraMargin: control.frameVisible && styleData.selected
        readonly property bool firstColumn: styleData.index % CalendarUtils.daysInAWeek === 0
        readonly property bool lastColumn: styleData.index % CalendarUtils.daysInAWeek === CalendarUtils.daysInAWeek - 1
        readonly property bool lastRow: styleData.index
                                        >= CalendarUtils.daysInAWeek * (CalendarUtils.weeksOnACalendarMonth - 1)
        readonly property color sameMonthDateTextColor: "#444"
        readonly property color selectedDateColor: Qt.platform.os === "osx" ? "#3778d0"
                                                   : SystemPaletteSingleton.highlight(control.enabled)
        readonly property color selectedDateTextColor: "white"
        readonly property color differentMonthDateTextColor: "#bbb"
        readonly property color invalidDateColor: "#dddddd"

        // A margin of -1 reaches over the grid line beside the cell.
        anchors {
            fill: parent
            leftMargin: firstColumn && (!addExtraMargin || control.weekNumbersVisible) ? 0 : -1
            rightMargin: !addExtraMargin && lastColumn ? 0 : -1
            bottomMargin: !addExtraMargin && lastRow ? 0 : -1
            topMargin: styleData.selected ? -1 : 0
        }
        color: styleData.date !== undefined && styleData.selected ? selectedDateColor : "transparent"

        Label {
            id: dayDelegateText

            anchors.centerIn: parent
            text: styleData.date.getDate()
            horizontalAlignment: Text.AlignRight
            font {
                pixelSize: Math.min(parent.height / 2, parent.width / 2)
                family: xform.style.calendarFontFamily
            }
            color: !styleData.valid ? dayCell.invalidDateColor
                 : styleData.selected ? dayCell.selectedDateTextColor
                 : styleData.visibleMonth ? dayCell.sameMonthDateTextColor
                 : dayCell.differentMonthDateTextColor
        }
    }

    navigationBar: Rectangle {
        objectName: "navigationBar"
        height: control.barHeight * 2 + 1
        implicitHeight: height
        color: "#f9f9f9"

        Rectangle {
            width: parent.width
            height: 1
            anchors.top: parent.top
            color: Qt.rgba(1, 1, 1, 0.6)
        }

        Rectangle {
            width: parent.width
            height: 1
            anchors.bottom: parent.bottom
            color: "#ddd"
        }

        ColumnLayout {
            id: columnLayout

            property real textSize: height * 0.35

            anchors.fill: parent
            spacing: 0

            XFormCalendarNavigationRow {
                objectName: "monthRow"
                Layout.fillWidth: true
                Layout.preferredHeight: parent.height / 2
                text: control.__locale.standaloneMonthName(control.visibleMonth)
                textSize: columnLayout.textSize
                repeatInterval: control.monthRepeatInterval

                onPrevious: control.showPreviousMonth()
                onNext: control.showNextMonth()
                onLabelClicked: control.toggleMonthPicker()
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: "#ccc"
            }

            XFormCalendarNavigationRow {
                objectName: "yearRow"
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: control.visibleYear
                textSize: columnLayout.textSize
                repeatInterval: control.yearRepeatInterval
                labelEnabled: control.visibleYear >= control.yearStart && control.visibleYear < control.yearEnd

                onPrevious: control.showPreviousYear()
                onNext: control.showNextYear()
                onLabelClicked: control.toggleYearPicker()
            }
        }
    }
}
