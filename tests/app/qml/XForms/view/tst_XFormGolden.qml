import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// What the fixture forms make, pinned in golden files (tests/data/xforms/forms,
// one <fixture>.json each): the schema, the error shapes of validate() on an
// empty and on a filled record, the feature edits of the filled record (its
// random keys replaced by their order of appearance), its snippet and its
// print object. With TALLYFORM_UPDATE_GOLDEN=1 the files are written afresh
// from what the forms make now; review the difference before committing it.
TestCase {
    id: testCase

    name: "XFormGolden"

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
            // Opened for review, so no preload or default is written.
            reviewMode: true
        }
    }

    readonly property string goldenFolder: Velkit.environment.value("TALLYFORM_GOLDEN_DIR")
    readonly property bool updating: Velkit.environment.value("TALLYFORM_UPDATE_GOLDEN") === "1"
    readonly property date fixedTime: new Date(Date.UTC(2024, 2, 5, 7, 8, 9))

    function test_golden_data() {
        return ["household", "plain", "record", "visits"].map(function (fixture) {
            return { tag: fixture, fixture: fixture };
        });
    }

    function test_golden(data) {
        verify(goldenFolder > "", "TALLYFORM_GOLDEN_DIR is not set");
        var folder = FormFixtures.surveyFolder(data.fixture, FormFixtures.fixtureText(data.fixture));
        var form = createTemporaryObject(formComponent, testCase, { source: folder.fileUrl(data.fixture + ".xml") });
        compare(form.status, form.statusReady, form.errorMessage);
        var actual = goldenOf(form);

        var golden = Velkit.fileFolder(goldenFolder);
        var fileName = data.fixture + ".json";
        var text = JSON.stringify(actual, undefined, 2) + "\n";
        if (updating) {
            verify(golden.writeTextFile(fileName, text), "writing " + golden.filePath(fileName));
            return;
        }
        verify(golden.fileExists(fileName), "no golden file " + golden.filePath(fileName));
        var expected = JSON.parse(golden.readTextFile(fileName));
        Object.keys(expected).forEach(function (part) {
            compare(JSON.stringify(actual[part], undefined, 2), JSON.stringify(expected[part], undefined, 2),
                    data.fixture + ": " + part);
        });
        compare(Object.keys(actual), Object.keys(expected));
    }

    function goldenOf(form) {
        var formData = form.formData;
        var table = form.schema.schema;
        var result = { schema: plain(table) };

        formData.instance = {};
        formData.tableRowIndicies = undefined;
        result.validateEmpty = errorShape(formData.validate());

        formData.instance = {};
        formData.instance[table.name] = filledRow(table);
        formData.tableRowIndicies = undefined;
        result.validateFilled = errorShape(formData.validate());
        result.featureData = normalisedKeys(plain(formData.toFeatureData()));
        result.snippet = formData.snippet();
        result.printObject = plain(formData.toPrintObject());
        return result;
    }

    // A row with a value of its type in every field and one filled row in
    // each of its repeats.
    function filledRow(table) {
        var row = {};
        table.fields.forEach(function (field, index) {
            row[field.name] = sampleValue(field, index);
        });
        table.relatedTables.forEach(function (related) {
            row[related.name] = [filledRow(related)];
        });
        return row;
    }

    function sampleValue(field, index) {
        switch (field.type) {
        case "int":
            return index + 1;
        case "decimal":
            return index + 0.5;
        case "date":
        case "dateTime":
        case "time":
            return fixedTime.getTime();
        case "geopoint":
            return { type: "point", x: 151.2, y: -33.9, z: 20, spatialReference: { wkid: 4326 } };
        case "select":
            return ["a", "b"];
        case "binary":
            return field.name + ".jpg";
        default:
            return field.name + " " + index;
        }
    }

    // JSON's view of a value: no functions, undefined members dropped.
    function plain(value) {
        return value === undefined ? null : JSON.parse(JSON.stringify(value));
    }

    function errorShape(error) {
        if (!error) {
            return null;
        }
        var shape = {};
        Object.keys(error).sort().forEach(function (key) {
            shape[key] = key === "field" ? error.field.name : plain(error[key]);
        });
        return shape;
    }

    // The braced keys tying child features to their parents are new on every
    // call: each distinct key becomes "<key N>" by order of appearance.
    function normalisedKeys(edits) {
        var keys = {};
        var text = JSON.stringify(edits).replace(/\{[0-9a-fA-F-]{36}\}|[0-9a-fA-F]{8}-[0-9a-fA-F-]{27}/g,
                                                  function (key) {
            if (!keys.hasOwnProperty(key)) {
                keys[key] = "<key " + (Object.keys(keys).length + 1) + ">";
            }
            return keys[key];
        });
        return JSON.parse(text);
    }
}
