import QtQuick 2.15
import QtQuick.Controls 1.4

import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/widgets"

// The form view as a control sees it: exactly the members that
// app/qml/XForms/controls/XFormControlContext.js lists, with plain
// behaviour a test can drive and inspect. Declare it with the id xform.
Item {
    id: view

    property XFormStyle style: XFormStyle {}
    property string language: ""
    property int languageDirection: Qt.LeftToRight
    property var locale: Qt.locale()

    property bool reviewMode: false
    property bool initializing: false
    property int status: statusReady
    readonly property int statusReady: 2
    property var schema: ({ "fieldNodes": {}, "tableNodes": {} })
    property var controlNodes: ({})

    property StackView popoverStackView: StackView {
        parent: view
        anchors.fill: parent
    }
    property Item focusItem

    property QtObject mapSettings
    property QtObject positionSourceManager
    property FileFolder attachmentsFolder: FileFolder {}
    property int captureResolution: 640

    signal validationError(var error)

    // A label or hint: its text, or its inline "#text".
    function textValue(object, defaultText, form, language) {
        if (!object) {
            return defaultText ? defaultText : "";
        }
        return typeof object === "string" ? object : (object["#text"] || (defaultText ? defaultText : ""));
    }

    function textLookup(object) {
        return textValue(object);
    }

    function mediaValue(object, type) {
        return "";
    }

    // The links the controls asked to open, in order.
    property var openedLinks: []

    function openLink(link) {
        openedLinks.push(String(link));
        return true;
    }

    function nextControl(control, forward) {
        var item = control.nextItemInFocusChain(forward);
        if (item) {
            item.forceActiveFocus();
        }
        return !!item;
    }

    function ensureItemVisible(item) {
    }

    function preloadValues(table) {
    }

    function setDefaultValues(table) {
    }

    function setValues(table, values, mode) {
    }
}
