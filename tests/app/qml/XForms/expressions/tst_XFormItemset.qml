import QtQml 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/expressions"
import "../standins"
import "../FormFixtures.js" as FormFixtures

TestCase {
    name: "XFormItemset"

    FormViewStandIn {
        id: xform
    }

    Component {
        id: formDataComponent
        FormDataStandIn {}
    }

    Component {
        id: itemsetComponent
        XFormItemset {}
    }

    // Items of two external lists: every item has a region; "shops" has no
    // region in its third item.
    readonly property var externalLists: ({
        "places": [
            { name: "a", label: "Alpha", "label::Español": "Alfa", region: "1" },
            { name: "b", label: "Beta", "label::Español": "", region: "1" },
            { name: "c", label: "Gamma", region: "2" }
        ],
        "towns": [
            { name: "t1", label: "Town one", region: "1" },
            { name: "t2", label: "Town two", region: "2" }
        ],
        "shops": [
            { name: "s1", label: "One", region: "1" },
            { name: "s2", label: "Two", region: "1" },
            { name: "s3", label: "Three" },
            { name: "s4", label: "Four", region: "2" }
        ]
    })

    function makeFormData(binds) {
        var formData = createTemporaryObject(formDataComponent, null);
        binds.forEach(function (bind) { formData.addField(bind); });
        return formData;
    }

    function makeItemset(formData, itemset) {
        var made = createTemporaryObject(itemsetComponent, null, { formData: formData, itemset: itemset });
        verify(made);
        return made;
    }

    function external(nodeset) {
        return { "@nodeset": nodeset, external: true, label: { "@ref": "jr:itext(label)" }, value: { "@ref": "name" } };
    }

    function valuesOf(itemset) {
        return itemset.filteredItems.map(function (choice) { return choice.value; });
    }

    // An external list filtered by the answer at /data/region.
    function regionForm(nodeset) {
        var formData = makeFormData([{ "@nodeset": "/data/region", "@type": "select1" },
                                     { "@nodeset": "/data/other", "@type": "string" }]);
        var itemset = makeItemset(formData, external(nodeset || "instance('places')/root/item[region = /data/region]"));
        formData.expressionsList.enabled = true;
        return { formData: formData, itemset: itemset };
    }

    function store(formData, nodeset, value) {
        formData.setValue(formData.fields[nodeset].binding, value);
    }

    function filterRuns() {
        return TestLog.count("Filtering ");
    }

    function init() {
        xform.load(FormFixtures.formJson("household"));
        xform.language = "";
        xform.itemsets.externalLists = externalLists;
        xform.itemsets._found = {};
        TestLog.clear();
    }

    // The district question of the fixture form: a list of the form filtered
    // by the region answer, with translated labels.
    function test_formList() {
        var formData = makeFormData([{ "@nodeset": "/household/site/region", "@type": "select1" }]);
        var element = xform.controlNodes["/household/site/district"].formElement;
        var itemset = makeItemset(formData, element.itemset);
        compare(itemset.listName, "districts");
        compare(itemset.expression, "region= /household/site/region ");
        compare(itemset.labelProperty, "itextId");
        compare(itemset.items.length, 2);
        compare(itemset.expressionNodesets, ["/household/site/region"]);
        compare(itemset.filteredItems, []);
        verify(TestLog.contains("listName: districts"));

        formData.expressionsList.enabled = true;
        store(formData, "/household/site/region", "2");
        compare(itemset.filteredItems, [{ value: "south", label: { "@ref": "jr:itext('static_instance-districts-1')" } }]);
        compare(itemset.filterExpression, "region== \"2\" ");
        verify(TestLog.contains("Itemset changed: true"));
        verify(TestLog.contains("# Filtered: 1"));

        // Lists of the form are not filtered again on a change of language:
        // their labels are references that the controls resolve.
        var runs = filterRuns();
        xform.language = "Español (es)";
        compare(filterRuns(), runs);
    }

    function test_filtersOnlyWhenAReadValueChanged() {
        var form = regionForm();
        compare(filterRuns(), 1);
        compare(form.itemset.filteredItems, []);

        store(form.formData, "/data/region", "1");
        compare(valuesOf(form.itemset), ["a", "b"]);
        compare(filterRuns(), 2);

        // A value the filter does not read, a full update without changes,
        // and the same answer as a number: nothing to filter again.
        store(form.formData, "/data/other", "x");
        form.formData.expressionsList.updateExpressions();
        store(form.formData, "/data/region", 1);
        compare(filterRuns(), 2);

        store(form.formData, "/data/region", "2");
        compare(valuesOf(form.itemset), ["c"]);
        compare(filterRuns(), 3);
    }

    function test_valuesLoadedWhileDisabled() {
        var formData = makeFormData([{ "@nodeset": "/data/region", "@type": "select1" },
                                     { "@nodeset": "/data/town", "@type": "select1" }]);
        var itemset = makeItemset(formData,
                                  external("instance('places')/root/item[region = /data/region or name = /data/town]"));
        compare(filterRuns(), 1);
        store(formData, "/data/region", "2");
        store(formData, "/data/town", "a");
        compare(filterRuns(), 1);

        formData.expressionsList.enabled = true;
        formData.expressionsList.updateExpressions();
        compare(filterRuns(), 2);
        compare(valuesOf(itemset), ["a", "c"]);
    }

    // A filter that reads no value of the form runs once when the itemset is
    // complete; so does a list without a filter, which offers every item.
    function test_filtersWithoutFormValues_data() {
        return [
            { tag: "filter of item fields only", nodeset: "instance('places')/root/item[region = 1]", values: ["a", "b"] },
            { tag: "no filter", nodeset: "instance('places')/root/item", values: ["a", "b", "c"] }
        ];
    }

    function test_filtersWithoutFormValues(data) {
        var formData = makeFormData([]);
        var itemset = makeItemset(formData, external(data.nodeset));
        compare(valuesOf(itemset), data.values);
        compare(filterRuns(), 1);
    }

    function test_externalLabelsFollowTheLanguage() {
        var form = regionForm();
        store(form.formData, "/data/region", "1");
        compare(form.itemset.filteredItems, [{ value: "a", label: "Alpha" }, { value: "b", label: "Beta" }]);

        xform.language = "Español";
        compare(form.itemset.filteredItems, [{ value: "a", label: "Alfa" }, { value: "b", label: "Beta" }]);
        verify(TestLog.contains("Language: Español"));
        verify(TestLog.contains("language: Español"));
    }

    // Answers are written into the filter as escaped literals: whatever an
    // answer holds, it is compared as one text.
    function test_answersCannotRewriteTheFilter_data() {
        var tricky = "it's \\ a\nnew\u2028line\u2029\"";
        return [
            { tag: "quote and or", answer: "x' or '1' = '1", values: [] },
            { tag: "double quote and or", answer: "x\" || 1 == 1 || \"", values: [] },
            { tag: "script", answer: "'); Qt.quit(); ('", values: [] },
            { tag: "line terminators", answer: "1\u2028) || (1", values: [] },
            { tag: "exact match of a tricky text", answer: tricky, values: ["tricky"], items: [
                { name: "tricky", label: "T", region: tricky }, { name: "plain", label: "P", region: "1" }] }
        ];
    }

    function test_answersCannotRewriteTheFilter(data) {
        if (data.items) {
            xform.itemsets.externalLists = { "places": data.items };
        }
        var form = regionForm();
        store(form.formData, "/data/region", data.answer);
        compare(valuesOf(form.itemset), data.values);
        compare(TestLog.messagesOfType("critical"), []);
    }

    function test_errorKeepsThePreviousChoices() {
        var formData = makeFormData([{ "@nodeset": "/data/region", "@type": "select1" },
                                     { "@nodeset": "/data/pick", "@type": "select1" }]);
        formData.values["/data/pick"] = "s3";
        formData.values["/data/region"] = "1";
        var itemset = makeItemset(formData, external("instance('shops')/root/item[name = /data/pick or region = /data/region]"));
        compare(valuesOf(itemset), ["s1", "s2", "s3"]);

        // The third item has no region: the filter fails for it.
        formData.expressionsList.enabled = true;
        store(formData, "/data/pick", "s4");
        compare(valuesOf(itemset), ["s1", "s2", "s3"]);
        verify(TestLog.contains("ReferenceError: region is not defined in choice filter:"));
    }

    function test_sameFilterSharedAcrossQuestions() {
        var form = regionForm();
        var towns = makeItemset(form.formData, external("instance('towns')/root/item[region = /data/region]"));
        compare(form.formData.expressionsList.expressions.length, 1);
        verify(towns.expressionInstance === form.itemset.expressionInstance);

        store(form.formData, "/data/region", "2");
        compare(valuesOf(form.itemset), ["c"]);
        compare(valuesOf(towns), ["t2"]);
    }

    function test_unsupportedItemsets_data() {
        return [
            { tag: "quotes in the filter", nodeset: "instance('places')/root/item[region = '1']",
              label: "jr:itext(label)", line: "Itemset nodeset not supported:" },
            { tag: "comparison in the filter", nodeset: "instance('places')/root/item[region < /data/region]",
              label: "jr:itext(label)", line: "Itemset nodeset not supported:" },
            { tag: "not an instance", nodeset: "/data/items", label: "jr:itext(label)",
              line: "Itemset nodeset not supported:" },
            { tag: "label expression", nodeset: "instance('places')/root/item", label: "concat(label, name)",
              line: "Itemset label reference not supported:" }
        ];
    }

    function test_unsupportedItemsets(data) {
        var formData = makeFormData([{ "@nodeset": "/data/region", "@type": "select1" }]);
        var itemset = makeItemset(formData, {
            "@nodeset": data.nodeset, label: { "@ref": data.label }, value: { "@ref": "name" }
        });
        verify(TestLog.contains(data.line));
        compare(itemset.filteredItems, []);
        compare(formData.expressionsList.expressions.length, 0);
    }

    // A label field that holds text (a form without translations) gives the
    // text as the label.
    function test_plainLabelField() {
        var formData = makeFormData([]);
        var itemset = makeItemset(formData, {
            "@nodeset": "instance('towns')/root/item", label: { "@ref": "label" }, value: { "@ref": "name" }
        });
        compare(itemset.filteredItems, [{ value: "t1", label: "Town one" }, { value: "t2", label: "Town two" }]);
    }

    function test_missingList() {
        var formData = makeFormData([]);
        var itemset = makeItemset(formData, external("instance('nowhere')/root/item"));
        verify(TestLog.contains("List instance not found: nowhere"));
        compare(itemset.filteredItems, []);
    }
}
