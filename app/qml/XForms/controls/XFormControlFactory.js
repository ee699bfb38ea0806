.pragma library

.import "XFormDateValues.js" as DateValues

// Which control file shows a question: the first row of the table that
// matches the question's body element, its bind's type, its appearance and
// whether the bind is read-only. A row leaves out what it does not test.
// Every control file lies in this folder and keeps the control contract
// (binding, formData, setValue, calculatedValue); what a control may read of
// the form view and the application is listed in XFormControlContext.js.
//
// A row may also give:
//   properties          fixed values handed to the control
//   withoutFormElement  the control is not handed its body element
//   flat                the question's box is drawn without a frame
//   tracksFocus         the view remembers the control as focusItem when it
//                       takes the focus (text that a keypad or paste may edit)
//   followsReviewMode   the control's autoActivatePositionSource follows
//                       !reviewMode
//   storesCalculation   the control stores its calculation's results in its
//                       bind's type, as a hidden calculation does: until the
//                       control is made, one stands in for it
//   calculationValue    with storesCalculation, for a control that stores
//                       its results otherwise: the function (value, binding)
//                       that gives what the control would store
//   withoutCalculation  the control takes no calculated value, so a
//                       calculation is never bound to it (known from the row,
//                       the control is not made to find it out)

var table = [
    { element: "input", type: "date", appearances: ["month-year", "year"], control: "XFormMonthYearControl" },
    { element: "input", type: "date", control: "XFormDateControl", storesCalculation: true,
      calculationValue: DateValues.storedDate },
    { element: "input", type: "dateTime", control: "XFormDateTimeControl" },
    { element: "input", type: "time", control: "XFormTimeControl" },
    { element: "input", type: "geopoint", control: "XFormGeopointControl", followsReviewMode: true },
    { element: "input", type: "geotrace", control: "XFormGeopolyControl" },
    { element: "input", type: "geoshape", control: "XFormGeopolyControl", properties: { polygon: true } },
    { element: "input", type: "string", appearances: ["multiline"], control: "XFormMultiLineControl",
      withoutFormElement: true, tracksFocus: true },
    { element: "input", type: "string", readonly: true, control: "XFormNoteControl",
      withoutFormElement: true, flat: true },
    { element: "input", type: "int", appearances: ["distress"], control: "XFormSliderControl",
      withoutCalculation: true },
    { element: "input", control: "XFormInputControl", tracksFocus: true, storesCalculation: true },
    { element: "select1", appearances: ["autocomplete"], control: "XFormSelect1ControlAuto",
      withoutCalculation: true },
    { element: "select1", control: "XFormSelect1Control", withoutCalculation: true },
    { element: "select", control: "XFormSelectControl", withoutCalculation: true },
    { element: "upload", appearances: ["signature"], control: "XFormSignatureControl" },
    { element: "upload", appearances: ["draw"], control: "XFormImageControl" },
    { element: "upload", control: "XFormUploadControl" }
];

function matches(row, element, type, appearance, readonly) {
    return row.element === element
            && (row.type === undefined || row.type === type)
            && (row.appearances === undefined || row.appearances.indexOf(appearance) >= 0)
            && (row.readonly === undefined || row.readonly === readonly);
}

// The row for a question, or undefined for an element without a control.
function controlRow(element, type, appearance, readonly) {
    for (var i = 0; i < table.length; i++) {
        if (matches(table[i], element, type, appearance, !!readonly)) {
            return table[i];
        }
    }
    return undefined;
}

// The file of a row's control, relative to this folder.
function controlFile(row) {
    return row.control + ".qml";
}

// The control files the table names, each once.
function controlNames() {
    var names = [];
    table.forEach(function (row) {
        if (names.indexOf(row.control) < 0) {
            names.push(row.control);
        }
    });
    return names;
}
