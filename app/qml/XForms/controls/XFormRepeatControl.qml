import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

import "../panels"
import "../storage"
import "../widgets"
import "../model/XForm.js" as XFormJS

// The control of one repeat: its question controls are made once, in
// itemsColumn, and show one row of the repeat's table at a time. A free
// repeat adds rows, deletes them after a confirmation and moves between
// them; a repeat with a jr:count has as many rows as its count and only
// moves. The rows live in the record; this control keeps the number of rows
// and the row shown, and loads a row into the controls whenever the record
// announces it through tableRowIndexChanged.
//
// It reaches the form view as xform and the application root as app.
GroupBox {
    id: repeatControl

    property var formElement
    property var binding
    property XFormData formData
    property var label
    property var labelControl
    property alias contentItems: itemsColumn
    property int rowCount: 0
    property int currentRow: 0
    property bool newRow: false
    property string nodeset
    property string tableName: nodeset.substring(nodeset.lastIndexOf("/") + 1)
    property var repeatCountRef
    property int repeatCount: -1
    property var repeatCountBinding
    property bool canAddDelete: !(repeatCountRef > "")
    property real buttonSize: 35 * Velkit.displayScaleFactor
    property string appearance
    property bool relevant: parent && parent.relevant !== undefined ? parent.relevant : true

    anchors {
        left: parent.left
        right: parent.right
    }
    title: label ? xform.textValue(label, "", "", xform.language) : ""
    visible: canAddDelete || repeatCount > 0

    Component.onCompleted: {
        console.log("repeatControl:", nodeset, "tableName:", tableName, "label:", label, "appearance:", appearance);
        if (formData && binding && binding["@relevant"] > "") {
            relevant = formData.relevantBinding(binding);
        }
        repeatCountRef = formElement ? formElement["@jr:count"] : undefined;
        if (repeatCountRef > "") {
            console.log("binding repeatCount to:", repeatCountRef);
            repeatCountBinding = formData.numberBinding(repeatCountRef, "repeatCount");
        }
    }

    // A count that is not a finite number of 0 or more is a passing state of
    // the expression (an answer being typed, a value not yet there): it is
    // ignored, so it never removes rows.
    onRepeatCountBindingChanged: {
        console.log("onRepeatCountBindingChanged:", repeatCountBinding);
        if (typeof repeatCountBinding === "number" && isFinite(repeatCountBinding) && repeatCountBinding >= 0) {
            repeatCount = repeatCountBinding;
        }
    }

    // Counts known before the tables exist are applied when the form is ready.
    onRepeatCountChanged: {
        console.log("onRepeatCountChanged:", repeatCount);
        if (repeatCount >= 0 && formData.schemaBuilt()) {
            applyRepeatCount(repeatCount);
        }
    }

    onCurrentRowChanged: formData.setTableRowIndex(tableName, currentRow)

    Connections {
        target: repeatControl.formData

        function onTableRowIndexChanged(name, rowIndex) {
            repeatControl.tableRowIndexChanged(name, rowIndex);
        }
    }

    Connections {
        target: xform

        function onStatusChanged() {
            if (xform.status !== xform.statusReady) {
                return;
            }
            if (!repeatControl.canAddDelete && repeatControl.repeatCount >= 0) {
                repeatControl.applyRepeatCount(repeatControl.repeatCount);
            }
            if (repeatControl.appearance === "minimal" || repeatControl.rowCount >= 1) {
                return;
            }
            // Added as the form's own step, not as a press of the add button:
            // a press takes the focus, and the form would open scrolled down
            // to its repeat.
            console.log("Adding initial repeat:", repeatControl.tableName);
            repeatControl.addRow();
            repeatControl.formData.setTableRowIndex(repeatControl.tableName, repeatControl.currentRow);
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 5 * Velkit.displayScaleFactor

        RowLayout {
            Layout.fillWidth: true
            spacing: 5 * Velkit.displayScaleFactor
            visible: !repeatControl.canAddDelete

            Item {
                Layout.fillWidth: true
            }

            XFormImageButton {
                objectName: "countPreviousButton"
                Layout.preferredWidth: repeatControl.buttonSize
                Layout.preferredHeight: repeatControl.buttonSize
                source: "../images/next.png"
                rotation: 180
                enabled: repeatControl.currentRow > 0 && repeatControl.rowCount > 0
                visible: enabled
                activeFocusOnTab: true
                onClicked: {
                    forceActiveFocus();
                    repeatControl.gotoPreviousRow();
                }
            }

            XFormText {
                objectName: "countRowText"
                text: repeatControl.rowText
                visible: repeatControl.rowCount > 0
                color: xform.style.groupLabelColor
                font.pointSize: 0.75 * xform.style.groupLabelPointSize
                font.family: xform.style.groupLabelFontFamily
            }

            XFormImageButton {
                objectName: "countNextButton"
                Layout.preferredWidth: repeatControl.buttonSize
                Layout.preferredHeight: repeatControl.buttonSize
                source: "../images/next.png"
                enabled: repeatControl.currentRow < repeatControl.rowCount - 1
                visible: enabled
                activeFocusOnTab: true
                onClicked: {
                    forceActiveFocus();
                    repeatControl.gotoNextRow();
                }
            }

            Item {
                Layout.fillWidth: true
            }
        }

        Column {
            id: itemsColumn

            property alias relevant: repeatControl.relevant

            Layout.fillWidth: true
            spacing: 5 * Velkit.displayScaleFactor
            visible: repeatControl.rowCount > 0
        }

        GroupBox {
            Layout.fillWidth: true
            visible: repeatControl.canAddDelete

            RowLayout {
                width: parent.width
                spacing: 5 * Velkit.displayScaleFactor

                XFormImageButton {
                    id: deleteButton

                    objectName: "deleteButton"
                    Layout.preferredWidth: repeatControl.buttonSize
                    Layout.preferredHeight: repeatControl.buttonSize
                    source: "../images/delete.png"
                    color: "darkred"
                    enabled: repeatControl.rowCount > 0
                    visible: enabled
                    activeFocusOnTab: true
                    onClicked: {
                        forceActiveFocus();
                        repeatControl.confirmDeleteCurrentRow();
                    }
                }

                Item {
                    Layout.fillWidth: true
                }

                XFormImageButton {
                    objectName: "previousButton"
                    Layout.preferredWidth: repeatControl.buttonSize
                    Layout.preferredHeight: repeatControl.buttonSize
                    source: "../images/next.png"
                    rotation: 180
                    enabled: repeatControl.rowCount > 0 && repeatControl.currentRow > 0
                    visible: enabled
                    activeFocusOnTab: true
                    onClicked: {
                        forceActiveFocus();
                        repeatControl.gotoPreviousRow();
                    }
                }

                XFormText {
                    objectName: "rowText"
                    text: repeatControl.rowText
                    visible: repeatControl.rowCount > 0
                    color: xform.style.groupLabelColor
                    font.pointSize: 0.75 * xform.style.groupLabelPointSize
                    font.family: xform.style.groupLabelFontFamily
                }

                XFormImageButton {
                    objectName: "nextButton"
                    Layout.preferredWidth: repeatControl.buttonSize
                    Layout.preferredHeight: repeatControl.buttonSize
                    source: "../images/next.png"
                    enabled: repeatControl.rowCount > 0 && repeatControl.currentRow < repeatControl.rowCount - 1
                    visible: enabled
                    activeFocusOnTab: true
                    onClicked: {
                        forceActiveFocus();
                        repeatControl.gotoNextRow();
                    }
                }

                Item {
                    Layout.fillWidth: true
                }

                XFormImageButton {
                    id: addRowButton

                    objectName: "addRowButton"
                    Layout.preferredWidth: repeatControl.buttonSize
                    Layout.preferredHeight: repeatControl.buttonSize
                    source: "../images/add.png"
                    activeFocusOnTab: true
                    onClicked: {
                        forceActiveFocus();
                        repeatControl.addRow();
                    }
                }
            }
        }

        Component {
            id: confirmPanel

            XFormConfirmPanel {
                fontFamily: xform.style.fontFamily
            }
        }
    }

    readonly property string rowText: qsTr("%1 of %2").arg(currentRow + 1).arg(rowCount)
    // The confirmation panels open over the application.
    property var _panels: []

    Component.onDestruction: {
        _panels.forEach(function (panel) {
            panel.destroy();
        });
    }

    // --- Rows -------------------------------------------------------------------

    function gotoPreviousRow() {
        if (validateCurrentRow()) {
            setCurrentRow(currentRow - 1);
        }
    }

    function gotoNextRow() {
        if (validateCurrentRow()) {
            setCurrentRow(currentRow + 1);
        }
    }

    function setCurrentRow(rowIndex) {
        currentRow = rowIndex;
    }

    function addRow() {
        if (rowCount > 0 && !validateCurrentRow()) {
            return;
        }
        newRow = true;
        rowCount = rowCount + 1;
        formData.getTableRow(tableName, rowCount - 1);
        setCurrentRow(rowCount - 1);
        formData.setTableRowIndex(tableName, currentRow);
        // The record announces nothing when it already held this row index
        // (after every row was deleted): the new row is loaded here then.
        if (newRow) {
            tableRowIndexChanged(tableName, currentRow);
        }
    }

    function validateCurrentRow() {
        var tableNode = formData.schema.tableNodes[tableName];
        var row = formData.getTableRow(tableName);
        var error = formData.validateData(tableNode, row);
        if (error) {
            xform.validationError(error);
            return false;
        }
        return true;
    }

    // Yes deletes the row the question names, whichever row shows by then;
    // while a question is open no second one is asked.
    function confirmDeleteCurrentRow() {
        if (questionOpen()) {
            return;
        }
        var text = labelControl ? String(labelControl.labelText).replace(/(<([^>]+)>)/ig, "") : "";
        var rowIndex = currentRow;
        var panel = confirmPanel.createObject(app, {
            "title": qsTr("Confirm Delete"),
            "question": qsTr("Are you sure you want to delete %1 of %2?").arg(rowIndex + 1).arg(rowCount),
            "text": text
        });
        releaseWhenClosed(panel);
        panel.show(function () {
            deleteRow(rowIndex);
            // With the last row gone the ✕ goes too: the keyboard stays
            // with the repeat.
            if (!deleteButton.visible) {
                addRowButton.forceActiveFocus();
            }
        });
    }

    function questionOpen() {
        return _panels.some(function (panel) {
            return panel.shown;
        });
    }

    // A confirmation panel is made per question and destroyed once it has
    // faded out, or with this control when the form closes first.
    function releaseWhenClosed(panel) {
        _panels.push(panel);
        panel.visibleChanged.connect(function () {
            if (!panel.visible) {
                _panels.splice(_panels.indexOf(panel), 1);
                panel.destroy();
            }
        });
    }

    function deleteRow(rowIndex) {
        if (formData.deleteTableRow(tableName, rowIndex)) {
            rowCount = rowCount - 1;
            return;
        }
        console.log("deleteRow failed:", rowIndex);
        if (rowIndex === 0 && rowCount === 1 && appearance !== "minimal") {
            console.log("deleteing initial row");
            rowCount = 0;
        }
    }

    // --- Count ------------------------------------------------------------------

    // A lower count removes rows from the end: at once when they hold no
    // answer, else only after the user agreed.
    function applyRepeatCount(count) {
        var rows = formData.getTableRows(tableName);
        var removed = rows.slice(count);
        if (removed.some(rowHasData)) {
            var panel = confirmPanel.createObject(app, {
                "title": qsTr("Confirm Delete"),
                "question": qsTr("The number of entries fell from %1 to %2. Delete the answers of the last %3?")
                            .arg(rows.length).arg(count).arg(rows.length - count)
            });
            releaseWhenClosed(panel);
            panel.show(function () { setRowCount(count); }, function () { setRowCount(rows.length); });
            return;
        }
        setRowCount(count);
    }

    function setRowCount(count) {
        formData.setTableRows(tableName, count);
        rowCount = count;
        if (currentRow >= rowCount) {
            currentRow = 0;
        }
    }

    function rowHasData(row) {
        if (row === null || typeof row !== "object") {
            return false;
        }
        for (var name in row) {
            var member = row[name];
            if (Array.isArray(member) ? member.some(rowHasData) : !XFormJS.isEmpty(member)) {
                return true;
            }
        }
        return false;
    }

    // --- Loading a row -----------------------------------------------------------

    function tableRowIndexChanged(name, rowIndex) {
        console.log("onTableRowIndexChanged", name, rowIndex);
        if (name > "" && name !== tableName) {
            console.log("ignoring row change:", name, "!==", tableName, "#", rowIndex);
            return;
        }
        var tableNode = xform.schema.tableNodes[tableName];
        if (rowIndex >= 0) {
            currentRow = rowIndex;
        } else {
            var rows = formData.getTableRows(tableName);
            console.log("rows of", tableName + ":", rows.length);
            console.debug(formData.recordLog, "rows:", JSON.stringify(rows, undefined, 2), "instance:",
                          JSON.stringify(formData.instance, undefined, 2));
            currentRow = 0;
            rowCount = rows.length;
        }
        if (newRow) {
            console.log("New repeat:", tableName, "currentRow:", currentRow);
            showValues(tableNode, undefined);
            xform.preloadValues(tableNode);
            xform.setDefaultValues(tableNode);
            newRow = false;
        } else {
            var row = XFormJS.clone(formData.getTableRow(tableName, undefined, true));
            console.log("Edit repeat:", tableName, "currentRow:", currentRow);
            showValues(tableNode, row);
        }
        formData.expressionsList.enabled = true;
        formData.expressionsList.updateExpressions();
    }

    // Shows a row's values (none: empty controls) in every control of the
    // table. The controls store what they are given; while a row is shown
    // the record takes nothing back, so loading never changes the record nor
    // brings back a deleted row.
    function showValues(tableNode, row) {
        formData.loadingRow = true;
        try {
            xform.setValues(tableNode, row, 2);
        } finally {
            formData.loadingRow = false;
        }
    }
}
