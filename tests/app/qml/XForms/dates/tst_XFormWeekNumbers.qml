import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/model/XFormDates.js" as Dates

// Week numbers in a zone with summer time (the suite also runs this file in
// UTC): the week begins at local midnight on Sunday all year round.
TestCase {
    name: "XFormWeekNumbers"

    function test_weekBoundaryInSummer_data() {
        return [
            { tag: "Saturday before midnight", date: new Date(2021, 6, 10, 23, 59), week: 27 },
            { tag: "Sunday at midnight", date: new Date(2021, 6, 11, 0, 0), week: 28 },
            { tag: "Sunday at half past midnight", date: new Date(2021, 6, 11, 0, 30), week: 28 },
            { tag: "last day of the year", date: new Date(2021, 11, 31, 23, 0), week: 52 }
        ];
    }

    function test_weekBoundaryInSummer(data) {
        compare(Dates.weekNumber(data.date), data.week);
        compare(Dates.weekNumber(data.date.getTime()), data.week);
    }
}
