import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms"
import "../../../../../app/qml/XForms/controls/XFormControlFactory.js" as ControlFactory
import "../../../../../app/qml/XForms/controls/XFormControlContext.js" as ControlContext
import "../../support"
import "../standins"
import "../FormFixtures.js" as FormFixtures

// The control factory's table of controls by body element, type, appearance
// and read-only bind, and the context a control may read.
TestCase {
    id: testCase

    name: "XFormControlFactory"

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

    Component {
        id: standInComponent

        ControlFormViewStandIn {}
    }

    Component {
        id: plainItem

        Item {}
    }

    // The decision table of controls by type and appearance.
    function test_controlRow_data() {
        return [
            { tag: "text", element: "input", type: "string", control: "XFormInputControl" },
            { tag: "no type", element: "input", control: "XFormInputControl" },
            { tag: "decimal distress", element: "input", type: "decimal", appearance: "distress",
              control: "XFormInputControl" },
            { tag: "read-only int", element: "input", type: "int", readonly: true, control: "XFormInputControl" },
            { tag: "distress", element: "input", type: "int", appearance: "distress", control: "XFormSliderControl" },
            { tag: "date", element: "input", type: "date", control: "XFormDateControl" },
            { tag: "date no-calendar", element: "input", type: "date", appearance: "no-calendar",
              control: "XFormDateControl" },
            { tag: "month-year", element: "input", type: "date", appearance: "month-year",
              control: "XFormMonthYearControl" },
            { tag: "year", element: "input", type: "date", appearance: "year", control: "XFormMonthYearControl" },
            { tag: "dateTime", element: "input", type: "dateTime", control: "XFormDateTimeControl" },
            { tag: "time", element: "input", type: "time", control: "XFormTimeControl" },
            { tag: "geopoint", element: "input", type: "geopoint", control: "XFormGeopointControl",
              followsReviewMode: true },
            { tag: "geotrace", element: "input", type: "geotrace", control: "XFormGeopolyControl" },
            { tag: "geoshape", element: "input", type: "geoshape", control: "XFormGeopolyControl",
              properties: { polygon: true } },
            { tag: "multiline", element: "input", type: "string", appearance: "multiline",
              control: "XFormMultiLineControl", withoutFormElement: true },
            { tag: "read-only multiline", element: "input", type: "string", appearance: "multiline", readonly: true,
              control: "XFormMultiLineControl", withoutFormElement: true },
            { tag: "note", element: "input", type: "string", readonly: true, control: "XFormNoteControl",
              flat: true, withoutFormElement: true },
            { tag: "select1", element: "select1", type: "select1", control: "XFormSelect1Control" },
            { tag: "select1 minimal", element: "select1", appearance: "minimal", control: "XFormSelect1Control" },
            { tag: "select1 autocomplete", element: "select1", appearance: "autocomplete",
              control: "XFormSelect1ControlAuto" },
            { tag: "select", element: "select", control: "XFormSelectControl" },
            { tag: "select horizontal", element: "select", appearance: "horizontal", control: "XFormSelectControl" },
            { tag: "upload", element: "upload", type: "binary", control: "XFormUploadControl" },
            { tag: "signature", element: "upload", appearance: "signature", control: "XFormSignatureControl" },
            { tag: "draw", element: "upload", appearance: "draw", control: "XFormImageControl" },
            { tag: "trigger", element: "trigger", control: undefined }
        ];
    }

    function test_controlRow(data) {
        var row = ControlFactory.controlRow(data.element, data.type, data.appearance, data.readonly);
        compare(row ? row.control : undefined, data.control);
        if (!row) {
            return;
        }
        compare(!!row.flat, !!data.flat, "flat");
        compare(!!row.withoutFormElement, !!data.withoutFormElement, "withoutFormElement");
        compare(!!row.followsReviewMode, !!data.followsReviewMode, "followsReviewMode");
        compare(row.properties || {}, data.properties || {}, "properties");
    }

    // A row says without making its control whether the control takes a
    // calculated value: the control made from it must agree.
    function test_withoutCalculationMatchesTheControl() {
        ControlFactory.table.forEach(function (row) {
            var url = Qt.resolvedUrl("../../../../app/qml/XForms/controls/" + ControlFactory.controlFile(row));
            var component = Qt.createComponent(url);
            var control = createTemporaryObject(component, testCase);
            verify(control, row.control + ": " + component.errorString());
            compare("calculatedValue" in control, !row.withoutCalculation, row.control);
        });
    }

    // Every control the table names loads from the controls folder (real
    // controls, or the tests' stand-ins until they land).
    function test_everyControlFileLoads() {
        var names = ControlFactory.controlNames();
        verify(names.length >= 15, names);
        names.forEach(function (name) {
            var url = Qt.resolvedUrl("../../../../../app/qml/XForms/controls/" + name + ".qml");
            var component = Qt.createComponent(url);
            compare(component.status, Component.Ready, name + ": " + component.errorString());
        });
    }

    // The members an item declares beyond those of a plain Item, without
    // the change signals of its properties.
    function ownMembers(item) {
        var plain = createTemporaryObject(plainItem, testCase);
        var members = [];
        for (var name in item) {
            if (!(name in plain)) {
                members.push(name);
            }
        }
        return members.filter(function (name) {
            var match = /^(.*)Changed$/.exec(name);
            return !match || members.indexOf(match[1]) < 0;
        }).sort();
    }

    function test_standInProvidesExactlyTheContext() {
        var standIn = createTemporaryObject(standInComponent, testCase);
        var listed = ControlContext.names(ControlContext.formView);
        // Besides the list, the stand-in records the links it was asked to open.
        compare(ownMembers(standIn).filter(function (name) { return name !== "openedLinks"; }), listed.slice().sort());
    }

    function test_formViewAndApplicationProvideTheContext() {
        var source = FormFixtures.surveyFolder("visits", FormFixtures.fixtureText("visits")).fileUrl("visits.xml");
        var form = createTemporaryObject(formComponent, testCase, { source: source });
        compare(form.status, form.statusReady, form.errorMessage);
        ControlContext.names(ControlContext.formView).forEach(function (name) {
            verify(name in form, "xform." + name);
        });
        ControlContext.names(ControlContext.application).forEach(function (name) {
            verify(name in app, "app." + name);
        });
    }
}
