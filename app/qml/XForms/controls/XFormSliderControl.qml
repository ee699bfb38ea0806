import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15

import Terrix.Velkit 1.0

import "../model/XForm.js" as XFormJS

// The control of 0 to 10 rating questions: a slider in whole steps whose
// track runs from green at 0 to red at 10, with the value on its handle.
// Right-to-left forms mirror the scale, so 0 sits at the right end. Every
// move of the handle by the user is stored at once; nothing is stored before
// the first move or value.
RowLayout {
    id: sliderControl

    property var formElement
    property var binding
    property var formData
    readonly property bool readOnly: !!binding && binding["@readonly"] === "true()"
    property var appearance: formElement ? formElement["@appearance"] : null
    property alias minimumValue: slider.minimumValue
    property alias maximumValue: slider.maximumValue
    readonly property bool rightToLeft: xform.languageDirection === Qt.RightToLeft
    readonly property bool relevant: parent ? !!parent.relevant : true
    // The value the handle shows, whatever the direction.
    readonly property real value: positionValue(slider.value)

    readonly property alias slider: slider

    // Where the control put the handle. The slider's own value can drift
    // while it is laid out (a value set before it has its width); only a
    // press, or a key while the slider has the focus, is the user's move.
    property real _position: 0

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    spacing: 5 * Velkit.displayScaleFactor

    Slider {
        id: slider

        objectName: "slider"
        Layout.fillWidth: true
        minimumValue: 0
        maximumValue: 10
        stepSize: 1
        tickmarksEnabled: true
        enabled: !sliderControl.readOnly

        style: XFormSliderStyle {
            rightToLeft: sliderControl.rightToLeft
            shownValue: sliderControl.value
        }

        onValueChanged: sliderControl.handleMoved()
    }

    onRightToLeftChanged: moveTo(maximumValue - _position)

    // The handle starts at 0, at the right end in a right-to-left form.
    Component.onCompleted: moveTo(rightToLeft ? maximumValue : minimumValue)

    onRelevantChanged: {
        if (!relevant) {
            setValue(undefined);
        }
    }

    function positionValue(position) {
        return rightToLeft ? maximumValue - position : position;
    }

    function moveTo(position) {
        _position = position;
        slider.value = position;
    }

    // The user's moves are stored; any other change of the slider's value
    // goes back to where the control put the handle.
    function handleMoved() {
        if (slider.value === _position) {
            return;
        }
        if (!readOnly && (slider.pressed || slider.activeFocus)) {
            _position = slider.value;
            setValue(positionValue(slider.value), true);
        } else {
            Qt.callLater(function () {
                slider.value = _position;
            });
        }
    }

    // Stores a value; unless it comes from the handle, the handle moves to
    // it. Values are numbers in whole steps inside the scale: a default "5"
    // stores 5, and a value outside the scale is held at its nearer end.
    function setValue(value, byUser) {
        if (XFormJS.isEmpty(value)) {
            store(undefined);
            return;
        }
        var number = Number(value);
        if (!isFinite(number)) {
            console.warn("Slider value is not a number:", JSON.stringify(value), "for", binding["@nodeset"]);
            store(undefined);
            return;
        }
        var stepped = Math.min(maximumValue, Math.max(minimumValue, Math.round(number)));
        if (stepped !== number) {
            console.warn("Slider value", number, "held at", stepped, "for", binding["@nodeset"]);
        }
        if (!byUser) {
            moveTo(rightToLeft ? maximumValue - stepped : stepped);
        }
        store(stepped);
    }

    function store(value) {
        if (formData) {
            formData.setValue(binding, value);
        }
    }
}
