import QtQuick 2.15
import QtQuick.Controls 1.4

import Terrix.Velkit 1.0

import "expressions"
import "location"
import "media"
import "model"
import "storage"
import "widgets"
import "model/XFormLanguages.js" as Languages
import "model/XFormNodes.js" as Nodes
import "XFormControlNode.js" as ControlNode
import "XFormSurveySettings.js" as SurveySettings
import "model/XFormValueRules.js" as ValueRules

// The form view of one open survey. It reads the survey's XForm once
// (refresh(), run when the view is complete), converts it to the Form JSON,
// applies the survey's own settings, builds one box per question inside
// groups and repeats, builds the schema and the record, binds the
// calculations, fills in preloads, defaults and the position, and makes the
// controls of the questions near the visible part (the others follow as the
// form is scrolled, or when they are needed); then status becomes
// statusReady. A form that cannot be loaded ends at statusError with
// errorMessage saying why.
//
// Its first page is the scrolling column of controls (XFormPage); question
// controls push their full-screen pages on popoverStackView. Everything
// created inside the view reaches it by the id xform; what a control may
// read of it is listed in controls/XFormControlContext.js.
//
// The view holds the form's state and applies what its helpers work out:
// XFormControlTree builds the controls (the control files by
// controls/XFormControlFactory.js), XFormData holds the record,
// XFormValueSetter gives the controls their values, XFormTexts finds the
// texts in the form's languages, XFormSurveyInfo applies the survey's own
// settings, XFormNavigation scrolls and moves the focus, and XFormLookups
// finds binds and body elements in the Form JSON; the plain modules
// XFormLanguages.js (languages and texts), XFormSurveySettings.js (the
// survey's own settings) and XFormValueRules.js (preloads, values handed
// in, attachments, end times) decide.
StackView {
    id: xform

    property url source
    property alias sourceInfo: sourceInfo
    property var json
    // Milliseconds each step of the latest load took (convert, controls,
    // schema, record, and visible: the controls of the first screen): what a
    // slow form spends its time on.
    property var loadPhases: ({})
    property bool reviewMode: false
    property alias formData: formData
    property alias schema: schema
    property alias itemsets: itemsets
    property QtObject positionSourceManager // the shared position source (XFormPositionSourceManager)
    property alias spacing: xformView.spacing

    property string defaultLanguage: ""
    property string language: defaultLanguage
    property var languages: []
    property int languageDirection: xformView.languageText.textDirection
    property alias languageName: xformView.languageName
    property var locale: Qt.locale()
    readonly property string kLanguageDefault: formTexts.kLanguageDefault
    readonly property string kLanguageDefaultText: formTexts.kLanguageDefaultText

    property string title: ""
    property string instanceName: ""
    property var instance
    property var instances
    property var submission: ({})
    property string version: ""
    property var repeatNodesets: []
    property bool initializing: false

    property int status: statusNull
    readonly property int statusNull: 0
    readonly property int statusLoading: 1
    readonly property int statusReady: 2
    readonly property int statusError: 3
    // Why the load failed (status statusError); empty otherwise.
    property string errorMessage: ""

    property StackView popoverStackView: xform
    property alias name: sourceInfo.baseName
    property bool debug: false
    property Item focusItem
    property var controlNodes
    property alias calculateNodes: calculatesModel
    property XFormStyle style: XFormStyle {}
    property XFormMapSettings mapSettings: XFormMapSettings {}
    property alias attachmentsFolder: attachmentsFolder
    property int captureResolution: 640
    property alias canPrint: schema.canPrint
    property alias linkPanel: xformView.linkPanel

    readonly property string kAttachmentsPath: "~/Terrix/My Survey Attachments"

    signal validationError(var error)
    signal closeAction()

    initialItem: XFormPage {
        id: xformView
    }

    // The lookup tables of the binds and translations are made from the
    // current json.
    onJsonChanged: {
        formLookups.reset();
        formTexts.reset();
    }

    Component.onCompleted: {
        if (!attachmentsFolder.exists) {
            attachmentsFolder.makeFolder();
        }
        refresh();
    }

    FileInfo {
        id: sourceInfo

        url: xform.source

        onFilePathChanged: chooseMediaFolder()
    }

    FileFolder {
        id: mediaFolder
    }

    FileFolder {
        id: attachmentsFolder

        path: kAttachmentsPath
    }

    XFormPositionSourceConnection {
        id: positionSourceConnection

        positionSourceManager: xform.positionSourceManager

        onNewPosition: {
            release();
            formData.updateAutoGeometry(position, wkid);
        }
    }

    XFormSchema {
        id: schema

        xform: xform
    }

    XFormData {
        id: formData

        schema: schema
        view: xform
        defaultWkid: positionSourceConnection.wkid
    }

    XFormItemsets {
        id: itemsets

        dataFolder.path: mediaFolder.path
    }

    XFormDataLists {
        id: dataLists

        dataFolder: mediaFolder
    }

    XFormCalculations {
        id: calculatesModel
    }

    // Applies calculations, preloads, defaults and values to the controls.
    XFormValueSetter {
        id: valueSetter

        view: xform
        formData: formData
    }

    XFormTexts {
        id: formTexts

        view: xform
        mediaFolder: mediaFolder
    }

    XFormSurveyInfo {
        id: surveyInfoSettings

        view: xform
        sourceInfo: sourceInfo
        mediaFolder: mediaFolder
    }

    XFormLookups {
        id: formLookups

        view: xform
    }

    XFormNavigation {
        id: formNavigation

        view: xform
        page: xformView
        controlTree: controlTree
    }

    // --- Controls --------------------------------------------------------------

    XFormControlTree {
        id: controlTree

        view: xform
        formData: formData
    }

    // The page of a text's media that label controls push (as valuesPreview).
    Component {
        id: valuesPreview

        XFormMediaPreview {}
    }

    // --- Start-up and load ------------------------------------------------------

    // The media folder is the folder named after the survey followed by
    // "-media" when there is one, else "media" beside the form.
    function chooseMediaFolder() {
        var folder = sourceInfo.folder;
        if (!folder.path) {
            mediaFolder.path = "";
            return;
        }
        var name = sourceInfo.baseName + "-media";
        mediaFolder.path = folder.filePath(folder.fileExists(name) ? name : "media");
    }

    function refresh() {
        status = statusLoading;
        errorMessage = "";
        try {
            load();
        } catch (error) {
            errorMessage = error && error.message ? error.message : String(error);
            console.error("refresh: the form could not be loaded:", errorMessage);
            status = statusError;
            return;
        }
        status = statusReady;
    }

    function load() {
        var phases = {};
        var phaseStart = Date.now();
        function endPhase(name) {
            var now = Date.now();
            phases[name] = now - phaseStart;
            phaseStart = now;
        }

        var path = Velkit.resolvedPath(source);
        var text = path ? sourceInfo.folder.readTextFile(path) : "";
        if (!text) {
            throw new Error(qsTr("The form file %1 cannot be read.").arg(path));
        }

        json = Velkit.xmlToJson(text);
        endPhase("convert");
        if (debug) {
            sourceInfo.folder.writeJsonFile(debugJsonPath(path), json);
        }
        var model = json.head ? json.head.model : undefined;
        if (!model || !model.instance) {
            throw new Error(qsTr("The file %1 is not a form: it has no model instance.").arg(path));
        }

        surveyInfoSettings.refreshInfo();
        initializeLanguages();
        if (debug) {
            console.log("defaultLanguage", defaultLanguage);
        }

        title = Nodes.elementText(json.head.title);

        if (model.submission) {
            submission = model.submission;
            console.log("submission:", JSON.stringify(submission, undefined, 2));
        } else {
            submission = {};
        }

        instances = asArray(model.instance);
        if (debug) {
            console.log("instances:", instances.length, JSON.stringify(instances, undefined, 2));
        }
        instance = instances[0];

        var rootName = Nodes.firstElementName(instance);
        if (!rootName) {
            throw new Error(qsTr("The form's instance has no root element."));
        }
        instanceName = rootName;
        console.log("instanceName:", instanceName);

        var root = instance[instanceName];
        var rootVersion = root !== null && typeof root === "object" ? root["@version"] : undefined;
        version = rootVersion ? String(rootVersion) : "";
        console.log("version:", version);

        formData.instanceNameBinding = findBinding("/" + instanceName + "/meta/instanceName");

        controlTree.unboundCount = 0;
        controlTree.firstUnboundRef = "";
        createControls(xformView.controlsColumn, json.body);
        controlTree.addPaddingControl(xformView.controlsColumn);
        endPhase("controls");
        if (controlTree.unboundCount > 0) {
            console.warn("No binding for:", controlTree.unboundCount, "form element(s), the first with ref:",
                         JSON.stringify(controlTree.firstUnboundRef));
        }

        console.log("Media folder:", mediaFolder.exists, mediaFolder.path);

        schema.update();
        if (!schema.schema) {
            throw new Error(qsTr("The form's tables cannot be built."));
        }
        endPhase("schema");

        bindCalculates();
        endPhase("calculations");

        formData.expressionsList.enabled = true;

        if (!reviewMode) {
            preloadValues();
            setDefaultValues();
            valueSetter.setDefaultRows();
            updateCurrentPosition();
        }

        formData.expressionsList.updateExpressions();
        endPhase("record");
        makeVisibleControls();
        endPhase("visible");
        loadPhases = phases;
    }

    // The name of the debug copy of the form: its path with the ".xml" suffix
    // replaced by ".json", or with ".json" appended when it has none, so the
    // copy never replaces the form itself.
    function debugJsonPath(path) {
        return path.replace(/(\.xml)?$/i, ".json");
    }

    // --- Value tests, calculations and initial values ----------------------------

    function isText(value) {
        return SurveySettings.isText(value);
    }

    // Whether the value converts to a finite number ("", null and true do).
    function isNumber(value) {
        return SurveySettings.isNumber(value);
    }

    function isBool(value) {
        return SurveySettings.isBool(value);
    }

    // Binds the calculations of a table and of its repeats: a question on
    // screen gets the live calculation as its calculatedValue; a calculation
    // without a question gets a hidden calculation object.
    function bindCalculates(table) {
        valueSetter.bindCalculates(table);
    }

    // Stores the preload values (dates, timestamps, properties, unique ids)
    // of a table's own fields.
    function preloadValues(table) {
        valueSetter.preloadValues(table);
    }

    // Sets the defaults of a table's fields through their controls.
    function setDefaultValues(table) {
        valueSetter.setDefaultValues(table);
    }

    // Asks the shared position source for one position: the record's
    // automatic location.
    function updateCurrentPosition() {
        if (!positionSourceConnection.valid) {
            console.warn("positionSource not valid");
            return;
        }
        positionSourceConnection.activate();
    }

    // Uses a coordinate handed in as the record's position; the position
    // source sends it to the view's connection, which stores it.
    function setPosition(coordinate) {
        if (!positionSourceManager) {
            console.error("setPosition: no position source manager");
            return;
        }
        positionSourceManager.setPostion(coordinate);
    }

    // Loads a saved record into the record and the controls.
    function initializeValues(values) {
        valueSetter.initializeValues(values);
    }

    function questionControl(field) {
        return valueSetter.questionControl(field);
    }

    // Sets values of a table's fields through their controls. Mode 1 fills
    // only empty fields; mode 2 applies empty values too, clearing their
    // questions; otherwise every non-empty value is applied.
    function setValues(table, values, mode) {
        valueSetter.setValues(table, values, mode);
    }

    function pasteValues(values) {
        setValues(undefined, values, ValueRules.kFillEmpty);
    }

    function resetValues(table) {
        valueSetter.resetValues(table);
    }

    // Stores the end timestamps and the values that controls keep outside
    // the record (signatures), in the table and, for end timestamps, in
    // every row of its repeats; a control's value is stored for the row it
    // shows.
    function finalize(table) {
        valueSetter.finalize(table);
    }

    // End timestamps of every row of a repeat (and of its repeats); the
    // signature of the row on screen.
    function finalizeRows(table, now) {
        valueSetter.finalizeRows(table, now);
    }

    // --- Focus and navigation (XFormNavigation.qml) ------------------------------

    function ensureItemVisible(item) {
        formNavigation.ensureItemVisible(item);
    }

    function setControlFocus(nodeset) {
        formNavigation.setControlFocus(nodeset);
    }

    // Makes the controls of the questions near the visible part of the form;
    // returns how many it made.
    function makeVisibleControls() {
        return formNavigation.makeVisibleControls();
    }

    // Keeps the control that took the keyboard focus in view.
    function followFocus(item) {
        formNavigation.followFocus(item);
    }

    function nextControl(control, forward) {
        return formNavigation.nextControl(control, forward);
    }

    // --- Languages and form text (XFormTexts.qml) --------------------------------

    function initializeLanguages() {
        var found = formTexts.formLanguages();
        if (!found) {
            return;
        }
        defaultLanguage = found.defaultLanguage;
        languages = found.languages;
        console.log("defaultLanguage:", defaultLanguage, "languages:", JSON.stringify(languages, undefined, 2));
    }

    // The text of a label or hint in the current language (or the language
    // given): a text as it is, an itext reference's translation (its media
    // form when form is given), else the inline text, else defaultText.
    function textValue(object, defaultText, form, language) {
        return formTexts.textValue(object, defaultText, form, language);
    }

    // A label text that may itself be an itext reference.
    function textLookup(object) {
        return formTexts.textLookup(object);
    }

    // The language menu: every language with its display name and locale,
    // for forms of two languages or more.
    function enumerateLanguages(callback) {
        formTexts.enumerateLanguages(languages, callback);
    }

    onLanguageChanged: {
        var info = formTexts.languageInfo(language);
        locale = info.locale;
        xformView.languageText.text = info.name;
        languageDirection = info.direction === undefined ? xformView.languageText.textDirection : info.direction;
        console.log("languageChanged:", language, "languageName:", languageName,
                    "locale:", locale ? locale.name : "Undefined",
                    "languageDirection:", languageDirection, languageDirection === Qt.RightToLeft ? "RTL" : "LTR");
    }

    function mediaUrl(text) {
        return formTexts.mediaUrl(text);
    }

    // The media of a label or hint: its file's URL, or "".
    function mediaValue(object, type) {
        return formTexts.mediaValue(object, type);
    }

    // Links in form texts open only for the web and e-mail, and only after
    // the user confirms (linkPanel).
    function openLink(link) {
        return formTexts.openLink(link);
    }

    function textId(ref) {
        return Languages.textId(ref);
    }

    function findTranslationSet(language) {
        return formTexts.findTranslationSet(language);
    }

    // The text object of an id in a translation set; null when there is none.
    function findTranslation(id, language) {
        return formTexts.findTranslation(id, language);
    }

    // --- Control tree ------------------------------------------------------------

    // Builds the controls of the children of parentNode in parentItem (see
    // XFormControlTree.qml, which makes every control of the form).
    function createControls(parentItem, parentNode, skipNodes) {
        controlTree.createControls(parentItem, parentNode, skipNodes);
    }

    // Registers a question's control by its binding's nodeset and returns
    // its control node (see XFormControlNode.js); a control that is not made
    // yet comes with make().
    function addControlNode(binding, group, control, formElement, make) {
        var controlNode = ControlNode.controlNode(binding, group, control, formElement, make);
        if (!controlNode) {
            return undefined;
        }
        if (!controlNodes) {
            controlNodes = {};
        }
        controlNodes[binding["@nodeset"]] = controlNode;
        return controlNode;
    }

    // --- Lookups in the Form JSON (XFormLookups.qml) ------------------------------

    // The bind of a nodeset, or of a bare field name (the last step of a
    // bind's nodeset); null when there is none.
    function findBinding(ref) {
        return formLookups.findBinding(ref);
    }

    // The top-level body element bound to ref, marked with its element name
    // as "#tagName"; null when there is none.
    function findObject(ref) {
        return formLookups.findObject(ref);
    }

    // The Form JSON holds one child as an object and several as a list.
    function asArray(object) {
        return formLookups.asArray(object);
    }
}
