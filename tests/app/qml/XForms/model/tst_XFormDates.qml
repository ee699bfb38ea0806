import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/model/XFormDates.js" as Dates

// Dates (XFormDates.js): parsing, week numbers, dates and times as text.
// Runs in UTC with en_US; summertime/ repeats the week numbers in Berlin.
TestCase {
    name: "XFormDates"

    function init() {
        TestLog.clear();
    }

    // --- Dates ---------------------------------------------------------------

    function test_parseDate() {
        var before = new Date();
        var today = Dates.parseDate("today()");
        compare(today.getFullYear(), before.getFullYear());
        compare(today.getDate(), before.getDate());
        compare([today.getHours(), today.getMinutes(), today.getSeconds(), today.getMilliseconds()], [0, 0, 0, 0]);
        verify(isNaN(Dates.parseDate("Today()").getTime()));
        verify(Dates.parseDate("now()").getTime() >= before.getTime());
        compare(Dates.parseDate(0).toISOString(), "1970-01-01T00:00:00.000Z");
        verify(isNaN(Dates.parseDate("").getTime()));
        verify(isNaN(Dates.parseDate(undefined).getTime()));
        compare(Dates.parseDate("2016-05-31T14:30:00").getHours(), 14);
    }

    function test_weekNumber_data() {
        return [
            { tag: "Friday 1 January", date: new Date(2016, 0, 1), week: 0 },
            { tag: "first Sunday", date: new Date(2016, 0, 3), week: 1 },
            { tag: "31 December", date: new Date(2016, 11, 31), week: 52 },
            { tag: "1 January a Sunday", date: new Date(2017, 0, 1), week: 0 },
            { tag: "7 January after a Sunday new year", date: new Date(2017, 0, 7, 23, 59), week: 0 },
            { tag: "8 January after a Sunday new year", date: new Date(2017, 0, 8), week: 1 },
            { tag: "milliseconds", date: new Date(2016, 0, 3).getTime(), week: 1 }
        ];
    }

    function test_weekNumber(data) {
        compare(Dates.weekNumber(data.date), data.week);
    }

    function test_formatDate_data() {
        var date = new Date(2016, 4, 31, 14, 30, 45);
        return [
            { tag: "week", date: new Date(2016, 0, 1), appearance: "week", text: "Week 0" },
            { tag: "week-number", date: new Date(2016, 11, 31), appearance: "week-number", text: "Week 52" },
            { tag: "iso", date: date, appearance: "iso", text: "2016-05-31" },
            { tag: "rfc2822", date: date, appearance: "rfc2822", text: "31 May 2016" },
            { tag: "short", date: date, appearance: "short", text: Qt.formatDate(date, Qt.DefaultLocaleShortDate) },
            { tag: "capital Week is long", date: date, appearance: "Week", text: Qt.formatDate(date, Qt.DefaultLocaleLongDate) },
            { tag: "none is long", date: date, appearance: undefined, text: Qt.formatDate(date, Qt.DefaultLocaleLongDate) },
            { tag: "locale short", date: date, appearance: "short", locale: Qt.locale("de_DE"), text: "31.05.16" },
            { tag: "invalid date", date: new Date(NaN), appearance: "iso", text: "" },
            { tag: "number", date: 0, appearance: "iso", text: "" }
        ];
    }

    function test_formatDate(data) {
        compare(Dates.formatDate(data.date, data.appearance, data.locale), data.text);
    }

    function test_formatTime() {
        var date = new Date(2016, 4, 31, 14, 30, 45);
        verify(Dates.formatTime(date, "long").indexOf(":45") > 0);
        compare(Dates.formatTime(date, "short").indexOf(":45"), -1);
        compare(Dates.formatTime(date, "default"), Dates.formatTime(date, "short"));
        compare(Dates.formatTime(date, "short", Qt.locale("de_DE")), "14:30");
        compare(Dates.formatTime(new Date(NaN), "long"), "");
    }
}
