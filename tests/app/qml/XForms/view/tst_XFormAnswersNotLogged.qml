import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// A record's answers reach no log line that is on by default: a form with a
// repeat, a choice filter, a calculation and a constraint answers, loads a
// saved record (the repeat reads its rows), and checks itself as before
// saving; every message recorded meanwhile (the records category is off)
// is free of every answer.
Item {
    id: root

    width: 400
    height: 1200

    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo

        anchors.fill: parent
        z: 10
    }

    TestCase {
        id: testCase

        name: "XFormAnswersNotLogged"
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

        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><model><instance><trees id='trees'>"
                + "<species/><kind/><height/><label/>"
                + "<notes jr:template=''><note/></notes>"
                + "</trees></instance>"
                + "<instance id='kinds'><root>"
                + "<item><name>sessile</name><label>Sessile</label><species>quercusalba</species></item>"
                + "<item><name>english</name><label>English</label><species>quercusalba</species></item>"
                + "</root></instance>"
                + "<bind nodeset='/trees/species' type='string'/>"
                + "<bind nodeset='/trees/kind' type='select1'/>"
                + "<bind nodeset='/trees/height' type='decimal' constraint='. &gt;= 0 and . &lt;= 100'/>"
                + "<bind nodeset='/trees/label' type='string' calculate=\"concat(/trees/species, ' at ', /trees/height, ' m')\"/>"
                + "<bind nodeset='/trees/notes/note' type='string'/>"
                + "</model></h:head><h:body>"
                + "<input ref='/trees/species'><label>Species</label></input>"
                + "<select1 ref='/trees/kind'><label>Kind</label>"
                + "<itemset nodeset=\"instance('kinds')/root/item[species= /trees/species ]\">"
                + "<value ref='name'/><label ref='label'/></itemset></select1>"
                + "<input ref='/trees/height'><label>Height</label></input>"
                + "<input ref='/trees/label'><label>Label</label></input>"
                + "<repeat nodeset='/trees/notes'><input ref='/trees/notes/note'><label>Note</label></input></repeat>"
                + "</h:body></h:html>"

        // Answers no diagnostic would write by chance.
        readonly property var answers: ({ species: "quercusalba", height: 17.25, note: "mossynorthside" })

        function open() {
            var source = FormFixtures.surveyFolder("answers", formText).fileUrl("answers.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function leaks() {
            return TestLog.messages.filter(function (message) {
                return message.indexOf(answers.species) >= 0 || message.indexOf(String(answers.height)) >= 0
                        || message.indexOf(answers.note) >= 0;
            });
        }

        function test_answersAreNotLogged() {
            var form = open();
            TestLog.clear();
            form.setValues(undefined, { species: answers.species, height: answers.height });
            form.formData.setValue(form.schema.fieldNodes["/trees/notes/note"].binding, answers.note);
            // The answers are there, or the check would pass on nothing.
            compare(form.formData.valueByField(form.schema.fieldNodes["/trees/label"]), "quercusalba at 17.25 m");
            var record = JSON.parse(JSON.stringify(form.formData.instance));
            compare(record.trees.notes[0].note, answers.note);
            compare(form.formData.validate(), undefined);

            // The saved record opened again.
            var again = open();
            again.initializeValues(record);
            compare(again.formData.validate(), undefined);
            compare(again.formData.instance.trees.notes[0].note, answers.note);
            verify(TestLog.messages.length > 0, "nothing was recorded");
            compare(leaks(), []);
        }
    }
}
