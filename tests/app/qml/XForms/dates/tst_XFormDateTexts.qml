import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../../../../app/qml/XForms/model/XFormDates.js" as Dates
import "../../../../../app/qml/XForms/storage/XFormFeatures.js" as Features
import "../../support"
import "../FormFixtures.js" as FormFixtures

// A date written as a text without a time (a default, a calculation's
// result, a draft) is that day in the form's zone, the day the calendar
// gives: shown as that day, stored and sent as its local midnight, as a
// day picked in the calendar is. Run in UTC, in Berlin, west of UTC (New
// York) and beyond it (Auckland); in UTC alone a text read as UTC midnight
// cannot be told from its day.
Item {
    id: root

    width: 400
    height: 1600

    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo

        anchors.fill: parent
        z: 10
    }

    TestCase {
        id: testCase

        name: "XFormDateTexts"
        when: windowShown

        PositionSourceManagerStandIn {
            id: positionManager
        }

        Component {
            id: formComponent

            XForm {
                width: root.width
                height: root.height
                positionSourceManager: positionManager
            }
        }

        // seen has a default, due a calculation from nights, logged a
        // calculation without a question, picked nothing.
        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><model><instance><trip id='trip'>"
                + "<seen>2024-05-17</seen><picked/><nights/><due/><logged/>"
                + "</trip></instance>"
                + "<bind nodeset='/trip/seen' type='date' required='true()'/>"
                + "<bind nodeset='/trip/picked' type='date'/>"
                + "<bind nodeset='/trip/nights' type='int'/>"
                + "<bind nodeset='/trip/due' type='date' calculate=\"if(/trip/nights &gt; 3, '2024-05-20', '2024-05-18')\"/>"
                + "<bind nodeset='/trip/logged' type='date' calculate=\"'2024-05-19'\"/>"
                + "</model></h:head><h:body>"
                + "<input ref='/trip/seen'><label>Seen</label></input>"
                + "<input ref='/trip/picked'><label>Picked</label></input>"
                + "<input ref='/trip/nights'><label>Nights</label></input>"
                + "<input ref='/trip/due'><label>Due</label></input>"
                + "</h:body></h:html>"

        function open() {
            var source = FormFixtures.surveyFolder("datetexts", formText).fileUrl("datetexts.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function control(form, nodeset) {
            var node = form.controlNodes[nodeset];
            verify(node && node.control, "no control for " + nodeset);
            return node.control;
        }

        function stored(form, nodeset) {
            return form.formData.valueByField(form.schema.fieldNodes[nodeset]);
        }

        // What the feature service receives for a field of the record.
        function sent(form, name) {
            return JSON.parse(JSON.stringify(form.formData.toFeatureData()))[0].adds[0].attributes[name];
        }

        function localMidnight(day) {
            return new Date(2024, 4, day).getTime();
        }

        // The text with which a date library or conversion meets a day, and
        // the day it must make of it, in the zone the test runs in.
        function test_dateTextsAreLocalDays_data() {
            var field = { vexaFieldType: "vexaFieldTypeDate" };
            return [
                { tag: "date alone", read: function () { return Dates.parseDate("2024-05-17").getTime(); }, day: 17 },
                { tag: "date with blanks", read: function () { return Dates.parseDate(" 2024-05-17 ").getTime(); }, day: 17 },
                { tag: "date value", read: function () { return Dates.dateValue("2024-05-17").getTime(); }, day: 17 },
                { tag: "date sent", read: function () { return Features.featureValueDate("2024-05-17", field); }, day: 17 },
                { tag: "date-time sent", read: function () { return Features.featureValueDateTime("2024-05-17", field); }, day: 17 },
                { tag: "stored number unchanged", read: function () { return Dates.parseDate(localMidnight(17)).getTime(); }, day: 17 },
                { tag: "stored number sent unchanged", read: function () { return Features.featureValueDate(localMidnight(17), field); }, day: 17 }
            ];
        }

        function test_dateTextsAreLocalDays(data) {
            compare(data.read(), localMidnight(data.day));
        }

        // A text with a zone names its instant; one that names no day is
        // no date.
        function test_otherDateTexts() {
            compare(Dates.parseDate("2024-05-17T00:00:00.000Z").getTime(), Date.UTC(2024, 4, 17));
            compare(Dates.parseDate("2024-05-17T14:30:00").getTime(), new Date(2024, 4, 17, 14, 30).getTime());
            verify(isNaN(Dates.parseDate("2024-02-30").getTime()));
            verify(isNaN(Dates.parseDate("").getTime()));
        }

        // How a date question comes by its text, and the day it must show,
        // store and send.
        function test_dateTextOnAForm_data() {
            return [
                { tag: "default", nodeset: "/trip/seen", day: 17 },
                { tag: "calculation", nodeset: "/trip/due", day: 18 },
                { tag: "calculation after a change", nodeset: "/trip/due", day: 20,
                  act: function (form) { control(form, "/trip/nights").setValue(5, 1); } },
                { tag: "draft holding a number", nodeset: "/trip/seen", day: 17,
                  act: function (form) { form.initializeValues({ "trip": { "seen": localMidnight(17) } }); } },
                { tag: "draft holding a text", nodeset: "/trip/seen", day: 16,
                  act: function (form) { form.initializeValues({ "trip": { "seen": "2024-05-16" } }); } },
                { tag: "day picked in the calendar", nodeset: "/trip/picked", day: 17,
                  act: function (form) {
                      var picked = control(form, "/trip/picked");
                      picked.dateField.forceActiveFocus();
                      tryVerify(function () { return !!picked.calendar && picked.calendar.visible; }, 2000, "no calendar");
                      // The calendar hands its days out at noon.
                      picked.calendar.selectedDate = new Date(2024, 4, 17, 12);
                      keyClick(Qt.Key_Return);
                      tryVerify(function () { return !picked.calendarShown; }, 2000, "calendar still open");
                  } }
            ];
        }

        function test_dateTextOnAForm(data) {
            var form = open();
            if (data.act)
                data.act(form);
            var question = control(form, data.nodeset);
            var shown = new Date(2024, 4, data.day).toLocaleDateString(form.locale, Locale.LongFormat);
            compare(question.dateField.text, shown);
            compare(stored(form, data.nodeset), localMidnight(data.day));
            compare(sent(form, data.nodeset.split("/").pop()), localMidnight(data.day));
        }

        // A calculated date without a question keeps its text in the record
        // and is sent as its local day, as the default and the calendar's
        // day of the same date are.
        function test_calculationWithoutAQuestion() {
            var form = open();
            compare(form.controlNodes["/trip/logged"], undefined);
            compare(stored(form, "/trip/logged"), "2024-05-19");
            compare(sent(form, "logged"), localMidnight(19));
            compare(sent(form, "seen"), localMidnight(17));
        }
    }
}
