import QtQuick 2.15

import Terrix.Velkit 1.0

import "../../app/qml/XForms"
import "../../app/qml/XForms/location"

// A form view over a generated survey of thousands of questions, written into
// a survey folder and loaded anew for every measurement. Beside it, the
// framework's conversion of the same text alone, the first step of a load.
Item {
    id: bench

    property string formText
    property url formUrl
    property var form

    width: 800
    height: 600

    // What the form view reads of the application.
    QtObject {
        id: app

        property real height: 600
        property var settings
        property var userInfo
    }

    XFormPositionSourceManager {
        id: positionManager
    }

    Component {
        id: formComponent

        XForm {
            anchors.fill: parent
            positionSourceManager: positionManager
        }
    }

    // A survey as a form converter writes it: groups of 25 questions of
    // mixed types, each group relevant on its first question, labels and
    // hints translated into two languages, one calculation in twenty (or in
    // calculateEvery), and a repeat of 20 questions.
    //
    // hintPadding lengthens every hint by that many characters, to make a
    // form of a given size from a given number of questions.
    function generate(questionCount, hintPadding, calculateEvery) {
        var every = calculateEvery || 20;
        var filler = hintPadding > 0 ? " " + new Array(hintPadding).join("x") : "";
        var instance = [];
        var binds = [];
        var body = [];
        var texts = { en: [], fr: [] };
        var types = ["string", "int", "decimal", "date", "select1", "select", "string", "int"];

        function question(group, index, nodeset) {
            var type = types[index % types.length];
            var name = "q" + index;
            var path = nodeset + "/" + name;
            instance.push("<" + name + "/>");
            var bind = "<bind nodeset='" + path + "' type='" + type + "'";
            if (index % every === every - 1) {
                bind += " calculate=' " + nodeset + "/q" + (index - 1) + " '";
            }
            if (index % 7 === 3) {
                bind += " required='true()'";
            }
            binds.push(bind + "/>");
            texts.en.push("<text id='" + path + ":label'><value>Question " + index + "</value></text>");
            texts.fr.push("<text id='" + path + ":label'><value>Question " + index + " (fr)</value></text>");
            texts.en.push("<text id='" + path + ":hint'><value>Hint " + index + filler + "</value></text>");
            texts.fr.push("<text id='" + path + ":hint'><value>Aide " + index + filler + "</value></text>");
            var label = "<label ref=\"jr:itext('" + path + ":label')\"/>"
                    + "<hint ref=\"jr:itext('" + path + ":hint')\"/>";
            if (type === "select1" || type === "select") {
                var items = "";
                for (var k = 0; k < 5; k++) {
                    items += "<item><label>Choice " + k + "</label><value>c" + k + "</value></item>";
                }
                return "<" + type + " ref='" + path + "'>" + label + items + "</" + type + ">";
            }
            return "<input ref='" + path + "'>" + label + "</input>";
        }

        var repeatSize = 20;
        var groups = Math.ceil((questionCount - repeatSize) / 25);
        var index = 0;
        for (var g = 0; g < groups; g++) {
            var groupPath = "/data/g" + g;
            instance.push("<g" + g + ">");
            var first = index;
            var questions = [];
            for (var i = 0; i < 25 && index < questionCount - repeatSize; i++) {
                questions.push(question(g, index++, groupPath));
            }
            instance.push("</g" + g + ">");
            binds.push("<bind nodeset='" + groupPath + "' relevant=\" " + groupPath + "/q" + first + " != 'skip'\"/>");
            body.push("<group ref='" + groupPath + "'><label>Group " + g + "</label>"
                      + questions.join("") + "</group>");
        }
        instance.push("<people>");
        var repeated = [];
        for (var r = 0; r < repeatSize; r++) {
            repeated.push(question(groups, index++, "/data/people"));
        }
        instance.push("</people>");
        body.push("<group ref='/data/people'><label>People</label><repeat nodeset='/data/people'>"
                  + repeated.join("") + "</repeat></group>");

        return "<?xml version='1.0'?><h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><h:title>Large survey</h:title><model><itext>"
                + "<translation default='true()' lang='English (en)'>" + texts.en.join("") + "</translation>"
                + "<translation lang='Français (fr)'>" + texts.fr.join("") + "</translation></itext>"
                + "<instance><data id='large' version='1'>" + instance.join("")
                + "<meta><instanceID/></meta></data></instance>" + binds.join("")
                + "<bind nodeset='/data/meta/instanceID' type='string' jr:preload='uid' readonly='true()'/>"
                + "</model></h:head><h:body>" + body.join("") + "</h:body></h:html>";
    }

    // Writes the generated survey; returns the length of its text.
    function prepare(questionCount) {
        return write(generate(questionCount, 0));
    }

    // Writes a survey of form.questions questions of which form.calculations
    // are calculations; returns the length of its text.
    function prepareWithCalculations(form) {
        return write(generate(form.questions, 0, Math.round(form.questions / form.calculations)));
    }

    // Writes a survey of size.questions questions padded to about
    // size.kilobytes; returns the length of its text.
    function prepareSized(size) {
        var plain = generate(size.questions, 0).length;
        var padding = Math.max(0, Math.round((size.kilobytes * 1024 - plain) / (2 * size.questions)));
        return write(generate(size.questions, padding));
    }

    function write(text) {
        formText = text;
        var name = "tallyform-form-load-" + Velkit.createUuidString(2);
        var folder = Velkit.fileFolder(Velkit.temporaryFolder.filePath(name));
        folder.makeFolder();
        folder.writeTextFile("large.xml", formText);
        formUrl = folder.fileUrl("large.xml");
        return formText.length;
    }

    // Loads the survey into a new form view; returns the number of
    // questions registered, or -1 when the load failed.
    function load() {
        if (form) {
            form.destroy();
        }
        form = formComponent.createObject(bench, { "source": formUrl });
        return form.status === form.statusReady ? Object.keys(form.controlNodes).length : -1;
    }

    // Scrolls the latest form to a share (0 to 1) of its length and makes
    // the controls that come into view; returns how many it made.
    function scrollTo(share) {
        var flickable = form.currentItem.scrollView.flickableItem;
        flickable.contentY = share * Math.max(0, flickable.contentHeight - flickable.height);
        return form.makeVisibleControls();
    }

    // Lets the latest form go, with the script heap it left: the next load
    // then starts alone.
    function release() {
        if (form) {
            form.destroy();
            form = null;
        }
    }

    function collect() {
        gc();
    }

    // The milliseconds of each step of the latest load, by name.
    function phases() {
        return form ? form.loadPhases : {};
    }

    function convert() {
        return Object.keys(Velkit.xmlToJson(formText)).length;
    }
}
