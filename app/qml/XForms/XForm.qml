import QtQuick 2.15
import QtQuick.Controls 1.4

import Terrix.Velkit 1.0

import "expressions"
import "location"
import "media"
import "model"
import "storage"
import "widgets"
import "model/XForm.js" as XFormJS
import "model/XFormLanguages.js" as Languages
import "model/XFormRecord.js" as Record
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
// controls/XFormControlFactory.js), XFormData holds the record, and the
// plain modules XFormLanguages.js (languages and texts),
// XFormSurveySettings.js (the survey's own settings) and XFormValueRules.js
// (preloads, values handed in, attachments, end times) decide.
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
    readonly property string kLanguageDefault: "default"
    readonly property string kLanguageDefaultText: qsTr("Default")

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

    // Lookup tables of the form's binds and translations, made on first use
    // from the current json, so that a form of thousands of questions is
    // not searched from the start for every one of them.
    property var _bindIndex
    property var _textIndexes: []

    signal validationError(var error)
    signal closeAction()

    initialItem: XFormPage {
        id: xformView
    }

    onJsonChanged: {
        _bindIndex = undefined;
        _textIndexes = [];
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

    // The hidden calculations, in the order they were made: count, get(index).
    QtObject {
        id: calculatesModel

        property var items: []
        readonly property int count: items.length

        function get(index) {
            return items[index];
        }

        function append(calculation) {
            items.push(calculation);
            itemsChanged();
        }

        function remove(calculation) {
            items = items.filter(function (item) { return item !== calculation; });
        }
    }

    // Applies calculations, preloads, defaults and values to the controls.
    XFormValueSetter {
        id: valueSetter

        view: xform
        formData: formData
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

        refreshInfo();
        initializeLanguages();
        if (debug) {
            console.log("defaultLanguage", defaultLanguage);
        }

        title = titleText(json.head.title);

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

        var rootName = firstElementName(instance);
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
        addPaddingControl(xformView.controlsColumn);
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
            setDefaultRows();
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

    function titleText(element) {
        if (typeof element === "string") {
            return element;
        }
        return element && typeof element["#text"] === "string" ? element["#text"] : "";
    }

    // The first child element's name of an element, or undefined.
    function firstElementName(element) {
        var nodes = element !== null && typeof element === "object" ? element["#nodes"] : undefined;
        if (!nodes) {
            return undefined;
        }
        for (var i = 0; i < nodes.length; i++) {
            if (String(nodes[i]).charAt(0) !== "#") {
                return nodes[i];
            }
        }
        return undefined;
    }

    // --- Survey information -------------------------------------------------

    function refreshInfo() {
        var info = sourceInfo.folder.readJsonFile(sourceInfo.baseName + ".info");
        refreshDisplayInfo(info.displayInfo);
        refreshImagesInfo(info.imagesInfo);
    }

    function refreshDisplayInfo(displayInfo) {
        if (!displayInfo) {
            displayInfo = {};
        }
        console.log("refreshDisplayInfo", JSON.stringify(displayInfo, undefined, 2));
        if (isText(displayInfo.snippetExpression)) {
            formData.snippetExpression = displayInfo.snippetExpression;
        }
        refreshStyleInfo(displayInfo.style);
        refreshMapInfo(displayInfo.map);
    }

    function refreshStyleInfo(styleInfo) {
        SurveySettings.styleChanges(styleInfo).forEach(function (change) {
            style[change[0]] = change[1];
        });
    }

    function refreshMapInfo(mapInfo) {
        var changes = SurveySettings.mapChanges(mapInfo, mapSettings);
        for (var member in changes) {
            mapSettings[member] = changes[member];
        }

        var sources = Array.isArray(mapSettings.mapSources) ? mapSettings.mapSources : [];
        Array.prototype.push.apply(sources, SurveySettings.webMapSources(mapInfo));

        function addFolder(message, folderUrl) {
            var folderSource = { "url": folderUrl.toString(), "recursive": true };
            console.log(message, JSON.stringify(folderSource));
            sources.push(folderSource);
        }

        if (mediaFolder.exists) {
            addFolder("Adding media folder:", mediaFolder.url);
        }
        var mapsFolder = sourceInfo.folder.folder("Maps");
        if (mapsFolder.exists) {
            addFolder("Adding private maps folder:", mapsFolder.url);
        }
        if (mapSettings.includeLibrary) {
            SurveySettings.libraryFolders(mapSettings.libraryPath).forEach(function (libraryPath) {
                addFolder("Adding maps library folder:", Velkit.fileFolder(libraryPath).url);
            });
        }
        mapSettings.mapSources = sources;
    }

    function refreshImagesInfo(imagesInfo) {
        console.log("refreshImagesInfo", JSON.stringify(imagesInfo === undefined ? {} : imagesInfo, undefined, 2));
        var resolution = SurveySettings.captureResolution(imagesInfo);
        if (resolution !== undefined) {
            captureResolution = resolution;
        }
    }

    function isText(value) {
        return SurveySettings.isText(value);
    }

    // --- Value tests, calculations and initial values ----------------------------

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

    // Gives a new record the repeat rows that the form's instance holds beside
    // the repeats' templates; every repeat then shows its first row.
    function setDefaultRows() {
        var rows = schema.defaultRows(schema.schema, instance[instanceName], false);
        var names = Object.keys(rows);
        if (names.length === 0) {
            return;
        }
        console.log("Default rows:", JSON.stringify(rows));
        var record = Record.rootRow(formData.instance, schema.schema.name);
        names.forEach(function (name) {
            record[name] = rows[name];
        });
        formData.tableRowIndexChanged("", -1);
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
        initializing = true;
        formData.instance = JSON.parse(JSON.stringify(values || {}));
        setValues(undefined, formData.instance[schema.schema.name]);
        formData.tableRowIndexChanged("", -1);
        initializing = false;
    }

    // Whether a value may go into an attachment field: a bare file name that
    // exists in the attachments folder. Values handed in from outside (no
    // mode, not loading a saved record) never set attachments.
    function acceptsAttachment(value, mode) {
        return ValueRules.acceptsAttachment(value, mode, initializing, function (name) {
            return attachmentsFolder.fileExists(name);
        });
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

    // --- Focus and navigation ----------------------------------------------------

    function ensureItemVisible(item) {
        controlTree.layOut(xformView.controlsColumn);
        currentItem.scrollView.ensureVisible(item);
    }

    function setControlFocus(nodeset) {
        var controlNode = controlNodes ? controlNodes[nodeset] : undefined;
        if (!controlNode) {
            console.error("setControlFocus: No control node for:", nodeset);
            return;
        }
        setControlNodeFocus(controlNode);
    }

    function setControlNodeFocus(controlNode) {
        // A control not made yet is made first, so that its box has its
        // full height when it is scrolled to.
        var control = controlNode.control;
        if (controlNode.group) {
            ensureItemVisible(controlNode.group);
        }
        if (control && typeof control.forceActiveFocus === "function") {
            control.forceActiveFocus();
        }
    }

    // Makes the controls of the questions within a screen's height above or
    // below the visible part of the form, keeping what it shows in place;
    // returns how many it made.
    function makeVisibleControls() {
        if (!schema.schema) {
            return 0;
        }
        var flickable = xformView.scrollView.flickableItem;
        var margin = Math.max(flickable.height, height);
        var result = controlTree.makeVisibleControls(xformView.controlsColumn, flickable.contentY - margin,
                                                     flickable.contentY + flickable.height + margin,
                                                     flickable.contentY);
        // Setting the position would stop a flick: while the form moves it
        // is left as it is.
        if (result.shift !== 0 && !flickable.moving) {
            flickable.contentY += result.shift;
        }
        return result.made;
    }

    // Keeps the control that took the keyboard focus in view, with as much
    // of its question around it as fits. Tab and Shift+Tab reach only
    // controls already made, so the questions around the focused one get
    // theirs at once and the next press goes on.
    function followFocus(item) {
        var shown = item;
        for (var inside = item; inside !== xformView.controlsColumn; inside = inside.parent) {
            if (!inside) {
                return;
            }
            if (inside.height <= xformView.scrollView.flickableItem.height) {
                shown = inside;
            }
        }
        // Only the columns holding it: laying out every column of a long
        // form on each key press would cost more than the rest together.
        controlTree.layOutAround(shown, xformView.controlsColumn);
        xformView.scrollView.revealItem(shown);
        if (makeVisibleControls() > 0) {
            controlTree.layOutAround(shown, xformView.controlsColumn);
            xformView.scrollView.revealItem(shown);
        }
    }

    function nextControl(control, forward) {
        var item = control.nextItemInFocusChain(forward);
        if (!item) {
            return false;
        }
        ensureItemVisible(item);
        if (typeof item.forceActiveFocus === "function") {
            item.forceActiveFocus();
        }
        return true;
    }

    // --- Languages and form text -------------------------------------------------

    // The form's languages and its default language: the set marked default
    // (the last one marked), else the one of the system's locale, else one of
    // the system's language, else the first.
    function initializeLanguages() {
        var itext = json && json.head && json.head.model ? json.head.model.itext : undefined;
        if (!itext) {
            return;
        }
        var found = Languages.languagesOf(itext);
        var system = Qt.locale();
        defaultLanguage = Languages.defaultLanguage(found.languages, found.marked, {
            "name": system.name,
            "languageCode": Velkit.localeInfo(system.name).languageCode
        }, function (language) {
            return Qt.locale(language).name;
        }, function (localeName) {
            return Velkit.localeInfo(localeName).languageCode;
        });
        languages = found.languages;
        console.log("defaultLanguage:", defaultLanguage, "languages:", JSON.stringify(languages, undefined, 2));
    }

    // The text of a label or hint in the current language (or the language
    // given): a text as it is, an itext reference's translation (its media
    // form when form is given), else the inline text, else defaultText.
    function textValue(object, defaultText, form, language) {
        return Languages.textValue(object, defaultText, form, function (id) {
            return findTranslation(id, language);
        });
    }

    // A label text that may itself be an itext reference.
    function textLookup(object) {
        if (typeof object === "string") {
            return object.substring(0, 9) === "jr:itext(" ? textValue({ "@ref": object }) : object;
        }
        return textValue(object);
    }

    // The language menu: every language with its display name and locale,
    // for forms of two languages or more.
    function enumerateLanguages(callback) {
        if (!Array.isArray(languages) || languages.length < 2) {
            return;
        }
        languages.forEach(function (entry) {
            var info = languageInfo(entry);
            callback(entry, info.name, entry === kLanguageDefault ? undefined : info.locale);
        });
    }

    // The display name, locale and writing direction of a language: a name
    // that is no locale name is shown as it is, in the system locale, written
    // in the direction of its own script.
    function languageInfo(entry) {
        var system = Qt.locale();
        if (entry === kLanguageDefault) {
            return { "name": kLanguageDefaultText, "locale": system, "direction": system.textDirection };
        }
        var entryLocale = Qt.locale(entry);
        if (entryLocale.name === "C") {
            return { "name": entry, "locale": system, "direction": undefined };
        }
        var nativeName = entryLocale.nativeLanguageName;
        return {
            "name": isText(nativeName) ? nativeName : entry,
            "locale": entryLocale,
            "direction": entryLocale.textDirection
        };
    }

    onLanguageChanged: {
        var info = languageInfo(language);
        locale = info.locale;
        xformView.languageText.text = info.name;
        languageDirection = info.direction === undefined ? xformView.languageText.textDirection : info.direction;
        console.log("languageChanged:", language, "languageName:", languageName,
                    "locale:", locale ? locale.name : "Undefined",
                    "languageDirection:", languageDirection, languageDirection === Qt.RightToLeft ? "RTL" : "LTR");
    }

    // The file of a media reference in the media folder (only its file name
    // counts); "-" for a language without media of that kind.
    function mediaUrl(text) {
        var fileName = Languages.mediaFileName(text);
        if (fileName === "-") {
            return "-";
        }
        if (!fileName || !mediaFolder.path || !mediaFolder.fileExists(fileName)) {
            return "";
        }
        return String(mediaFolder.fileUrl(fileName));
    }

    // The media of a label or hint in the current language, or in the
    // default language where the current one says it has none ("-"); ""
    // when that says so too ("-" is no file to open).
    function mediaValue(object, type) {
        var url = mediaUrl(textValue(object, "", type));
        if (url === "-") {
            url = mediaUrl(textValue(object, "", type, defaultLanguage));
        }
        return url === "-" ? "" : url;
    }

    // Links in form texts open only for the web and e-mail, and only after
    // the user confirms (linkPanel).
    function openLink(link) {
        if (!Languages.isOpenableLink(link)) {
            console.warn("openLink: refused", link);
            return false;
        }
        linkPanel.ask(String(link).trim());
        return true;
    }

    function textId(ref) {
        return Languages.textId(ref);
    }

    function findTranslationSet(language) {
        var itext = json && json.head && json.head.model ? json.head.model.itext : undefined;
        return Languages.translationSet(itext, language ? language : xform.language);
    }

    function findTranslation(id, language) {
        var set = findTranslationSet(language);
        if (!set) {
            return null;
        }
        var text = translationIndex(set)[id];
        if (!text) {
            console.log("No translation for", id);
            return null;
        }
        return text;
    }

    // The first text of each id in a translation set, made once per set.
    function translationIndex(set) {
        for (var i = 0; i < _textIndexes.length; i++) {
            if (_textIndexes[i].set === set) {
                return _textIndexes[i].texts;
            }
        }
        var texts = Languages.translationIndex(set);
        _textIndexes.push({ "set": set, "texts": texts });
        return texts;
    }

    // --- Control tree ------------------------------------------------------------

    // Builds the controls of the children of parentNode in parentItem (see
    // XFormControlTree.qml, which makes every control of the form).
    function createControls(parentItem, parentNode, skipNodes) {
        controlTree.createControls(parentItem, parentNode, skipNodes);
    }

    function createControl(parentItem, type, formElement, binding) {
        controlTree.createControl(parentItem, type, formElement, binding);
    }

    function createGroup(parentItem, formElement, binding) {
        controlTree.createGroup(parentItem, formElement, binding);
    }

    function createRepeat(parentItem, formElement, binding) {
        controlTree.createRepeat(parentItem, formElement, binding);
    }

    function createHint(parentItem, formElement, binding) {
        return controlTree.createHint(parentItem, formElement, binding);
    }

    function createControlGroup(parentItem, formElement, binding) {
        return controlTree.createControlGroup(parentItem, formElement, binding);
    }

    // Registers a question's control by its binding's nodeset and returns
    // its control node. A control that is not made yet comes with make(),
    // which the node calls the first time its control is read; the node's
    // made tells whether that has happened.
    function addControlNode(binding, group, control, formElement, make) {
        if (!binding || (!control && !make)) {
            return undefined;
        }
        var controlNode = {};
        var made = !make;
        if (made) {
            controlNode.control = control;
            console.log("addControlNode", binding["@nodeset"], control);
        } else {
            console.log("addControlNode", binding["@nodeset"], "(made when needed)");
            Object.defineProperty(controlNode, "control", {
                enumerable: true,
                get: function () {
                    if (!made) {
                        made = true;
                        control = make() || null;
                        console.log("addControlNode", binding["@nodeset"], control);
                    }
                    return control;
                },
                set: function (value) {
                    made = true;
                    control = value;
                }
            });
        }
        controlNode.formElement = formElement;
        controlNode.group = group;
        Object.defineProperty(controlNode, "made", {
            get: function () { return made; }
        });
        if (!controlNodes) {
            controlNodes = {};
        }
        controlNodes[binding["@nodeset"]] = controlNode;
        return controlNode;
    }

    function addPaddingControl(parentItem) {
        controlTree.addPaddingControl(parentItem);
    }

    // The bind of a nodeset, or of a bare field name (the last step of a
    // bind's nodeset); null when there is none.
    function findBinding(ref) {
        if (typeof ref !== "string") {
            return null;
        }
        if (!_bindIndex) {
            _bindIndex = makeBindIndex(asArray(json.head.model.bind) || []);
        }
        var bind = _bindIndex.byNodeset[ref];
        if (!bind) {
            bind = _bindIndex.byName[ref];
        }
        return bind ? bind : null;
    }

    // The first bind of each nodeset, and of each last step of a nodeset.
    function makeBindIndex(binds) {
        var index = { "byNodeset": Object.create(null), "byName": Object.create(null) };
        for (var i = 0; i < binds.length; i++) {
            var nodeset = binds[i]["@nodeset"];
            if (typeof nodeset === "string" && !(nodeset in index.byNodeset)) {
                index.byNodeset[nodeset] = binds[i];
            }
            var text = String(nodeset);
            var name = text.substring(text.lastIndexOf("/") + 1);
            if (!(name in index.byName)) {
                index.byName[name] = binds[i];
            }
        }
        return index;
    }

    // The top-level body element bound to ref, marked with its element name
    // as "#tagName"; null when there is none.
    function findObject(ref) {
        var body = json.body;
        for (var name in body) {
            var member = body[name];
            if (member === null || typeof member !== "object") {
                continue;
            }
            if (member["@ref"] === ref) {
                member["#tagName"] = name;
                return member;
            }
            if (Array.isArray(member)) {
                for (var i = 0; i < member.length; i++) {
                    if (member[i] && member[i]["@ref"] === ref) {
                        member[i]["#tagName"] = name;
                        return member[i];
                    }
                }
            }
        }
        return null;
    }

    // The Form JSON holds one child as an object and several as a list.
    function asArray(object) {
        if (!object || object.length) {
            return object;
        }
        return [object];
    }

    // --- Question controls ----------------------------------------------------------

    function createInput(parentItem, formElement, binding) {
        controlTree.createInput(parentItem, formElement, binding);
    }

    function createSelect1(parentItem, formElement, binding) {
        controlTree.createSelect1(parentItem, formElement, binding);
    }

    function createSelect(parentItem, formElement, binding) {
        controlTree.createSelect(parentItem, formElement, binding);
    }

    function createUpload(parentItem, formElement, binding) {
        controlTree.createUpload(parentItem, formElement, binding);
    }

}
