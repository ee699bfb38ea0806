import QtQuick 2.15

import "../model/XForm.js" as XFormJS

// The value of a read-only text question, below its label: the result of
// its calculation, or a value the form view gives it. The calculation's own
// markup is shown formatted, but every answer it reads, and every value
// given through setValue (saved records, values handed in), is shown as
// plain text, so no answer can add markup or links to the form.
Text {
    id: note

    property var binding
    property var formData
    property var constraint
    property var calculatedValue
    property var value: calculatedValue

    // The calculation evaluated on escaped answers, for display only.
    property var _displayValue

    // The text of a value given through setValue, once one is given.
    property bool _given: false
    property string _givenText: ""

    function escaped(value) {
        return String(value).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                .replace(/"/g, "&quot;");
    }

    function _escapedValue(nodeset) {
        var raw = formData.typedValue(nodeset);
        if (Array.isArray(raw)) {
            return raw.map(function (entry) { return typeof entry === "string" ? escaped(entry) : entry; });
        }
        return typeof raw === "string" ? escaped(raw) : raw;
    }

    function setValue(newValue) {
        _givenText = XFormJS.isEmpty(newValue) ? "" : newValue.toString();
        _given = true;
        formData.setValue(binding, newValue);
    }

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    text: _given ? _givenText
                 : XFormJS.isEmpty(value) ? ""
                 : _displayValue !== undefined && !XFormJS.isEmpty(_displayValue) ? String(_displayValue)
                 : escaped(value)
    // A given value is shown as it is; a calculated one is rich text whose
    // answers are escaped.
    textFormat: _given ? Text.PlainText : Text.RichText
    visible: text > ""
    color: xform.style.valueColor
    font {
        pointSize: xform.style.valuePointSize
        bold: xform.style.valueBold
        family: xform.style.valueFontFamily
    }
    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    onLinkActivated: xform.openLink(link)

    Component.onCompleted: {
        if (!binding) {
            return;
        }
        if (binding["@calculate"] > "") {
            // The stored calculation first, so that later calculations of the
            // same text share it and not this display-only copy.
            calculatedValue = formData.calculateBinding(binding);
            var display = formData.expressionsList.addExpression(binding["@calculate"], binding["@nodeset"],
                                                                 "note", true);
            display.getValue = _escapedValue;
            _displayValue = display.binding();
        }
        if (binding["@constraint"] > "") {
            constraint = formData.createConstraint(note, binding);
        }
    }

    // A new calculated result is shown again and stored, unless the nodeset
    // is no field of the record.
    onCalculatedValueChanged: {
        if (!binding) {
            return;
        }
        _given = false;
        if (xform.schema.fieldNodes[binding["@nodeset"]]) {
            formData.setValue(binding, calculatedValue);
        }
    }
}
