import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// The printable fields of a record with their labels, styles and values, as
// the open form makes them (print styles are read in tst_XFormPrint).
TestCase {
    id: testCase

    name: "XFormPrintObject"

    AppStandIn {
        id: app
    }

    PositionSourceManagerStandIn {
        id: positionManager
    }

    Component {
        id: formComponent

        XForm {
            width: 400
            height: 600
            positionSourceManager: positionManager
        }
    }

    readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
            + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:vexa='http://tallyform.example/xforms'>"
            + "<h:head><h:title>Labels</h:title><model><instance><data><code/><note/><when/><count/><skipped/>"
            + "</data></instance>"
            + "<bind nodeset='/data/code' type='barcode'/><bind nodeset='/data/note' type='string'/>"
            + "<bind nodeset='/data/when' type='date'/><bind nodeset='/data/count' type='int'/>"
            + "<bind nodeset='/data/skipped' type='string'/></model></h:head><h:body>"
            + "<input ref='/data/code' vexa:print='yes' vexa:printStyle=' type : qr ; size:2:3;bad;:x'>"
            + "<label>Code</label></input>"
            + "<input ref='/data/note'><label>Note</label></input>"
            + "<input ref='/data/when' vexa:print='yes'><label>When</label></input>"
            + "<input ref='/data/count' vexa:print='yes' vexa:printStyle='skipBlank:false'><label>Count</label></input>"
            + "<input ref='/data/skipped' vexa:print='yes' vexa:printStyle='skipBlank:yes'><label>Skipped</label></input>"
            + "</h:body></h:html>";

    function open() {
        var source = FormFixtures.surveyFolder("labels", formText).fileUrl("labels.xml");
        var form = createTemporaryObject(formComponent, testCase, { source: source });
        compare(form.status, form.statusReady, form.errorMessage);
        return form;
    }

    function test_printObject() {
        var form = open();
        var when = new Date(2024, 2, 5).getTime();
        var data = { code: "ABC-1", note: "not printed", when: when, count: 0 };
        var printObject = form.formData.toPrintObject(null, data);
        compare(Object.keys(printObject), ["printFields", "title"]);
        compare(printObject.title, "Labels");
        var fields = printObject.printFields;
        compare(fields.map(function (field) { return field.name; }), ["code", "when", "count"]);
        compare(Object.keys(fields[0]), ["name", "printLabel", "printStyle", "printValue", "type", "value"]);
        compare(fields[0].printLabel, "Code");
        compare(fields[0].printStyle, { type: "qr", size: "2" });
        compare(fields[0].type, "barcode");
        compare(fields[1].printValue, Qt.formatDate(new Date(when), Qt.DefaultLocaleLongDate));
        compare(fields[1].value, when);
        // skipBlank with any value skips blanks only: 0 is printed.
        compare(fields[2].printValue, 0);
        compare(fields[2].printStyle, { skipBlank: "false" });

        // The current row by default.
        form.formData.setValue(form.schema.fieldNodes["/data/skipped"].binding, "shown");
        var current = form.formData.toPrintObject();
        compare(current.printFields.map(function (field) { return field.name; }), ["code", "when", "skipped"]);
        compare(current.printFields[0].printValue, "");
    }

    function test_printFormatValue() {
        var form = open();
        var time = new Date(2024, 2, 5, 14, 30).getTime();
        compare(form.formData.printFormatValue(null, { type: "string" }), "");
        compare(form.formData.printFormatValue(time, { type: "dateTime" }),
                Qt.formatDateTime(new Date(time), Qt.DefaultLocaleLongDate));
        compare(form.formData.printFormatValue(time, { type: "time" }),
                Qt.formatTime(new Date(time), Qt.DefaultLocaleLongDate));
        compare(form.formData.printFormatValue("x", { type: "string" }), "x");
    }
}
