import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../../../../app/qml/XForms/location"
import "../../../../../app/qml/XForms/model/XForm.js" as XFormJS
import "../../support"
import "../FormFixtures.js" as FormFixtures

// A filled form as the record that is stored: feature conversion and
// edits, preloads and properties, values handed in, the snippet, the
// automatic location, focus and validation. Runs in UTC with en_US.
TestCase {
    id: testCase

    name: "XFormRecord"
    when: windowShown

    AppStandIn {
        id: app
    }

    XFormPositionSourceManager {
        id: positionManager
    }

    Component {
        id: formComponent

        XForm {
            width: 400
            height: 300
            positionSourceManager: positionManager
        }
    }

    SignalSpy {
        id: rowSpy

        signalName: "tableRowIndexChanged"
    }

    readonly property var braced: /^\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\}$/

    function open(fixture, properties) {
        var folder = FormFixtures.surveyFolder(fixture, FormFixtures.fixtureText(fixture));
        var values = properties || {};
        values.source = folder.fileUrl(fixture + ".xml");
        var form = createTemporaryObject(formComponent, testCase, values);
        compare(form.status, form.statusReady);
        rowSpy.target = form.formData;
        rowSpy.clear();
        TestLog.clear();
        return form;
    }

    function control(form, nodeset) {
        return form.controlNodes[nodeset].control;
    }

    // The form's column has placed its questions (before the next frame).
    function laidOut(form) {
        var flickable = form.currentItem.scrollView.flickableItem;
        tryVerify(function () { return flickable.contentHeight > flickable.height; }, 1000, "column not placed");
    }

    // --- System properties -------------------------------------------------

    function test_systemProperties() {
        app.settings.remove("udid");
        app.userInfo = undefined;
        TestLog.clear();
        var id = XFormJS.systemProperty(app, "deviceid");
        verify(/^[0-9a-f]{32}$/.test(id), id);
        compare(XFormJS.systemProperty(app, "deviceid"), id);
        compare(XFormJS.systemProperty(app, "uri:deviceid"), Qt.platform.os + ":" + id);
        compare(XFormJS.systemProperty(app, "username"), undefined);
        compare(XFormJS.systemProperty(app, "phonenumber"), undefined);
        compare(XFormJS.systemProperty(app, "DeviceID"), undefined);
        verify(TestLog.contains("systemProperty: DeviceID"));

        app.userInfo = { "username": "ann.lee", "email": "" };
        compare(XFormJS.systemProperty(app, "username"), "ann.lee");
        compare(XFormJS.systemProperty(app, "uri:username"), "username:ann.lee");
        compare(XFormJS.systemProperty(app, "uri:email"), undefined);
        app.userInfo = { "username": "ann.lee", "email": "ann@example.org" };
        compare(XFormJS.systemProperty(app, "uri:email"), "mailto:ann@example.org");
        compare(XFormJS.userProperty(app, "phone"), undefined);
        // The answers themselves never reach the log.
        verify(!TestLog.contains(id));
        verify(!TestLog.contains("ann.lee"));
        verify(!TestLog.contains("ann@example.org"));

        app.settings.remove("udid");
        var other = XFormJS.systemProperty(app, "deviceid");
        verify(other !== id);
        compare(app.settings.value("udid", ""), other);
        app.settings.setValue("udid", "{kept-as-is}");
        compare(XFormJS.systemProperty(app, "deviceid"), "{kept-as-is}");
        app.userInfo = undefined;
    }

    // --- Preloads, values and finalising -----------------------------------

    function test_preloads() {
        app.settings.setValue("udid", "0123456789abcdef0123456789abcdef");
        var before = Date.now();
        var form = open("record");
        var row = form.formData.instance.record;
        verify(row.start >= before && row.start <= Date.now());
        verify(row.end >= row.start);
        compare(row.device, "0123456789abcdef0123456789abcdef");
        verify(/^[0-9a-f]{32}$/.test(row.uid), JSON.stringify(row));
        var again = open("record");
        verify(again.formData.instance.record.uid !== row.uid);
    }

    function test_setValuesModes_data() {
        return [
            { tag: "no mode", mode: undefined, name: "New", count: "3" },
            { tag: "mode 1 fills empty fields only", mode: 1, name: "Old", count: undefined },
            { tag: "mode 2 clears", mode: 2, name: "New", count: undefined }
        ];
    }

    function test_setValuesModes(data) {
        var form = open("record");
        control(form, "/record/Name").setValue("Old");
        control(form, "/record/Count").setValue("3");
        if (data.mode === 1) {
            control(form, "/record/Count").setValue("");
        }
        form.setValues(undefined, { "Name": "New", "Count": "" }, data.mode);
        compare(form.formData.instance.record.Name, data.name);
        compare(form.formData.instance.record.Count, data.count);
    }

    function test_pasteKeepsText() {
        var form = open("record");
        control(form, "/record/Name").setValue("Kept");
        form.pasteValues({ "Name": "Pasted", "key": "k1" });
        compare(form.formData.instance.record.Name, "Kept");
        compare(form.formData.instance.record.key, "k1");
    }

    function test_attachmentsFromOutside() {
        var form = open("record");
        form.attachmentsFolder.makeFolder();
        form.attachmentsFolder.writeTextFile("photo1.jpg", "x");
        // A link never sets an attachment, even one that exists.
        form.setValues(undefined, { "photo": "photo1.jpg", "Name": "Linked" });
        compare(form.formData.instance.record.photo, undefined);
        compare(form.formData.instance.record.Name, "Linked");
        verify(TestLog.contains("attachment value refused for photo"));

        // A saved record's attachment loads when it is a bare name in the folder.
        form.initializeValues({ "record": { "photo": "photo1.jpg" } });
        compare(form.formData.instance.record.photo, "photo1.jpg");
        compare(control(form, "/record/photo").imagePath, form.attachmentsFolder.filePath("photo1.jpg"));
        compare(form.initializing, false);
        var paths = ["../photo1.jpg", "/etc/passwd", "missing.jpg"];
        paths.forEach(function (path) {
            form.initializeValues({ "record": { "photo": path } });
            var shown = control(form, "/record/photo").imagePath;
            verify(shown !== path && shown !== form.attachmentsFolder.filePath(path), path);
            compare(form.formData.instance.record.photo, undefined, path);
        });
    }

    function test_initializeValues() {
        var form = open("record");
        var saved = { "record": { "Name": "Saved", "items": [{ "item_name": "a" }, { "item_name": "b" }] } };
        form.initializeValues(saved);
        compare(control(form, "/record/Name").textField.text, "Saved");
        // The repeat control showing the first row may give it an empty list
        // of its nested rows; the answers themselves are the saved ones.
        var items = form.formData.instance.record.items;
        compare(items.length, 2);
        compare(items.map(function (item) { return item.item_name; }), ["a", "b"]);
        compare(items[0].parts || [], []);
        verify(form.formData.instance.record !== saved.record);
        compare(Array.prototype.slice.call(rowSpy.signalArguments[rowSpy.count - 1]), ["", -1]);
    }

    // A new record starts with the rows that the form gives beside the
    // repeat's template; the repeat shows the first and adds none.
    function test_defaultRowsOfANewRecord() {
        var form = open("defaultrows");
        var stops = form.formData.instance.trip.stops;
        compare(stops.length, 2);
        compare(stops.map(function (row) { return row.stop_name; }), ["Harbour", "Market"]);
        compare(stops[0].photos.map(function (row) { return row.caption; }), ["Pier", "Boats"]);
        compare(control(form, "/trip/stops/stop_name").textField.text, "Harbour");
        compare(control(form, "/trip/stops/detail/remark").textField.text, "Ferry");
        compare(form.formData.typedValue("/trip/stops/minutes"), 15);
        form.formData.setTableRowIndex("stops", 1);
        compare(control(form, "/trip/stops/stop_name").textField.text, "Market");
        compare(form.formData.typedValue("/trip/stops/minutes"), 30);
    }

    // Repeats whose elements hold no child elements, each a table of its one
    // value: an empty repeat with its template and one empty default row, and
    // a point repeat with two default rows and no template. Their rows are
    // the record's first rows and reach the feature edits.
    function test_repeatsOverASingleValue() {
        var folder = FormFixtures.surveyFolder("leafrepeats", FormFixtures.fixtureText("leafrepeats"));
        TestLog.clear();
        var form = createTemporaryObject(formComponent, testCase, { source: folder.fileUrl("leafrepeats.xml") });
        compare(form.status, form.statusReady, form.errorMessage);
        verify(!TestLog.contains("No table named"));
        var tables = form.schema.tableNodes;
        compare(tables.code.fields.map(function (field) { return field.name; }), ["code"]);
        compare(tables.point.geometryFieldName, "point");

        var record = form.formData.instance.visit;
        compare(record.code.length, 1);
        compare(record.code[0].code, undefined);
        compare(record.point.map(function (row) { return [row.point.x, row.point.y, row.point.z]; }),
                [[-117.19, 34.05, 120], [-74.25, 40.7, NaN]]);
        compare(control(form, "/visit/code").textField.text, "");

        form.formData.setValue(form.schema.fieldNodes["/visit/code"].binding, "A1");
        compare(record.code[0].code, "A1");
        var edits = JSON.parse(JSON.stringify(form.formData.toFeatureData()));
        compare(edits.map(function (edit) { return edit.id; }), ["%visit", "$code", "$point"]);
        compare(edits[1].adds.map(function (feature) { return feature.attributes.code; }), ["A1"]);
        compare(edits[2].adds.map(function (feature) { return [feature.geometry.x, feature.geometry.y]; }),
                [[-117.19, 34.05], [-74.25, 40.7]]);
        var key = edits[0].adds[0].attributes[">point"];
        verify(braced.test(key), key);
        compare(edits[2].adds[1].attributes["<visit"], key);
        verify(!TestLog.contains("No table named"));
    }

    function test_finalizeRepeats() {
        var form = open("record");
        var data = form.formData;
        data.instance.record.items = [{ "item_name": "a" }, { "item_name": "b", "parts": [{ "part_name": "p" }] }];
        // A control that keeps its value outside the record, as a signature does.
        form.controlNodes["/record/items/qty"].control = {
            setValue: function () {},
            storeValue: function () { return 7; }
        };
        data.setTableRowIndex("items", 1);
        var before = Date.now();
        form.finalize();
        var items = data.instance.record.items;
        verify(data.instance.record.end >= before);
        verify(items[0].item_end >= before, JSON.stringify(items));
        verify(items[1].item_end >= before, JSON.stringify(items));
        // The control's own value is stored for the row it shows.
        compare(items[0].qty, undefined);
        compare(items[1].qty, 7);
        compare(data.tableRowIndex("items"), 1);
    }

    // --- Feature conversion and edits -------------------------------------

    function fill(form) {
        var data = form.formData;
        data.instance = {
            "record": {
                "Name": "Site 1",
                "Count": "12.5",
                "amount": "",
                "key": "1234",
                "colours": ["red", "blue", "green"],
                "month": new Date(2016, 4, 31).getTime(),
                "visited": null,
                "arrival": new Date(2016, 4, 31, 9, 5).getTime(),
                "location": { "x": 10.5, "y": 50.25, "z": 7 },
                "photo": "photo1.jpg",
                "notAField": "x",
                "items": [
                    { "item_name": "a", "qty": 2, "parts": [{ "part_name": "a1" }, { "part_name": "a2" }] },
                    { "item_name": undefined },
                    { "item_name": "c", "parts": [{ "part_name": "c1" }] }
                ]
            }
        };
        return data;
    }

    function test_featureOfRow() {
        var form = open("record");
        var data = fill(form);
        var feature = data.toFeature();
        compare(Object.keys(feature), ["attributes", "attachments", "geometry"]);
        var attributes = feature.attributes;
        compare(attributes.name, "Site 1");
        compare(attributes.Name, undefined);
        compare(attributes.count, 12.5);
        verify(!attributes.hasOwnProperty("amount") || attributes.amount === undefined);
        compare(attributes.key, "{1234}");
        compare(attributes.colours, "red,blue,green");
        compare(attributes.month, "2016-05");
        compare(attributes.visited, null);
        compare(attributes.arrival, "09:05");
        compare(attributes.notafield, undefined);
        compare(attributes.photo, undefined);
        compare(feature.attachments, [{ "fieldName": "photo", "fileName": "photo1.jpg" }]);
        compare(JSON.stringify(feature.geometry), '{"spatialReference":{"wkid":4326},"x":10.5,"y":50.25,"z":7}');
        // The record is not changed.
        compare(data.instance.record.key, "1234");
    }

    function test_geometryWithoutPoint_data() {
        return [
            { tag: "missing", location: undefined },
            { tag: "null", location: null },
            { tag: "NaN", location: { "x": NaN, "y": 1 } },
            { tag: "numeric text", location: { "x": "1", "y": "2" } }
        ];
    }

    function test_geometryWithoutPoint(data) {
        var form = open("record");
        form.formData.instance = { "record": { "location": data.location, "Name": "n" } };
        var feature = form.formData.toFeature();
        verify(feature.hasOwnProperty("geometry"));
        compare(feature.geometry, null);
        compare(JSON.stringify(feature).indexOf('"x":0'), -1);
    }

    function test_featureEdits() {
        var form = open("record");
        var data = fill(form);
        var edits = data.toFeatureData();
        compare(edits.map(function (edit) { return edit.id; }), ["%site_record", "$items", "$parts"]);
        compare(Object.keys(edits[0]), ["adds", "attachments", "id"]);
        compare(edits[0].adds.length, 1);
        compare(edits[0].attachments, [[{ "fieldName": "photo", "fileName": "photo1.jpg" }]]);
        verify(!edits[0].adds[0].hasOwnProperty("attachments"));

        var main = edits[0].adds[0].attributes;
        verify(braced.test(main[">items"]), main[">items"]);
        var items = edits[1].adds;
        // The empty row is skipped.
        compare(items.map(function (f) { return f.attributes.item_name; }), ["a", "c"]);
        compare(edits[1].attachments, [undefined, undefined]);
        items.forEach(function (item) {
            compare(item.attributes["<site_record"], main[">items"]);
            verify(braced.test(item.attributes[">parts"]));
        });
        verify(items[0].attributes[">parts"] !== items[1].attributes[">parts"]);
        // Each part belongs to the item that holds it.
        var parts = edits[2].adds;
        compare(parts.map(function (f) { return f.attributes.part_name; }), ["a1", "a2", "c1"]);
        compare(parts[0].attributes["<items"], items[0].attributes[">parts"]);
        compare(parts[1].attributes["<items"], items[0].attributes[">parts"]);
        compare(parts[2].attributes["<items"], items[1].attributes[">parts"]);
        verify(TestLog.contains("Skipping empty child row"));

        var again = data.toFeatureData();
        verify(again[0].adds[0].attributes[">items"] !== main[">items"]);
        compare(again[1].adds[0].attributes.item_name, "a");

        // The child features of one parent row, as toFeatureData adds them.
        var added = {};
        var parent = { "attributes": {} };
        data.addChildFeatures(added, form.schema.schema, parent, data.instance.record);
        compare(Object.keys(added), ["$items", "$parts"]);
        compare(added.$items.features.map(function (f) { return f.attributes["<site_record"]; }),
                [parent.attributes[">items"], parent.attributes[">items"]]);
    }

    function test_featureEditsWithoutRows() {
        var form = open("record");
        form.formData.instance = { "record": { "Name": "n", "items": [{}, { "item_name": undefined }] } };
        var edits = JSON.parse(JSON.stringify(form.formData.toFeatureData()));
        compare(edits.length, 1);
        verify(braced.test(edits[0].adds[0].attributes[">items"]));
        compare(edits[0].adds[0].geometry, null);
        compare(edits[0].attachments, [[]]);
    }

    function test_caseConflictsReported() {
        var text = FormFixtures.fixtureText("record").replace("<amount/>", "<NAME/>")
                .replace('nodeset="/record/amount"', 'nodeset="/record/NAME"')
                .replace('ref="/record/amount"', 'ref="/record/NAME"');
        var folder = FormFixtures.surveyFolder("record", text);
        TestLog.clear();
        var form = createTemporaryObject(formComponent, testCase, { "source": folder.fileUrl("record.xml") });
        compare(form.status, form.statusReady);
        verify(TestLog.contains("Field names differ only in letter case: record Name NAME"));
        compare(form.schema.caseConflicts, ["record/Name,NAME"]);
    }

    // --- Snippet and automatic location -------------------------------------

    function test_snippet() {
        var form = open("record", { "reviewMode": true });
        var data = form.formData;
        data.instance = { "record": { "Name": "Site $&" } };
        compare(data.snippet(), "Site $&");
        // An instance name that gives nothing falls through.
        data.instance = { "record": { "location": { "x": 1, "y": 2 }, "key": "", "Count": 3, "amount": "abc" } };
        compare(data.snippet(), "key:, Count:3, amount:abc");
        data.instanceNameBinding = undefined;
        data.snippetExpression = "${Name} - ${visited}";
        data.instance = { "record": { "Name": "$& x", "visited": new Date(2016, 4, 31).getTime() } };
        compare(data.snippet(), "$& x - " + new Date(2016, 4, 31).toLocaleDateString(form.locale, Locale.ShortFormat));
        data.snippetExpression = "";
        data.instance = { "record": { "a": 1, "b": 2, "c": 3, "d": 4, "e": 5, "f": 6, "g": 7 } };
        compare(data.snippet(), "a:1, b:2, c:3, d:4, e:5");
        data.instance = { "record": { "a": null, "b": [1], "c": { "x": 1 } } };
        compare(data.snippet(), "<No data values>");
    }

    function test_autoGeometry() {
        var form = open("plain", { "reviewMode": true });
        form.setPosition({ "latitude": 50.5, "longitude": 7.25, "altitude": 100, "isValid": true });
        compare(JSON.stringify(form.formData.instance.plain.geometry), '{"spatialReference":{"wkid":4326},"x":7.25,"y":50.5}');
        verify(form.formData.updateAutoGeometry({ "coordinate": { "latitude": 1, "longitude": 2, "altitude": 3 }, "altitudeValid": true }, 0));
        compare(JSON.stringify(form.formData.instance.plain.geometry), '{"spatialReference":{"wkid":4326},"x":2,"y":1,"z":3}');

        var own = open("record", { "reviewMode": true });
        verify(!own.formData.updateAutoGeometry({ "coordinate": { "latitude": 1, "longitude": 2 } }, 3857));
    }

    // --- Focus --------------------------------------------------------------

    function test_ensureVisible_data() {
        return [
            { tag: "top at contentY, bottom inside", start: 0, end: 0 },
            { tag: "bottom on the band's bottom", start: "bottom", end: 0 },
            { tag: "above the band", start: 10, end: 0 },
            { tag: "inside", start: -10, end: -10 }
        ];
    }

    // Offsets relative to the item's top in the column.
    function test_ensureVisible(data) {
        var form = open("record", { "reviewMode": true });
        laidOut(form);
        var scrollView = form.currentItem.scrollView;
        var flickable = scrollView.flickableItem;
        var item = form.controlNodes["/record/Count"].group;
        var y = item.mapToItem(scrollView.contentItem, 0, 0).y;
        verify(y > 20 && item.height < flickable.height - 20, y + " " + item.height);
        flickable.contentY = data.start === "bottom" ? y + item.height - flickable.height : y + data.start;
        scrollView.ensureVisible(item);
        compare(flickable.contentY, y + data.end);
    }

    // --- Validation ---------------------------------------------------------

    function test_validation() {
        var form = open("record", { "reviewMode": true });
        var data = form.formData;
        data.instance = {};
        var error = data.validate();
        compare(error.type, "required");
        compare(error.nodeset, "/record/Name");
        compare(error.message, "<b>Name</b> is required.");

        data.instance = { "record": { "Name": 0 } };
        compare(data.validate(), undefined);

        // Every row of the repeat is checked, not only the current one; the
        // failing row becomes current.
        data.instance = { "record": { "Name": "n", "items": [{ "item_name": "a" }, { "qty": 1 }, { "item_name": "c" }] } };
        data.setTableRowIndex("items", 2);
        rowSpy.clear();
        error = data.validate();
        compare(error.nodeset, "/record/items/item_name");
        compare(error.rowIndex, 1);
        compare(data.tableRowIndex("items"), 1);
        compare(Array.prototype.slice.call(rowSpy.signalArguments[rowSpy.count - 1]), ["items", 1]);

        // A failing constraint in a repeat row that is not on screen.
        data.instance.record.items[1].item_name = "b";
        data.setTableRowIndex("items", 2);
        var constraintError = { "type": "constraint", "message": "too many" };
        control(form, "/record/items/qty").constraint = {
            validateError: function () {
                return data.getTableRow("items").qty > 5 ? constraintError : undefined;
            }
        };
        data.instance.record.items[0].qty = 9;
        compare(data.validate(), constraintError);
        compare(data.tableRowIndex("items"), 0);
        data.instance.record.items[0].qty = 1;
        data.setTableRowIndex("items", 2);
        compare(data.validate(), undefined);
        compare(data.tableRowIndex("items"), 2);
    }

    function test_validationFocusesFailingQuestion() {
        var form = open("record", { "reviewMode": true });
        form.formData.instance = {};
        var error = form.formData.validate();
        laidOut(form);
        var scrollView = form.currentItem.scrollView;
        scrollView.flickableItem.contentY = 200;
        form.setControlFocus(error.nodeset);
        var group = form.controlNodes[error.nodeset].group;
        compare(scrollView.flickableItem.contentY, group.mapToItem(scrollView.contentItem, 0, 0).y);
        form.setControlFocus("/record/nothing");
        verify(TestLog.contains("setControlFocus: No control node for: /record/nothing"));
    }

    function test_nextControl() {
        var form = open("record", { "reviewMode": true });
        laidOut(form);
        var flickable = form.currentItem.scrollView.flickableItem;
        var node = form.controlNodes["/record/photo"];
        var target = node.control;
        var asked = [];
        var current = {
            nextItemInFocusChain: function (forward) {
                asked.push(forward);
                return forward ? target : null;
            }
        };
        flickable.contentY = 0;
        verify(!form.nextControl(current, false));
        compare(flickable.contentY, 0);
        verify(form.nextControl(current, true));
        compare(asked, [false, true]);
        // The control's whole question comes into view, its label at the top.
        compare(flickable.contentY, node.group.mapToItem(form.currentItem.scrollView.contentItem, 0, 0).y);
        verify(target.activeFocus);
    }

    function test_isEmptyRow() {
        var form = open("record", { "reviewMode": true });
        verify(form.formData.isEmpty(null));
        verify(form.formData.isEmpty({}));
        verify(form.formData.isEmpty({ "a": undefined }));
        verify(!form.formData.isEmpty({ "a": "" }));
        verify(!form.formData.isEmpty({ "a": 0 }));
    }
}
