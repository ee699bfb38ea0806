import QtQuick 2.15

// The question control contract of the input, choice, location and media
// controls, for the stand-ins of those controls: setValue(value) shows the
// value and stores it in the record; a new calculatedValue is shown and
// stored unless the latest stored change was the question's own.
Item {
    property var binding
    property var formData
    property var formElement
    property var calculatedValue
    property var constraint
    // The value last shown.
    property var value
    // Every value given to setValue, in order, for the tests.
    property var setValues: []

    function setValue(newValue) {
        value = newValue;
        setValues.push(newValue);
        if (formData && binding) {
            formData.setValue(binding, newValue);
        }
    }

    onCalculatedValueChanged: {
        if (formData && formData.changeBinding !== binding) {
            setValue(calculatedValue);
        }
    }

    width: parent ? parent.width : 0
    height: 20
}
