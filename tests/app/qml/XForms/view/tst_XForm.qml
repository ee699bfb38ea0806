import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// Loading a survey folder into a form view: the load steps and their order,
// the survey folder's media and debug files, the record's start values, and
// failed loads.
TestCase {
    id: testCase

    name: "XForm"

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

    // A form view that logs its state changes among the load's own lines.
    Component {
        id: recordingFormComponent

        XForm {
            property var statuses: []

            width: 400
            height: 600
            positionSourceManager: positionManager
            debug: true
            formData.debug: true

            onStatusChanged: {
                statuses.push(status);
                console.log("STEP status", status);
            }
            onTitleChanged: console.log("STEP title")
            onInstancesChanged: console.log("STEP instances")
            onInstanceChanged: console.log("STEP instance")
            onControlNodesChanged: console.log("STEP controlNodes")

            Connections {
                target: formData

                function onInstanceNameBindingChanged() {
                    console.log("STEP instanceNameBinding");
                }

                function onChangeBindingChanged() {
                    console.log("STEP store", formData.changeBinding["@nodeset"]);
                }
            }

            property bool expressionsEnabled: formData.expressionsList.enabled
            onExpressionsEnabledChanged: console.log("STEP expressions enabled")

            property int positionRequests: positionManager.referenceCount
            onPositionRequestsChanged: console.log("STEP position requested")
        }
    }

    SignalSpy {
        id: closeSpy

        signalName: "closeAction"
    }

    function open(folder, surveyName, properties, component) {
        var initial = properties || {};
        initial.source = folder.fileUrl(surveyName + ".xml");
        return createTemporaryObject(component || formComponent, testCase, initial);
    }

    function openFixture(fixture, properties) {
        return open(FormFixtures.surveyFolder(fixture, FormFixtures.fixtureText(fixture)), fixture, properties);
    }

    // A small form: its model instances, binds and body.
    function formText(instances, binds, body) {
        return "<h:html xmlns='http://www.w3.org/2002/xforms' xmlns:h='http://www.w3.org/1999/xhtml'>"
                + "<h:head><model>" + instances + (binds || "") + "</model></h:head>"
                + "<h:body>" + (body || "") + "</h:body></h:html>";
    }

    function init() {
        positionManager.valid = true;
        positionManager.referenceCount = 0;
        TestLog.clear();
    }

    // --- Loading ----------------------------------------------------------

    function test_loadsTheSurvey() {
        var form = open(FormFixtures.surveyFolder("visits", FormFixtures.fixtureText("visits")), "visits", {},
                        recordingFormComponent);
        compare(form.statuses, [form.statusLoading, form.statusReady]);
        compare(form.statusNull, 0);
        compare(form.errorMessage, "");
        compare(form.name, "visits");
        compare(form.title, "Site visits");
        compare(form.json.head.title, "Site visits");
        compare(form.submission["@action"], "https://example.invalid/submit");
        compare(form.instances.length, 3);
        verify(form.instance === form.instances[0]);
        compare(form.instances[2]["@id"], "places");
        // The instance begins with a comment.
        compare(form.instance["#nodes"], ["#comment", "visit"]);
        compare(form.instanceName, "visit");
        compare(form.version, "7");
        compare(form.formData.instanceNameBinding["@nodeset"], "/visit/meta/instanceName");
        compare(form.repeatNodesets, ["/visit/people"]);
        compare(Object.keys(form.controlNodes).sort(),
                ["/visit/count", "/visit/details/greeting", "/visit/details/remarks", "/visit/details/spot",
                 "/visit/details/when", "/visit/kind", "/visit/name", "/visit/people/age",
                 "/visit/people/person"]);
        compare(form.schema.schema.name, "visit");
        compare(form.schema.schema.relatedTables[0].name, "people");
        verify(form.formData.expressionsList.enabled);
        compare(form.calculateNodes.count, 1);
        compare(form.calculateNodes.get(0).field.name, "total");
        compare(form.defaultLanguage, "Français (fr)");
        compare(form.languages, ["English (en)", "Français (fr)"]);
        compare(form.language, "Français (fr)");
        compare(form.canPrint, false);
        // The back action of the first page asks to close the form.
        closeSpy.target = form;
        form.initialItem.closeAction();
        compare(closeSpy.count, 1);
        verify(form.popoverStackView === form);
        // Expressions made while the controls are built wait for the schema
        // without reporting missing fields.
        verify(!TestLog.contains("No matching field"));
    }

    function test_loadSteps() {
        var form = open(FormFixtures.surveyFolder("visits", FormFixtures.fixtureText("visits")), "visits", {},
                        recordingFormComponent);
        compare(form.status, form.statusReady);
        var messages = TestLog.messages;
        function position(fragment, from) {
            for (var i = from || 0; i < messages.length; i++) {
                if (messages[i].indexOf(fragment) >= 0) {
                    return i;
                }
            }
            fail("no message with " + fragment);
        }
        function last(fragment) {
            for (var i = messages.length - 1; i >= 0; i--) {
                if (messages[i].indexOf(fragment) >= 0) {
                    return i;
                }
            }
            fail("no message with " + fragment);
        }

        var steps = [
            "STEP status 1",
            "refreshDisplayInfo",
            "refreshImagesInfo",
            "defaultLanguage: Français (fr)",
            "STEP title",
            "submission:",
            "STEP instances",
            "instances: 3",
            "STEP instance",
            "instanceName: visit",
            "version: 7",
            "STEP instanceNameBinding",
            "addControlNode /visit/name",
            "addControlNode /visit/people/age",
            "Media folder:",
            "Update table definition",
            "Binding calculates for: visit /visit",
            "Binding calculates for: people /visit/people",
            "STEP expressions enabled",
            "STEP store /visit/start",
            "STEP store /visit/key",
            "STEP store /visit/count",
            "STEP position requested",
            "STEP status 2"
        ];
        var at = -1;
        steps.forEach(function (step) {
            var next = position(step, at + 1);
            verify(next > at, step);
            at = next;
        });

        // Every expression is evaluated once more after the start values: the
        // calculation of total, which reads only count, last after count was
        // stored, and the relevance of age, which reads it too.
        var countStored = position("STEP store /visit/count");
        verify(last("evaluated: 4 type: number from:  /visit/count  * 2") > countStored);
        verify(last("STEP store /visit/total") > countStored);
        // (Repeats evaluate again when they load their first row, after
        // the form is ready.)
        var relevanceAfterStart = position("from:  /visit/count  > 1", position("STEP position requested"));
        verify(relevanceAfterStart < position("STEP status 2"));

        // The padding closes the column.
        var column = form.controlNodes["/visit/name"].group.parent;
        var children = column.children;
        compare(children[children.length - 1].height, app.height / 3);
    }

    function test_instances_data() {
        return [
            { tag: "one instance", instances: "<instance><data version='2'><a/></data></instance>",
              count: 1, name: "data", version: "2" },
            { tag: "three instances", instances: "<instance><data><a/></data></instance>"
                                                  + "<instance id='x'><root/></instance>"
                                                  + "<instance id='y'><root/></instance>",
              count: 3, name: "data", version: "" },
            { tag: "empty version", instances: "<instance><data version=''><a/></data></instance>",
              count: 1, name: "data", version: "" },
            { tag: "comment first", instances: "<instance><!-- record --><data version='x1'/></instance>",
              count: 1, name: "data", version: "x1" }
        ];
    }

    function test_instances(data) {
        var form = open(FormFixtures.surveyFolder("small", formText(data.instances,
                                                                    "<bind nodeset='/data/a' type='string'/>")),
                        "small");
        compare(form.status, form.statusReady);
        compare(form.instances.length, data.count);
        verify(form.instance === form.instances[0]);
        compare(form.instanceName, data.name);
        compare(form.version, data.version);
        compare(form.title, "");
        compare(form.submission, {});
        compare(form.formData.instanceNameBinding, null);
        compare(form.controlNodes, undefined);
    }

    function test_mediaFolder() {
        var folder = FormFixtures.surveyFolder("visits", FormFixtures.fixtureText("visits"));
        var form = open(folder, "visits");
        compare(form.itemsets.dataFolder.path, folder.filePath("media"));
        verify(TestLog.contains("Media folder: false " + folder.filePath("media")));

        folder.makePath("visits-media");
        TestLog.clear();
        form = open(folder, "visits");
        compare(form.itemsets.dataFolder.path, folder.filePath("visits-media"));
        verify(TestLog.contains("Media folder: true " + folder.filePath("visits-media")));

        // The survey's name is the file name up to its first ".".
        folder.writeTextFile("visits.v2.xml", FormFixtures.fixtureText("visits"));
        form = open(folder, "visits.v2");
        compare(form.name, "visits");
        compare(form.itemsets.dataFolder.path, folder.filePath("visits-media"));
    }

    function test_attachmentsFolder() {
        var attachments = Velkit.fileFolder("~/Terrix/My Survey Attachments");
        if (attachments.exists) {
            verify(attachments.removeFolder());
        }
        verify(!attachments.exists);
        var form = openFixture("visits");
        compare(form.attachmentsFolder.path, Velkit.userHomePath + "/Terrix/My Survey Attachments");
        attachments.refresh();
        verify(attachments.exists);
        verify(form.attachmentsFolder.exists);
    }

    // The debug copy of the converted form lies beside the form, named after
    // it with ".json" in place of its ".xml" suffix only.
    function test_debugCopy_data() {
        return [
            { tag: "plain name", folder: "", file: "survey.xml", copy: "survey.json" },
            { tag: "folder named like a form", folder: "old.xml.d", file: "survey.xml", copy: "survey.json" },
            { tag: "upper-case suffix", folder: "", file: "survey.XML", copy: "survey.json" },
            { tag: "no xml suffix", folder: "", file: "survey.form", copy: "survey.form.json" }
        ];
    }

    function test_debugCopy(data) {
        var folder = FormFixtures.surveyFolder("unused");
        if (data.folder) {
            folder.makePath(data.folder);
            folder = folder.folder(data.folder);
        }
        var text = FormFixtures.fixtureText("visits");
        folder.writeTextFile(data.file, text);
        var form = createTemporaryObject(formComponent, testCase, { source: folder.fileUrl(data.file), debug: true });
        compare(form.status, form.statusReady);
        compare(folder.readJsonFile(data.copy).head.title, "Site visits");
        compare(folder.readTextFile(data.file), text);
        compare(folder.fileNames("*").sort(), [data.copy, data.file].sort());
    }

    // --- Start values ------------------------------------------------------

    function test_startValuesOfANewRecord() {
        app.settings.setValue("udid", "0123456789abcdef0123456789abcdef");
        var before = Date.now();
        var form = openFixture("visits");
        var root = form.formData.instance.visit;
        verify(root.start >= before && root.start <= Date.now());
        // A date preload other than today gives nothing.
        compare(root.today, undefined);
        verify(/^[0-9a-f]{32}$/.test(root.key), root.key);
        compare(root.device, "0123456789abcdef0123456789abcdef");
        // Defaults go through the questions' controls; a default without a
        // question is left out.
        compare(form.controlNodes["/visit/count"].control.textField.text, "2");
        compare(form.controlNodes["/visit/count"].control.changeReason, 2);
        compare(root.count, 2);
        compare(root.kind, "a");
        compare(root.total, 4);
        compare(root.origin, undefined);
        verify(TestLog.contains("No control node for "));
        // The form asks for the record's location, and the geopoint question
        // starts capturing its own.
        compare(positionManager.referenceCount, 2);
        compare(form.controlNodes["/visit/details/spot"].control.positionSourceConnection.active, true);
        app.settings.remove("udid");
    }

    function test_reviewMode() {
        var form = openFixture("visits", { reviewMode: true });
        compare(form.status, form.statusReady);
        compare(Object.keys(form.controlNodes).length, 9);
        compare(form.calculateNodes.count, 1);
        var root = form.formData.instance.visit;
        compare(root.start, undefined);
        compare(root.key, undefined);
        compare(root.count, undefined);
        compare(form.controlNodes["/visit/count"].control.textField.text, "");
        compare(form.controlNodes["/visit/count"].control.changeReason, 0);
        compare(positionManager.referenceCount, 0);
        compare(form.controlNodes["/visit/details/spot"].control.autoActivatePositionSource, false);
    }

    function test_withoutAPositionSource() {
        positionManager.valid = false;
        var form = openFixture("visits");
        compare(form.status, form.statusReady);
        compare(positionManager.referenceCount, 0);
        verify(TestLog.contains("positionSource not valid"));
        compare(form.controlNodes["/visit/details/spot"].control.autoActivatePositionSource, true);
    }

    // --- What the engine does not handle ------------------------------------

    // A form using XPath functions outside the library, questions without a
    // control, an input without a bind and a relative bind still loads; each
    // of these is logged.
    function test_unsupportedPartsAreLogged() {
        var form = openFixture("unsupported");
        compare(form.status, form.statusReady);
        compare(form.schema.schema.fields.map(function (field) { return field.name; }),
                ["amount", "rounded", "go", "level", "order", "geometry"]);
        form.controlNodes["/unsupported/amount"].control.setValue(2.5);
        verify(TestLog.contains("floor is not defined in expression:"));
        verify(TestLog.contains("xml expression: floor( /unsupported/amount )"));
        verify(TestLog.contains("Unhandled control type: trigger"));
        verify(TestLog.contains("Unhandled control type: range"));
        verify(TestLog.contains("Unhandled control type: rank"));
        verify(TestLog.contains('No binding for: 1 form element(s), the first with ref: "/unsupported/free"'));
        verify(TestLog.contains("Unbound nodeset /unsupported/free"));
        verify(TestLog.contains("Unbound nodeset /unsupported/loose"));
    }

    // --- Failed loads --------------------------------------------------------

    function test_failedLoad_data() {
        return [
            { tag: "missing file", text: undefined, message: "cannot be read" },
            { tag: "empty file", text: "", message: "cannot be read" },
            { tag: "not XML", text: "<h:html><h:head>", message: "is not a form" },
            { tag: "no model", text: "<h:html xmlns:h='http://www.w3.org/1999/xhtml'><h:head><h:title>T</h:title>"
                                     + "</h:head><h:body/></h:html>", message: "is not a form" },
            { tag: "instance without a root element",
              text: formText("<instance><!-- nothing --></instance>"), message: "no root element" }
        ];
    }

    function test_failedLoad(data) {
        var form = open(FormFixtures.surveyFolder("broken", data.text), "broken", {}, recordingFormComponent);
        compare(form.statuses, [form.statusLoading, form.statusError]);
        verify(form.errorMessage.indexOf(data.message) >= 0, form.errorMessage);
        verify(TestLog.contains("refresh: the form could not be loaded: " + form.errorMessage));
        compare(form.controlNodes, undefined);
        compare(form.formData.expressionsList.enabled, false);
    }
}
