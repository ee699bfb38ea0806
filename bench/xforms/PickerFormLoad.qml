import QtQuick 2.15

import Terrix.Velkit 1.0

import "../../app/qml/XForms"
import "../../app/qml/XForms/location"

// Two forms of 50 questions opened in the form view: one of 30 date, 10
// date-and-time and 10 time questions, and one of 50 text questions. The
// calendars and time pickers are made with their controls, their month and
// year pickers only when first used.
Item {
    id: bench

    property var formUrls: ({})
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

    // The form of one kind: "pickers" or "text".
    function generate(kind) {
        var instance = [];
        var binds = [];
        var body = [];
        for (var i = 0; i < 50; i++) {
            var type = kind === "text" ? "string" : i < 30 ? "date" : i < 40 ? "dateTime" : "time";
            var path = "/data/q" + i;
            instance.push("<q" + i + "/>");
            binds.push("<bind nodeset='" + path + "' type='" + type + "'/>");
            body.push("<input ref='" + path + "'><label>Question " + i + "</label></input>");
        }
        return "<?xml version='1.0'?><h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><h:title>Pickers</h:title><model>"
                + "<instance><data id='pickers' version='1'>" + instance.join("")
                + "<meta><instanceID/></meta></data></instance>" + binds.join("")
                + "<bind nodeset='/data/meta/instanceID' type='string' jr:preload='uid' readonly='true()'/>"
                + "</model></h:head><h:body>" + body.join("") + "</h:body></h:html>";
    }

    // Writes both forms into a survey folder each.
    function prepare() {
        ["pickers", "text"].forEach(function (kind) {
            var name = "tallyform-picker-form-" + kind + "-" + Velkit.createUuidString(2);
            var folder = Velkit.fileFolder(Velkit.temporaryFolder.filePath(name));
            folder.makeFolder();
            folder.writeTextFile(kind + ".xml", generate(kind));
            formUrls[kind] = folder.fileUrl(kind + ".xml");
        });
        return true;
    }

    // Opens the form of one kind in a new form view; returns the number of
    // questions registered, or -1 when the load failed.
    function load(kind) {
        if (form) {
            form.destroy();
        }
        form = formComponent.createObject(bench, { "source": formUrls[kind] });
        return form.status === form.statusReady ? Object.keys(form.controlNodes).length : -1;
    }
}
