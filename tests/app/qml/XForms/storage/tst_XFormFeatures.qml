import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/storage/XFormFeatures.js" as Features

// Rows as features and the record as feature edits (XFormFeatures.js) on
// plain tables written as the schema makes them.
TestCase {
    name: "XFormFeatures"

    function init() {
        TestLog.clear();
    }

    function featureTable() {
        var fields = [
            { name: "Name", type: "string", vexaFieldType: "vexaFieldTypeString" },
            { name: "count", type: "int", vexaFieldType: "vexaFieldTypeInteger" },
            { name: "key", type: "string", vexaFieldType: "vexaFieldTypeGUID" },
            { name: "number", type: "string", vexaFieldType: "vexaFieldTypeDouble" },
            { name: "week", type: "date", vexaFieldType: "vexaFieldTypeString", appearance: "week-number" },
            { name: "month", type: "date", vexaFieldType: "vexaFieldTypeString", appearance: "month-year" },
            { name: "day", type: "date", vexaFieldType: "vexaFieldTypeDate" },
            { name: "at", type: "time", vexaFieldType: "vexaFieldTypeString" },
            { name: "colours", type: "select", vexaFieldType: "vexaFieldTypeString" },
            { name: "photo", type: "binary", attachment: true },
            { name: "where", type: "geopoint" }
        ];
        var fieldsRef = {};
        fields.forEach(function (f) { fieldsRef[f.name] = f; });
        return { name: "site", tableName: "site_record", tableId: "%site_record", fields: fields,
                 fieldsRef: fieldsRef, geometryFieldName: "where", hasAttachments: true, relatedTables: [] };
    }

    function test_toFeature() {
        var day = new Date(2016, 0, 3, 14, 5).getTime();
        var feature = Features.toFeature(featureTable(), {
            Name: "n", count: "", key: "abc", number: "2.5", week: day, month: day, day: day, at: day,
            colours: ["a", "b"], photo: "p.jpg", unknown: 1, where: { x: 1, y: 2, z: 3 }
        }, 3857);
        // A blank number is left out, never 0.
        compare(feature.attributes.count, undefined);
        compare(JSON.parse(JSON.stringify(feature.attributes)), {
            name: "n", key: "{abc}", number: 2.5, week: "1", month: "2016-01", day: day, at: "14:05", colours: "a,b"
        });
        compare(feature.attachments, [{ fieldName: "photo", fileName: "p.jpg" }]);
        compare(feature.geometry, { spatialReference: { wkid: 3857 }, x: 1, y: 2, z: 3 });
    }

    function test_geometryWithoutAPoint_data() {
        return [
            { tag: "missing", where: undefined },
            { tag: "no number", where: { x: "1", y: 2 } },
            { tag: "not finite", where: { x: NaN, y: 2 } },
            { tag: "text", where: "1 2" }
        ];
    }

    function test_geometryWithoutAPoint(data) {
        compare(Features.toFeature(featureTable(), { where: data.where }, 4326).geometry, null);
    }

    function test_featureEdits() {
        var parts = { name: "parts", tableName: "parts", tableId: "$parts", fields: [{ name: "p", type: "string" }],
                      fieldsRef: { p: { name: "p", type: "string" } }, relatedTables: [] };
        var items = { name: "items", tableName: "items", tableId: "$items", fields: [{ name: "i", type: "string" }],
                      fieldsRef: { i: { name: "i", type: "string" } }, relatedTables: [parts] };
        var root = { name: "site", tableName: "site", tableId: "%site", fields: [], fieldsRef: {},
                     relatedTables: [items] };
        var made = 0;
        var edits = Features.featureEdits(root, {
            items: [{ i: "a", parts: [{ p: "a1" }] }, {}, { i: "c", parts: [{ p: "c1" }, { p: undefined }] }]
        }, 4326, function () { return "k" + (++made); });
        compare(edits.map(function (edit) { return edit.id; }), ["%site", "$items", "$parts"]);
        compare(edits[0].adds[0].attributes, { ">items": "k1" });
        compare(edits[1].adds.map(function (f) { return f.attributes; }),
                [{ i: "a", "<site": "k1", ">parts": "k2" }, { i: "c", "<site": "k1", ">parts": "k4" }]);
        compare(edits[2].adds.map(function (f) { return f.attributes; }),
                [{ p: "a1", "<items": "k2" }, { p: "c1", "<items": "k4" }]);
        verify(TestLog.contains("Skipping empty child row"));
    }

    function test_autoGeometry() {
        var point = Features.positionPoint({ coordinate: { latitude: -33.9, longitude: 151.2, altitude: 20 },
                                             altitudeValid: true }, 4326);
        compare(point, { spatialReference: { wkid: 4326 }, x: 151.2, y: -33.9, z: 20 });
        compare(Features.positionPoint({ coordinate: { latitude: 1, longitude: 2, altitude: 3 } }, 3857),
                { spatialReference: { wkid: 3857 }, x: 2, y: 1 });
        verify(Features.isAutoPointField({ autoField: true, vexaFieldType: "vexaFieldTypeGeometry",
                                           vexaGeometryType: "vexaGeometryPoint" }));
        verify(!Features.isAutoPointField({ autoField: false, vexaFieldType: "vexaFieldTypeGeometry",
                                            vexaGeometryType: "vexaGeometryPoint" }));
    }
}
