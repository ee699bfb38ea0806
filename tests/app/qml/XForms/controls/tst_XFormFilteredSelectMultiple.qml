import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// A multiple choice whose choices an earlier answer filters, on a real
// form, on its own and in each row of a repeat: it offers the choices the
// filter selects as they change, in the same sitting and in a draft opened
// again; names the filter no longer offers leave the answer, names still
// offered stay checked; a required one can be answered.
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

        name: "XFormFilteredSelectMultiple"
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

        function item(name, label, species) {
            return "<item><name>" + name + "</name><label>" + label + "</label><species>" + species + "</species></item>";
        }

        function speciesSelect(ref) {
            return "<select1 ref='" + ref + "'><label>Species</label>"
                    + "<item><label>Oak</label><value>oak</value></item>"
                    + "<item><label>Pine</label><value>pine</value></item></select1>";
        }

        function filteredSelect(ref, label, by) {
            return "<select ref='" + ref + "'><label>" + label + "</label>"
                    + "<itemset nodeset=\"instance('signs')/root/item[species= " + by + " ]\">"
                    + "<value ref='name'/><label ref='label'/></itemset></select>";
        }

        // Moss grows on both species.
        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><model><instance><survey id='survey'>"
                + "<species/><signs/><tree jr:template=''><kind/><marks/></tree>"
                + "</survey></instance>"
                + "<instance id='signs'><root>"
                + item("acorns", "Acorns", "oak") + item("galls", "Galls", "oak") + item("moss", "Moss", "oak")
                + item("cones", "Cones", "pine") + item("resin", "Resin", "pine") + item("moss", "Moss", "pine")
                + "</root></instance>"
                + "<bind nodeset='/survey/species' type='select1'/>"
                + "<bind nodeset='/survey/signs' type='select' required='true()'/>"
                + "<bind nodeset='/survey/tree/kind' type='select1'/>"
                + "<bind nodeset='/survey/tree/marks' type='select'/>"
                + "</model></h:head><h:body>"
                + speciesSelect("/survey/species")
                + filteredSelect("/survey/signs", "Signs", "/survey/species")
                + "<group ref='/survey/tree'><label>Trees</label><repeat nodeset='/survey/tree'>"
                + speciesSelect("/survey/tree/kind")
                + filteredSelect("/survey/tree/marks", "Marks", "/survey/tree/kind")
                + "</repeat></group>"
                + "</h:body></h:html>"

        function open() {
            var source = FormFixtures.surveyFolder("signs", formText).fileUrl("signs.xml");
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

        // The repeat control that holds a question.
        function repeatOf(form, nodeset) {
            var around = form.controlNodes[nodeset].group;
            while (around && around.tableName === undefined)
                around = around.parent;
            verify(around, "no repeat around " + nodeset);
            return around;
        }

        function checkItem(form, nodeset, name) {
            var items = control(form, nodeset).checkControls;
            for (var i = 0; i < items.length; i++) {
                if (items[i].value === name)
                    return items[i];
            }
            return undefined;
        }

        // The choices the question shows, each as its label, with a "+" when
        // it is checked.
        function shown(form, nodeset) {
            var items = control(form, nodeset).checkControls;
            var texts = [];
            for (var i = 0; i < items.length; i++) {
                verify(items[i].visible, items[i].value + " hidden");
                texts.push(items[i].checkBox.text + (items[i].checkBox.checked ? "+" : ""));
            }
            return texts;
        }

        // A check item ticked as the user ticks it, by a click on its box.
        function tick(form, nodeset, name) {
            var found = checkItem(form, nodeset, name);
            verify(found, name + " is not offered");
            form.ensureItemVisible(found);
            waitForRendering(found);
            mouseClick(found.checkBox, 5, found.checkBox.height / 2);
        }

        // Steps of one sitting: "species name" answers a species question,
        // "tick name" ticks a choice of the question.
        function run(form, steps, speciesNodeset, nodeset) {
            steps.forEach(function (step) {
                var words = step.split(" ");
                if (words[0] === "species") {
                    control(form, speciesNodeset).setValue(words[1] === "none" ? undefined : words[1]);
                } else {
                    tick(form, nodeset, words[1]);
                }
            });
        }

        function test_filteredChoices_data() {
            return [
                { tag: "species answered", steps: ["species oak"],
                  shown: ["Acorns", "Galls", "Moss"], value: undefined },
                { tag: "choices ticked", steps: ["species oak", "tick galls", "tick acorns"],
                  shown: ["Acorns+", "Galls+", "Moss"], value: ["galls", "acorns"] },
                { tag: "species changed: names not offered leave", steps: ["species oak", "tick acorns", "species pine"],
                  shown: ["Cones", "Resin", "Moss"], value: undefined },
                { tag: "species changed: names still offered stay", steps: ["species oak", "tick acorns", "tick moss", "species pine"],
                  shown: ["Cones", "Resin", "Moss+"], value: ["moss"] },
                { tag: "species changed back", steps: ["species oak", "tick acorns", "species pine", "tick cones", "species oak"],
                  shown: ["Acorns", "Galls", "Moss"], value: undefined },
                { tag: "species cleared", steps: ["species oak", "tick acorns", "species none"],
                  shown: [], value: undefined }
            ];
        }

        function test_filteredChoices(data) {
            var form = open();
            compare(shown(form, "/survey/signs"), [], "choices before the species");
            run(form, data.steps, "/survey/species", "/survey/signs");
            compare(shown(form, "/survey/signs"), data.shown);
            compare(stored(form, "/survey/signs"), data.value);
            var error = form.formData.validate();
            if (data.value === undefined) {
                verify(error && error.nodeset === "/survey/signs", "no required message: " + JSON.stringify(error));
            } else {
                verify(!error || error.nodeset !== "/survey/signs", error ? error.message : "");
            }
        }

        // A draft is saved as its record; opening it again shows its
        // choices as they were ticked, whatever the filter of a new form
        // offered before. A draft is made in a sitting or given as the
        // surveys' database holds it.
        function test_draftOpenedAgain_data() {
            return [
                { tag: "record as stored", draft: { "survey": { "species": "oak", "signs": ["moss", "acorns"] } },
                  shown: ["Acorns+", "Galls", "Moss+"], value: ["moss", "acorns"] },
                { tag: "one species", steps: ["species oak", "tick moss", "tick acorns"],
                  shown: ["Acorns+", "Galls", "Moss+"], value: ["moss", "acorns"] },
                { tag: "species changed before saving", steps: ["species oak", "tick moss", "species pine", "tick resin"],
                  shown: ["Cones", "Resin+", "Moss+"], value: ["moss", "resin"] }
            ];
        }

        function test_draftOpenedAgain(data) {
            var draft = data.draft;
            if (!draft) {
                var first = open();
                run(first, data.steps, "/survey/species", "/survey/signs");
                compare(first.formData.validate(), undefined);
                draft = JSON.parse(JSON.stringify(first.formData.instance));
            }

            var form = open();
            form.initializeValues(draft);
            compare(shown(form, "/survey/signs"), data.shown);
            compare(stored(form, "/survey/signs"), data.value);
            compare(form.formData.validate(), undefined);
            compare(form.formData.toFeatureData()[0].adds[0].attributes.signs, data.value.join(","));
        }

        // Each row of a repeat offers the choices of its own species, as
        // rows are added and shown again, and in the draft opened again.
        function test_filteredChoicesInARepeat() {
            var form = open();
            var repeat = repeatOf(form, "/survey/tree/kind");
            var kind = "/survey/tree/kind", marks = "/survey/tree/marks";
            compare(shown(form, marks), []);
            run(form, ["species oak", "tick acorns"], kind, marks);
            repeat.addRow();
            compare(shown(form, marks), [], "a new row before its species");
            run(form, ["species pine", "tick cones", "tick moss"], kind, marks);
            compare(shown(form, marks), ["Cones+", "Resin", "Moss+"]);

            repeat.gotoPreviousRow();
            compare(repeat.currentRow, 0);
            compare(shown(form, marks), ["Acorns+", "Galls", "Moss"]);
            repeat.gotoNextRow();
            compare(shown(form, marks), ["Cones+", "Resin", "Moss+"]);

            var rows = form.formData.instance.survey.tree;
            compare(rows.map(function (row) { return [row.kind, row.marks]; }),
                    [["oak", ["acorns"]], ["pine", ["cones", "moss"]]]);

            var again = open();
            again.initializeValues(JSON.parse(JSON.stringify(form.formData.instance)));
            var repeatAgain = repeatOf(again, "/survey/tree/kind");
            compare(repeatAgain.currentRow, 0);
            compare(shown(again, marks), ["Acorns+", "Galls", "Moss"]);
            repeatAgain.gotoNextRow();
            compare(shown(again, marks), ["Cones+", "Resin", "Moss+"]);
            compare(again.formData.instance.survey.tree.map(function (row) { return row.marks; }),
                    [["acorns"], ["cones", "moss"]]);
        }
    }
}
