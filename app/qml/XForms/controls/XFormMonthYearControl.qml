import QtQuick 2.15
import QtQuick.Controls.Private 1.0
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../model/XForm.js" as XFormJS
import "XFormDateValues.js" as DateValues

// The control of date questions shown as a month and year, or as a year
// alone: arrows step the month or the year, and holding an arrow repeats.
// The value is the first day of the month (1 January in year mode) at local
// midnight. An empty question shows the current month and year in the hint
// colour and holds nothing until the user steps an arrow.
Rectangle {
    id: control

    property var formElement
    property var binding
    property var formData
    property var constraint
    property var calculatedValue
    property int changeReason: 0
    readonly property bool readOnly: !!binding && binding["@readonly"] === "true()"
    property var appearance: formElement ? formElement["@appearance"] : null
    readonly property bool monthYear: appearance !== "year"
    readonly property bool relevant: parent ? !!parent.relevant : true
    // The question's value, normalised; null while it is empty.
    property var dateValue: null
    // The moment an empty question starts its steps from.
    property date startDate: new Date()
    // What the labels show: the value, or the month of startDate.
    readonly property date shownDate: dateValue ? dateValue : clearDate(new Date(startDate))
    readonly property int dateMonth: shownDate.getMonth()
    readonly property int dateYear: shownDate.getFullYear()
    readonly property int monthRepeatInterval: 100
    readonly property int yearRepeatInterval: 50
    property int padding: 2
    property int barHeight: Math.round(1.1 * TextSingleton.implicitHeight) + 2 * padding
    property var locale: Qt.locale()
    property color gridColor: "#ccc"
    readonly property color textColor: !dateValue ? xform.style.hintColor
                                      : changeReason === 3 ? "darkblue"
                                      : "#444"

    readonly property alias monthRow: monthRow
    readonly property alias yearRow: yearRow
    readonly property alias refreshButtonLoader: refreshButtonLoader

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    height: valueLayout.height + 2 * padding
    color: xform.style.inputBackgroundColor
    border {
        width: 1
        color: xform.style.inputBorderColor
    }
    radius: 4 * Velkit.displayScaleFactor

    RowLayout {
        id: valueLayout

        readonly property int sectionHeight: Math.floor(control.barHeight
                                                        * Math.max(1, 0.8 * xform.style.textScaleFactor))
        readonly property int textHeight: Math.floor(0.8 * sectionHeight)
        readonly property int buttonWidth: Math.floor(1.35 * sectionHeight)

        anchors {
            left: parent.left
            right: parent.right
            margins: control.padding
            verticalCenter: parent.verticalCenter
        }
        enabled: !control.readOnly
        spacing: 3 * control.padding

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            XFormMonthYearRow {
                id: monthRow

                objectName: "monthRow"
                visible: control.monthYear
                Layout.fillWidth: true
                Layout.preferredHeight: valueLayout.sectionHeight
                buttonWidth: valueLayout.buttonWidth
                textHeight: valueLayout.textHeight
                textColor: control.textColor
                text: control.locale.standaloneMonthName(control.dateMonth)
                repeatInterval: control.monthRepeatInterval

                onStep: control.updateMonth(offset)
            }

            Rectangle {
                visible: control.monthYear
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: control.gridColor
            }

            XFormMonthYearRow {
                id: yearRow

                objectName: "yearRow"
                Layout.fillWidth: true
                Layout.preferredHeight: valueLayout.sectionHeight
                buttonWidth: valueLayout.buttonWidth
                textHeight: valueLayout.textHeight
                textColor: control.textColor
                text: control.dateYear
                repeatInterval: control.yearRepeatInterval

                onStep: control.updateYear(offset)
            }
        }

        Loader {
            id: refreshButtonLoader

            objectName: "refreshButtonLoader"
            active: typeof control.calculatedValue !== "undefined" && !control.readOnly
            visible: active && control.changeReason === 1
            Layout.preferredHeight: control.barHeight
            Layout.preferredWidth: Layout.preferredHeight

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

    // Day 1 at local midnight, and January in year mode.
    function clearDate(date) {
        if (!monthYear) {
            date.setMonth(0);
        }
        date.setDate(1);
        date.setHours(0, 0, 0, 0);
        return date;
    }

    function setValue(value, reason) {
        changeReason = DateValues.reasonOf(reason);
        var date = DateValues.readDate(value, binding);
        dateValue = date ? clearDate(date) : null;
        store();
    }

    // The month steps inside the shown year: forward from December is
    // January of the same year.
    function updateMonth(offset) {
        var date = new Date(shownDate);
        date.setDate(1);
        date.setMonth((date.getMonth() + offset + 12) % 12);
        stepTo(date);
    }

    function updateYear(offset) {
        var date = new Date(shownDate);
        date.setDate(1);
        date.setFullYear(date.getFullYear() + offset);
        stepTo(date);
    }

    function stepTo(date) {
        dateValue = clearDate(date);
        changeReason = 1;
        store();
    }

    function store() {
        if (formData) {
            formData.setValue(binding, dateValue ? dateValue.valueOf() : undefined);
        }
    }
}
