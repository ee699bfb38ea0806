import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../../../../app/qml/XForms/model"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// Choice lists of the survey's external choice file and of the form's
// secondary instances, and the list model that select controls show.
TestCase {
    id: testCase

    name: "XFormItemsets"

    AppStandIn {
        id: app
    }

    PositionSourceManagerStandIn {
        id: positionManager
    }

    // What the choice model reads of the form view.
    QtObject {
        id: xform

        property string language: "en"

        function textValue(label) {
            return typeof label === "string" ? label + "@" + language : "ref:" + label["@ref"] + "@" + language;
        }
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
        id: modelComponent

        XFormItemsModel {}
    }

    QtObject {
        id: itemsetStandIn

        property var filteredItems: []
    }

    // A form whose select1 takes its choices from the list "cities",
    // filtered by the answer to /data/region; "cities" is also a secondary
    // instance, which the external list hides.
    readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
            + "xmlns:h='http://www.w3.org/1999/xhtml'><h:head><model>"
            + "<instance><data><region/><city/></data></instance>"
            + "<instance id='cities'><root><item><name>x</name><label>Ex</label></item></root></instance>"
            + "<instance id='colours'><root><item><name>red</name><label>Red</label></item>"
            + "<item><name>blue</name><label>Blue</label></item></root></instance>"
            + "<bind nodeset='/data/region' type='string'/><bind nodeset='/data/city' type='string'/>"
            + "</model></h:head><h:body><input ref='/data/region'><label>Region</label></input>"
            + "<select1 ref='/data/city'><label>City</label>"
            + "<itemset nodeset=\"instance('cities')/root/item[region= /data/region ]\">"
            + "<value ref='name'/><label ref='label'/></itemset></select1></h:body></h:html>";

    function openSurvey(csv) {
        var folder = FormFixtures.surveyFolder("choices", formText);
        folder.makePath("choices-media");
        if (csv !== undefined) {
            folder.writeTextFile("choices-media/itemsets.csv", csv);
        }
        var form = createTemporaryObject(formComponent, testCase, { source: folder.fileUrl("choices.xml") });
        compare(form.status, form.statusReady, form.errorMessage);
        return form;
    }

    function init() {
        TestLog.clear();
    }

    // The file is read as RFC 4180 text: quoted fields keep their commas,
    // doubled quotes and line breaks; carriage returns end no value.
    // List names and column names from the file are plain keys.
    function test_namesArePlainKeys() {
        var form = openSurvey("list_name,name,label,constructor\r\n__proto__,a,A,x\r\nconstructor,b,B,y\r\n");
        var odd = form.itemsets.findItems("__proto__");
        compare(odd.length, 1);
        compare(odd[0].name, "a");
        compare(odd[0].constructor, "x");
        compare(form.itemsets.findItems("constructor")[0].name, "b");
        compare(form.itemsets.findItems("toString").length, 0);
        compare(form.itemsets.findItems("hasOwnProperty").length, 0);
    }

    function test_externalFile() {
        var csv = "list_name,name,label,region\r\n"
                + "cities,paris,Paris,1\r\n"
                + "cities,lyon,\"Lyon, Rhône\",1\r\n"
                + "cities,nice,\"The \"\"Nice\"\" one\",2\r\n"
                + ",orphan,Orphan,1\r\n"
                + "rivers,seine,Seine\r\n";
        var form = openSurvey(csv);
        var cities = form.itemsets.findItems("cities");
        compare(cities.length, 3);
        compare(cities[0].name, "paris");
        compare(cities[0].label, "Paris");
        compare(cities[0].region, "1");
        compare(cities[0].list_name, undefined);
        compare(cities[1].label, "Lyon, Rhône");
        compare(cities[2].label, "The \"Nice\" one");
        compare(cities[2].region, "2");
        verify(form.itemsets.findItems("cities") === cities);
        compare(form.itemsets.findItems("rivers")[0].region, undefined);
        verify(TestLog.contains("Skip:"));

        // The filter follows the region answer.
        var select = form.controlNodes["/data/city"].control;
        var itemset = select.itemset;
        form.formData.setValue(form.schema.fieldNodes["/data/region"].binding, "1");
        compare(itemset.filteredItems.map(function (item) { return item.value; }), ["paris", "lyon"]);
        form.formData.setValue(form.schema.fieldNodes["/data/region"].binding, "2");
        compare(itemset.filteredItems.map(function (item) { return item.value; }), ["nice"]);

        // Read once per load: reading again adds nothing.
        form.itemsets.loadExternal();
        compare(form.itemsets.findItems("cities").length, 3);
    }

    function test_secondaryInstances() {
        var form = openSurvey();
        verify(TestLog.contains("Itemsets data file not found:"));
        var colours = form.itemsets.findItems("colours");
        compare(colours.map(function (item) { return item.name; }), ["red", "blue"]);
        verify(form.itemsets.findItems("colours") === colours);
        // Without the file the instance answers for "cities".
        compare(form.itemsets.findItems("cities")[0].name, "x");

        var unknown = form.itemsets.findItems("nowhere");
        compare(unknown.length, 0);
        verify(form.itemsets.findItems("nowhere") !== unknown);
        verify(TestLog.contains("instance not found: nowhere"));
        verify(TestLog.contains("List instance not found: nowhere"));
    }

    function test_noDataRows() {
        var form = openSurvey("");
        compare(form.itemsets.findItems("cities")[0].name, "x");
    }

    function test_blankChoice() {
        var model = createTemporaryObject(modelComponent, testCase, {
            items: [{ label: "A", value: 1 }, { label: "B", value: 2 }, { label: "C", value: 3 }]
        });
        compare(model.model.count, 3);
        compare(model.model.get(0).text, "A@en");
        compare(model.model.get(2).nameValue.value, 3);

        model.blankItem = true;
        compare(model.model.count, 4);
        compare(model.model.get(0).text, "<Blank>");
        compare(model.model.get(0).nameValue.label, "");
        compare(model.model.get(0).nameValue.value, undefined);
        compare(model.model.get(1).text, "A@en");

        model.items = null;
        compare(model.model.count, 1);
        model.blankItem = false;
        compare(model.model.count, 0);
    }

    // A new filter result is in place when filterChanged() comes.
    function test_refilter() {
        var model = createTemporaryObject(modelComponent, testCase, { itemset: itemsetStandIn, blankItem: true });
        var seen = [];
        model.filterChanged.connect(function () { seen.push(model.model.count); });
        itemsetStandIn.filteredItems = [{ label: { "@ref": "jr:itext('a')" }, value: "a" }, { label: "B", value: "b" }];
        compare(seen, [3]);
        compare(model.model.get(1).text, "ref:jr:itext('a')@en");

        xform.language = "fr";
        model.refreshText();
        compare(model.model.get(0).text, "<Blank>");
        compare(model.model.get(1).text, "ref:jr:itext('a')@fr");
        compare(model.model.get(2).text, "B@fr");
        xform.language = "en";
    }
}
