import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../standins"
import "../FormFixtures.js" as FormFixtures

TestCase {
    name: "XFormSchema"

    FormViewStandIn {
        id: formView
    }

    property var schema: formView.schema

    function open(fixture) {
        formView.load(FormFixtures.formJson(fixture));
        TestLog.clear();
        schema.update();
        verify(schema.schema, "schema of " + fixture);
    }

    function fieldNames(table) {
        return table.fields.map(function (field) { return field.name; });
    }

    // --- A form written as an XLSForm converter writes it -----------------

    function test_tablesInPreOrder() {
        open("household");
        compare(schema.tables.map(function (entry) { return entry.displayName; }),
                [" household_visits", "  +- trees", "  +- members", "    +-- visits"]);
        compare(schema.tables.map(function (entry) { return entry.schema.tableId; }),
                ["%household_visits", "$trees", "$members", "$visits"]);
        compare(schema.tables.map(function (entry) { return entry.schema.nodeset; }),
                ["/household", "/household/site/trees", "/household/members", "/household/members/visits"]);
        compare(schema.tables.map(function (entry) { return entry.schema.parentNames; }),
                [[], ["household"], ["household"], ["household", "members"]]);

        var root = schema.schema;
        verify(root === schema.tables[0].schema);
        compare(root.isRoot, true);
        compare(root.name, "household");
        compare(root.id, "household_visits");
        compare(root.tableName, "household_visits");
        compare(root.relatedTables.map(function (table) { return table.name; }), ["trees", "members"]);
        compare(root.relatedTables[1].relatedTables[0].name, "visits");
        compare(Object.keys(schema.tableNodes).sort(), ["household", "members", "trees", "visits"]);
        for (var i = 1; i < schema.tables.length; i++) {
            compare(schema.tables[i].schema.isRoot, false);
            verify(schema.tableNodes[schema.tables[i].schema.name] === schema.tables[i].schema);
        }
    }

    function test_fieldsAndSkipRules() {
        open("household");
        var root = schema.schema;
        compare(fieldNames(root), ["start", "end", "site_name", "location", "second_location", "site_type",
                                   "region", "district", "photo", "member_count", "total_age", "record_key",
                                   "instanceID"]);
        compare(fieldNames(schema.tableNodes.trees), ["species", "height"]);
        compare(fieldNames(schema.tableNodes.members), ["member_name", "age", "sex"]);
        compare(fieldNames(schema.tableNodes.visits), ["visit_date", "visit_reason", "visit_place"]);

        verify(TestLog.contains("Skipping generated field /household/site/generated_note_name_7"));
        verify(TestLog.contains("Skipping note field /household/site/intro"));
        verify(TestLog.contains("Skipping meta/instanceID /household/meta/instanceID"));
        verify(TestLog.contains("Skipping meta/instanceName /household/meta/instanceName"));
        // A group named xmeta is not the meta group.
        verify(!TestLog.contains("/household/xmeta/instanceID"));
        compare(schema.fieldNodes["/household/xmeta/instanceID"].label, "Reference number");
        compare(schema.fieldNodes["/household/meta/instanceID"], undefined);
    }

    function test_fieldRecords() {
        open("household");
        var name = schema.fieldNodes["/household/site/site_name"];
        compare(Object.keys(name).length, 28);
        compare(name.nodeset, "/household/site/site_name");
        compare(name.tableName, "household");
        compare(name.type, "string");
        compare(name.vexaFieldType, "vexaFieldTypeString");
        compare(name.vexaGeometryType, undefined);
        compare(name.length, 100);
        compare(name.label, "<b>Site</b> name");
        compare(name.vexaFieldAlias, "Site name");
        compare(name.required, true);
        compare(name.readonly, false);
        compare(name.defaultValue, "");
        compare(name.print, false);
        compare(name.autoField, false);
        verify(name.binding === formView.findBinding("/household/site/site_name"));

        var location = schema.fieldNodes["/household/site/location"];
        compare(location.vexaFieldType, "vexaFieldTypePointZ");
        compare(location.vexaGeometryType, "vexaGeometryPoint");
        compare(location.requiredMsg, "A location is needed");
        compare(location.hint, "Stand at the gate");

        var count = schema.fieldNodes["/household/member_count"];
        compare(count.vexaFieldType, "vexaFieldTypeInteger");
        compare(count.constraint, ". > 0");
        compare(count.constraintMsg, "At least one member");
        compare(count.defaultValue, "1");

        var age = schema.fieldNodes["/household/members/age"];
        compare(age.tableName, "members");
        compare(age.relevant, " /household/member_count  > 0");

        var total = schema.fieldNodes["/household/total_age"];
        compare(total.calculate, "sum( /household/members/age )");
        compare(total.readonly, true);
        compare(total.label, undefined);
        compare(total.print, undefined);
        compare(total.vexaFieldAlias, "total_age");

        compare(schema.fieldNodes["/household/members/member_name"].vexaFieldAlias, "Member name");
        compare(schema.fieldNodes["/household/meta/instanceName"], undefined);

        var district = schema.fieldNodes["/household/site/district"];
        compare(district.itemset["@nodeset"], "instance('districts')/root/item[region= /household/site/region ]");
        compare(district.domain, undefined);
        compare(district.length, 255);

        var reasons = schema.fieldNodes["/household/members/visits/visit_reason"];
        compare(reasons.domain, undefined);
        compare(reasons.length, 255);
        compare(reasons.print, false);

        var root = schema.schema;
        compare(Object.keys(root.fieldsRef).length, root.fields.length);
        compare(root.startTimeField, "start");
        compare(root.endTimeField, "end");
    }

    function test_domains() {
        open("household");
        var root = schema.schema;
        compare(root.domains.map(function (domain) { return domain.name; }), ["cvd_site_type", "cvd_region"]);

        var siteType = schema.fieldNodes["/household/site/site_type"];
        compare(siteType.domain, {
            type: "codedValue", name: "cvd_site_type",
            codedValues: [{ code: "house", name: "House" }, { code: "shop", name: "Shop" }]
        });
        verify(siteType.domain === root.domains[0]);
        compare(siteType.length, 5);
        compare(siteType.vexaFieldType, "vexaFieldTypeString");
        compare(siteType.appearance, "minimal");
        compare(siteType.defaultValue, "house");

        compare(schema.fieldNodes["/household/site/region"].length, 2);
        compare(schema.fieldNodes["/household/site/region"].domain.codedValues.map(function (v) { return v.code; }),
                ["1", "2", "10"]);

        var sex = schema.fieldNodes["/household/members/sex"];
        compare(sex.domain.codedValues, [{ code: "f", name: "Female" }, { code: "m", name: "Male" }]);
        compare(sex.length, 1);
        verify(TestLog.contains("skipping duplicate codedValue: f = Feminine"));
        compare(schema.tableNodes.members.domains, [sex.domain]);
    }

    function test_geometry() {
        open("household");
        var root = schema.schema;
        compare(root.geometryFieldName, "location");
        verify(root.geometryField === schema.fieldNodes["/household/site/location"]);
        compare(root.geometryFieldType, "vexaGeometryPoint");
        compare(root.geometryFieldSrid, 4326);
        compare(root.hasZ, true);
        compare(root.hasM, false);
        compare(schema.fieldNodes["/household/site/second_location"].vexaGeometryType, "vexaGeometryPoint");

        var visits = schema.tableNodes.visits;
        compare(visits.geometryFieldName, "visit_place");
        compare(visits.hasZ, false);

        var trees = schema.tableNodes.trees;
        compare(trees.geometryFieldName, undefined);
        compare(trees.geometryField, undefined);
    }

    function test_attachmentsAndPrinting() {
        open("household");
        var photo = schema.fieldNodes["/household/site/photo"];
        compare(photo.attachment, true);
        compare(photo.vexaFieldType, "<attachment>");
        compare(photo.print, true);
        compare(photo.printStyle, "thumbnail");
        compare(schema.schema.hasAttachments, true);
        compare(schema.tableNodes.members.hasAttachments, false);
        compare(schema.canPrint, true);
    }

    // --- A form with the less common rules -------------------------------

    function test_plainForm() {
        open("plain");
        var root = schema.schema;
        compare(root.id, undefined);
        compare(root.tableName, "plain");
        compare(root.tableId, "%plain");
        compare(schema.tables[0].displayName, " plain");
        compare(fieldNames(root), ["started", "started_again", "fixed_text", "counter", "generated_note_visible",
                                   "no_choices", "no_choices_sized", "markup_only", "scan", "key_guid",
                                   "key_lower", "key_capital", "bad_length", "geometry"]);
        compare(root.startTimeField, "started");
        verify(TestLog.contains("Unbound nodeset /plain/orphan element:"));
        compare(schema.canPrint, false);
        compare(schema.fieldNodes["/plain/fixed_text"].defaultValue, "Fixed");
    }

    function test_plainFormFieldRules_data() {
        return [
            { tag: "read-only int without anything", nodeset: "/plain/counter", key: "vexaFieldType", value: "vexaFieldTypeInteger" },
            { tag: "generated_note_ not read-only", nodeset: "/plain/generated_note_visible", key: "name", value: "generated_note_visible" },
            { tag: "select without choices keeps a usable length", nodeset: "/plain/no_choices", key: "length", value: 255 },
            { tag: "select without choices, field length", nodeset: "/plain/no_choices_sized", key: "length", value: 40 },
            { tag: "label of markup only", nodeset: "/plain/markup_only", key: "vexaFieldAlias", value: "markup_only" },
            { tag: "attachment with a field type", nodeset: "/plain/scan", key: "vexaFieldType", value: "vexaFieldTypeString" },
            { tag: "attachment flag stays", nodeset: "/plain/scan", key: "attachment", value: true },
            { tag: "GUID field type", nodeset: "/plain/key_guid", key: "vexaFieldType", value: "vexaFieldTypeGUID" },
            { tag: "field type in lower case", nodeset: "/plain/key_lower", key: "vexaFieldType", value: "vexaFieldTypeString" },
            { tag: "field type with a capital", nodeset: "/plain/key_capital", key: "vexaFieldType", value: "vexaFieldTypeString" },
            { tag: "field length not a number", nodeset: "/plain/bad_length", key: "length", value: 255 },
            { tag: "repeat at the top of the body", nodeset: "/plain/notes/note_text", key: "tableName", value: "notes" }
        ];
    }

    function test_plainFormFieldRules(data) {
        open("plain");
        var field = schema.fieldNodes[data.nodeset];
        verify(field, data.nodeset);
        compare(field[data.key], data.value);
    }

    function test_generatedGeometryField() {
        open("plain");
        var root = schema.schema;
        var geometry = root.fields[root.fields.length - 1];
        compare(geometry, {
            name: "geometry", type: "geopoint", vexaFieldType: "vexaFieldTypeGeometry",
            vexaGeometryType: "vexaGeometryPoint", length: 255, preload: "property", preloadParams: "position",
            autoField: true, readonly: false, required: false, tableName: "plain", binding: "", calculate: "",
            constraint: "", defaultValue: "", nodeset: "", relevant: ""
        });
        verify(root.geometryField === geometry);
        compare(root.geometryFieldName, "geometry");
        compare(root.geometryFieldType, "vexaGeometryPoint");
        compare(root.geometryFieldSrid, 4326);
        compare(root.fieldsRef.geometry, undefined);
        compare(schema.tableNodes.notes.geometryFieldName, undefined);
        compare(schema.tableNodes.notes.fields.length, 1);
    }

    function test_domainOfEmptySelect() {
        open("plain");
        var field = schema.fieldNodes["/plain/no_choices"];
        compare(field.domain, { type: "codedValue", name: "cvd_no_choices", codedValues: [] });
    }

    function test_updateRebuildsEverything() {
        open("household");
        open("plain");
        compare(Object.keys(schema.tableNodes).sort(), ["notes", "plain"]);
        compare(schema.fieldNodes["/household/site/site_name"], undefined);
        compare(schema.canPrint, false);
        compare(schema.tables.length, 2);

        // The same form again gives the same description.
        var before = JSON.stringify(schema.tables.map(function (entry) { return entry.displayName; }));
        schema.update();
        compare(JSON.stringify(schema.tables.map(function (entry) { return entry.displayName; })), before);
        compare(schema.schema.fields.filter(function (field) { return field.autoField; }).length, 1);
    }

    // A repeat whose instance holds its jr:template and default rows, as
    // converters and hand-written forms give it: one table from the
    // template; the other copies are the rows a new record starts with.
    function test_repeatWithTemplateAndDefaultRows() {
        open("defaultrows");
        compare(schema.tables.map(function (entry) { return entry.schema.nodeset; }),
                ["/trip", "/trip/stops", "/trip/stops/photos"]);
        compare(fieldNames(schema.tableNodes.stops), ["stop_name", "minutes", "remark"]);
        compare(fieldNames(schema.tableNodes.photos), ["caption"]);
        compare(schema.fieldNodes["/trip/stops/stop_name"].defaultValue, "Unnamed");
        verify(!TestLog.contains("Unbound nodeset"));
        // Any other element that stands twice is read once.
        compare(fieldNames(schema.schema), ["leader", "weather", "geometry"]);
        verify(TestLog.contains("Skipping repeated element /trip/extra"));

        var root = formView.instances[0].trip;
        compare(schema.defaultRows(schema.schema, root, false), {
                    "stops": [
                        { "stop_name": "Harbour", "minutes": 15, "remark": "Ferry",
                          "photos": [{ "caption": "Pier" }, { "caption": "Boats" }] },
                        { "stop_name": "Market", "minutes": 30 }
                    ]
                });
    }

    // A repeat that stands once, as most forms give it, is only a template.
    function test_singleRepeatGivesNoDefaultRows() {
        open("household");
        compare(schema.defaultRows(schema.schema, formView.instances[0].household, false), {});
    }

    function test_updateLogs() {
        open("household");
        verify(TestLog.contains("Update table definition"));
        verify(TestLog.contains('repeatNodesets [\n  "/household/site/trees",\n  "/household/members",\n  "/household/members/visits"\n]'));
    }

    // --- Domains built directly ----------------------------------------

    function choice(value, label) {
        return { value: value, label: label };
    }

    function test_createDomain_data() {
        return [
            { tag: "codes of different lengths", items: [choice("1", "A"), choice("2", "B"), choice("10", "C")],
              codes: ["1", "2", "10"], length: 2 },
            { tag: "duplicate code", items: [choice("a", "A"), choice("b", "B"), choice("a", "Other")],
              codes: ["a", "b"], length: 1 },
            { tag: "single choice", items: choice("only", "Only"), codes: ["only"], length: 4 },
            { tag: "no choices", items: undefined, codes: [], length: 0 },
            { tag: "blanks in a code count", items: [choice(" x ", "  Padded  ")], codes: [" x "], length: 3 },
            { tag: "choice without a value", items: [{ label: "None" }, choice("v", "V")], codes: ["v"], length: 1 }
        ];
    }

    function test_createDomain(data) {
        formView.load(FormFixtures.formJson("plain"));
        var info = {};
        var domain = schema.createDomain("f", { formElement: { item: data.items } }, info);
        compare(domain.type, "codedValue");
        compare(domain.name, "cvd_f");
        compare(domain.codedValues.map(function (v) { return v.code; }), data.codes);
        compare(info.maxCodeLength, data.length);
        if (data.tag === "blanks in a code count") {
            compare(domain.codedValues[0].name, "Padded");
        }
    }

    function test_numberTests() {
        compare([schema.isInteger(3), schema.isInteger(3.5), schema.isInteger("3"), schema.isInteger(NaN),
                 schema.isInteger(Infinity)], [true, false, false, false, false]);
        compare([schema.isFloat(3.5), schema.isFloat(NaN), schema.isFloat(3), schema.isFloat("3.5")],
                [true, true, false, false]);
        compare([schema.isNumber(NaN), schema.isNumber("1")], [true, false]);
    }
}
