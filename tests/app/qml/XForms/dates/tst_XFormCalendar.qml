import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/pickers"
import "../standins"
import "DateTestSupport.js" as Support

// The form's calendar: its language, its month and year pickers (made on
// first use), and its repeating navigation buttons.
Item {
    id: root

    width: 400
    height: 500

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent
    }

    TestCase {
        name: "XFormCalendar"
        when: windowShown

        Component {
            id: calendarComponent

            XFormCalendar {
                width: 360
                height: 360
            }
        }

        function init() {
            xform.locale = Qt.locale("en_US");
        }

        function makeCalendar() {
            var calendar = createTemporaryObject(calendarComponent, root, { selectedDate: new Date(2016, 2, 5) });
            waitForRendering(calendar);
            return calendar;
        }

        function row(calendar, name) {
            return Support.findNamed(calendar, name);
        }

        function test_speaksTheFormLanguage() {
            var calendar = makeCalendar();
            compare(row(calendar, "monthRow").text, "March");

            xform.locale = Qt.locale("fr_FR");
            var french = Qt.locale("fr_FR");
            compare(row(calendar, "monthRow").text, "mars");
            compare(row(calendar, "monthRow").text, french.standaloneMonthName(2));
            var headers = Support.texts(calendar);
            verify(headers.indexOf(french.dayName(1, calendar.dayOfWeekFormat)) >= 0, headers);
            verify(headers.indexOf(Qt.locale("en_US").dayName(1, calendar.dayOfWeekFormat)) < 0, headers);
            compare(row(calendar, "yearRow").text, "2016");
        }

        function test_noTumblerUntilALabelIsClicked() {
            var calendar = makeCalendar();
            compare(Support.findNamed(calendar, "monthTumbler"), null);
            compare(Support.findNamed(calendar, "yearTumbler"), null);
            verify(!calendar.monthPickerLoader.item && !calendar.yearPickerLoader.item);

            mouseClick(row(calendar, "monthRow").label);
            verify(calendar.monthPickerVisible);
            verify(Support.findNamed(calendar, "monthTumbler") !== null);
            compare(Support.findNamed(calendar, "yearTumbler"), null);
        }

        function test_monthPickerMovesTheShownMonthOnly() {
            var calendar = makeCalendar();
            mouseClick(row(calendar, "monthRow").label);
            var tumbler = Support.findNamed(calendar, "monthTumbler");
            compare(tumbler.currentIndexAt(0), 2, "opens on March");
            compare(tumbler.getColumn(0).model.length, 12);

            tumbler.setCurrentIndexAt(0, 5);
            compare(calendar.visibleMonth, 5, "the grid follows at once");
            verify(Support.sameDay(calendar.selectedDate, new Date(2016, 2, 5)));

            // A click beside the column closes the picker and keeps June.
            var picker = calendar.monthPickerLoader.item;
            mouseClick(picker, 5, picker.height - 5);
            verify(!calendar.monthPickerVisible);
            verify(!calendar.monthPickerLoader.visible);
            compare(calendar.visibleMonth, 5);
            verify(Support.sameDay(calendar.selectedDate, new Date(2016, 2, 5)));

            // Shown again, it lines up with the shown month.
            calendar.visibleMonth = 8;
            mouseClick(row(calendar, "monthRow").label);
            compare(tumbler.currentIndexAt(0), 8);
        }

        function test_yearPickerOffersAHundredYears() {
            var calendar = makeCalendar();
            var start = new Date().getFullYear() - 75;
            compare(calendar.yearStart, start);
            compare(calendar.yearEnd, start + 100);

            mouseClick(row(calendar, "yearRow").label);
            verify(calendar.yearPickerVisible);
            var tumbler = Support.findNamed(calendar, "yearTumbler");
            var years = tumbler.getColumn(0).model;
            compare(years.length, 100);
            compare(years[0], start);
            compare(years[99], start + 99);
            compare(tumbler.currentIndexAt(0), 2016 - start);

            tumbler.setCurrentIndexAt(0, 2020 - start);
            compare(calendar.visibleYear, 2020);
            verify(Support.sameDay(calendar.selectedDate, new Date(2016, 2, 5)));
            mouseClick(calendar.yearPickerLoader.item, 5, calendar.height - 5);
            verify(!calendar.yearPickerVisible);
        }

        function test_yearLabelIgnoresClicksOutsideThePickerRange_data() {
            var start = new Date().getFullYear() - 75;
            return [
                { tag: "before", year: start - 1, opens: false },
                { tag: "first", year: start, opens: true },
                { tag: "last", year: start + 99, opens: true },
                { tag: "after", year: start + 100, opens: false }
            ];
        }

        function test_yearLabelIgnoresClicksOutsideThePickerRange(data) {
            var calendar = makeCalendar();
            calendar.visibleYear = data.year;
            mouseClick(row(calendar, "yearRow").label);
            compare(calendar.yearPickerVisible, data.opens);
        }

        function test_navigationButtons_data() {
            return [
                { tag: "next month", row: "monthRow", button: "nextButton", interval: 100, month: 3, year: 2016 },
                { tag: "previous month", row: "monthRow", button: "previousButton", interval: 100, month: 1,
                  year: 2016 },
                { tag: "next year", row: "yearRow", button: "nextButton", interval: 50, month: 2, year: 2017 },
                { tag: "previous year", row: "yearRow", button: "previousButton", interval: 50, month: 2,
                  year: 2015 }
            ];
        }

        // A click steps once; each repeat of a held button steps again.
        function test_navigationButtons(data) {
            var calendar = makeCalendar();
            var button = row(calendar, data.row)[data.button];
            compare(button.repeatInterval, data.interval);
            mouseClick(button);
            compare(calendar.visibleMonth, data.month);
            compare(calendar.visibleYear, data.year);
            verify(Support.sameDay(calendar.selectedDate, new Date(2016, 2, 5)), "the selection stays");

            var shown = calendar.visibleYear * 12 + calendar.visibleMonth;
            mousePress(button);
            tryVerify(function () { return calendar.visibleYear * 12 + calendar.visibleMonth !== shown; }, 3000,
                      "a held button repeats");
            mouseRelease(button);
        }
    }
}
