import QtQml 2.15

// The selection of one select-one question, shared by its radio items: the
// chosen name and label object. The owner sets value before label, so that a
// watcher of value sees a new value before the label follows.
QtObject {
    property var value
    property var label
    property bool required: false
    property bool valid: true
    // Set by the owner of a read-only question: the user cannot pick.
    property bool readOnly: false
    // The chosen label's text in the form language; follows language changes.
    readonly property string text: (xform.language, label === undefined || label === null)
                                   ? "" : String(xform.textValue(label))
}
