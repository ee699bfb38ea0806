.pragma library

// What a control in this folder may read besides its own properties (the
// control contract: binding, formData, formElement, calculatedValue,
// setValue): these members of the form view, reached by the id xform, and of
// the application root, reached by the id app. Nothing else of either is
// part of a control's world; the tests' stand-in form view
// (tests/app/qml/XForms/standins/ControlFormViewStandIn.qml) provides
// exactly the form view's list.

var formView = [
    // Look and language.
    { name: "style", about: "the form's XFormStyle: colours, fonts, sizes" },
    { name: "language", about: "the current language of the form's texts" },
    { name: "languageDirection", about: "Qt.LeftToRight or Qt.RightToLeft for that language" },
    { name: "locale", about: "the Qt locale for dates, times and numbers" },
    { name: "textValue", about: "textValue(object, defaultText, form, language): a label or hint in the language" },
    { name: "textLookup", about: "textLookup(object): a text that may be an itext reference" },
    { name: "mediaValue", about: "mediaValue(object, type): the URL of a text's image, audio or video" },
    { name: "openLink", about: "openLink(link): asks before opening a web or e-mail link" },
    // State of the form.
    { name: "reviewMode", about: "true while a sent record is reviewed: nothing starts by itself" },
    { name: "initializing", about: "true while a saved record is loaded into the controls" },
    { name: "status", about: "statusLoading until the form is built, then statusReady" },
    { name: "statusReady", about: "the status of a built form" },
    { name: "schema", about: "the record's tables and fields (fieldNodes, tableNodes)" },
    { name: "controlNodes", about: "every question's { control, formElement, group, made } by nodeset; reading control makes one not made yet" },
    // Pages, focus and scrolling.
    { name: "popoverStackView", about: "the StackView that full-page editors are pushed on" },
    { name: "focusItem", about: "the text control that last took the focus" },
    { name: "nextControl", about: "nextControl(control, forward): moves the focus on" },
    { name: "ensureItemVisible", about: "ensureItemVisible(item): scrolls the item into view" },
    { name: "validationError", about: "signal validationError(error): a problem to show" },
    // Location and media.
    { name: "mapSettings", about: "the form's map settings: provider, map types, home, formats" },
    { name: "positionSourceManager", about: "the shared position source" },
    { name: "attachmentsFolder", about: "the FileFolder that holds the record's files" },
    { name: "captureResolution", about: "the longest side of a captured picture, in pixels" },
    // Rows of repeats.
    { name: "preloadValues", about: "preloadValues(table): stores a new row's preloads" },
    { name: "setDefaultValues", about: "setDefaultValues(table): gives a new row its defaults" },
    { name: "setValues", about: "setValues(table, values, mode): shows a row in the controls" }
];

var application = [
    { name: "height", about: "the window's height" },
    { name: "settings", about: "the application's Settings" },
    { name: "userInfo", about: "the signed-in user's information, or nothing" }
];

function names(list) {
    return list.map(function (member) {
        return member.name;
    });
}
