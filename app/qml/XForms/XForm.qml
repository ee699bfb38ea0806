import QtQuick 2.15
import QtQuick.Controls 1.4

import Terrix.Velkit 1.0

import "XForm.js" as XFormJS

// The form view of one open survey. It reads the survey's XForm once
// (refresh(), run when the view is complete), converts it to the Form JSON,
// applies the survey's own settings, builds one control per question inside
// groups and repeats, builds the schema and the record, binds the
// calculations and fills in preloads, defaults and the position; then status
// becomes statusReady. A form that cannot be loaded ends at statusError with
// errorMessage saying why.
//
// Its first page is the scrolling column of controls; question controls push
// their full-screen pages on popoverStackView. Everything created inside the
// view reaches it by the id xform.
StackView {
    id: xform

    property url source
    property alias sourceInfo: sourceInfo
    property var json
    property bool reviewMode: false
    property alias formData: formData
    property alias schema: schema
    property alias itemsets: itemsets
    property QtObject positionSourceManager // the shared position source (XFormPositionSourceManager)
    property alias spacing: controlsColumn.spacing

    property string defaultLanguage: ""
    property string language: defaultLanguage
    property var languages: []
    property int languageDirection: languageText.textDirection
    property alias languageName: languageText.text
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
    property alias linkPanel: linkPanel

    readonly property string kAttachmentsPath: "~/Terrix/My Survey Attachments"

    // The group controls made so far, to find the group whose content column
    // holds a repeat.
    property var _groupBoxes: []
    // Inputs without a binding, reported once per load: a large form would
    // otherwise write a line per element.
    property int _unboundCount: 0
    property string _firstUnboundRef
    // Lookup tables of the form's binds and translations, made on first use
    // from the current json, so that a form of thousands of questions is
    // not searched from the start for every one of them.
    property var _bindIndex
    property var _textIndexes: []

    signal validationError(var error)
    signal closeAction()

    initialItem: Rectangle {
        id: xformView

        property alias scrollView: scrollView

        function closeAction() {
            xform.closeAction();
        }

        color: xform.style.backgroundColor

        Image {
            anchors.fill: parent
            visible: xform.style.backgroundImage > ""
            source: xform.style.backgroundImage > "" ? sourceInfo.folder.fileUrl(xform.style.backgroundImage) : ""
            fillMode: xform.style.backgroundImageFillMode
        }

        ScrollView {
            id: scrollView

            // Scrolls an item of the column into view, its top at the top of
            // the visible band, unless it lies wholly inside the band.
            function ensureVisible(item) {
                var y = item.mapToItem(contentItem, 0, 0).y;
                var top = flickableItem.contentY;
                if (y < top || y + item.height >= top + flickableItem.height) {
                    flickableItem.contentY = y;
                }
            }

            anchors.fill: parent
            horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

            Column {
                id: controlsColumn

                // The root of the relevance chain that groups follow.
                readonly property bool relevant: true

                width: xformView.width - 18 * Velkit.displayScaleFactor
                spacing: 5 * Velkit.displayScaleFactor

                // Learns the writing direction of the current language's name.
                TextInput {
                    id: languageText

                    readonly property bool rightToLeft: isRightToLeft(0, length)
                    readonly property int textDirection: rightToLeft ? Qt.RightToLeft : Qt.LeftToRight

                    visible: false
                    readOnly: true
                    text: language
                }
            }
        }

        XFormLinkPanel {
            id: linkPanel

            anchors.fill: parent
        }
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
    }

    Component {
        id: calculateComponent

        XFormCalculate {}
    }

    // --- Controls --------------------------------------------------------------

    Component {
        id: paddingControl

        XFormPaddingControl {}
    }

    Component {
        id: groupBox

        XFormGroupControl {}
    }

    Component {
        id: groupLabelControl

        XFormGroupLabel {}
    }

    Component {
        id: labelControl

        XFormLabelControl {}
    }

    Component {
        id: hintControl

        XFormHintControl {}
    }

    Component {
        id: inputControl

        XFormInputControl {
            id: inputItem

            onFocusChanged: {
                if (focus) {
                    xform.focusItem = inputItem;
                }
            }
        }
    }

    Component {
        id: multiLineControl

        XFormMultiLineControl {
            id: multiLineItem

            onFocusChanged: {
                if (focus) {
                    xform.focusItem = multiLineItem;
                }
            }
        }
    }

    Component {
        id: dateControl

        XFormDateControl {}
    }

    Component {
        id: monthYearControl

        XFormMonthYearControl {}
    }

    Component {
        id: dateTimeControl

        XFormDateTimeControl {}
    }

    Component {
        id: timeControl

        XFormTimeControl {}
    }

    Component {
        id: geopointControl

        XFormGeopointControl {
            autoActivatePositionSource: !xform.reviewMode
        }
    }

    Component {
        id: geopolyControl

        XFormGeopolyControl {}
    }

    Component {
        id: valuesPreview

        XFormMediaPreview {}
    }

    Component {
        id: selectControl

        XFormSelectControl {}
    }

    Component {
        id: select1Control

        XFormSelect1Control {}
    }

    Component {
        id: select1ControlAuto

        XFormSelect1ControlAuto {}
    }

    Component {
        id: uploadControl

        XFormUploadControl {}
    }

    Component {
        id: signatureControl

        XFormSignatureControl {}
    }

    Component {
        id: imageControl

        XFormImageControl {}
    }

    Component {
        id: repeatControl

        XFormRepeatControl {}
    }

    Component {
        id: noteControl

        XFormNoteControl {}
    }

    Component {
        id: sliderControl

        XFormSliderControl {}
    }

    Component {
        id: controlItemset

        XFormItemset {}
    }

    // An element that has no control shows its name.
    Component {
        id: control

        Text {
            width: parent.width
        }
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
        var path = Velkit.resolvedPath(source);
        var text = path ? sourceInfo.folder.readTextFile(path) : "";
        if (!text) {
            throw new Error(qsTr("The form file %1 cannot be read.").arg(path));
        }

        json = Velkit.xmlToJson(text);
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

        _unboundCount = 0;
        _firstUnboundRef = "";
        createControls(controlsColumn, json.body);
        addPaddingControl(controlsColumn);
        if (_unboundCount > 0) {
            console.warn("No binding for:", _unboundCount, "form element(s), the first with ref:",
                         JSON.stringify(_firstUnboundRef));
        }

        console.log("Media folder:", mediaFolder.exists, mediaFolder.path);

        schema.update();
        if (!schema.schema) {
            throw new Error(qsTr("The form's tables cannot be built."));
        }

        bindCalculates();

        formData.expressionsList.enabled = true;

        if (!reviewMode) {
            preloadValues();
            setDefaultValues();
            updateCurrentPosition();
        }

        formData.expressionsList.updateExpressions();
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
        if (!styleInfo) {
            return;
        }
        var members = [
            ["textColor", "textColor"],
            ["backgroundColor", "backgroundColor"],
            ["backgroundImage", "backgroundImage"],
            ["toolbarBackgroundColor", "titleBackgroundColor"],
            ["toolbarTextColor", "titleTextColor"],
            ["inputTextColor", "inputTextColor"],
            ["inputBackgroundColor", "inputBackgroundColor"]
        ];
        members.forEach(function (member) {
            var value = styleInfo[member[0]];
            if (!isText(value)) {
                return;
            }
            if (member[0] === "backgroundImage" && !isBareFileName(value)) {
                console.warn("Background image is not a file of the survey's folder:", value);
                return;
            }
            style[member[1]] = value;
        });
    }

    // A file name without a folder, drive, scheme or step up: it can only
    // name a file inside the survey's folder.
    function isBareFileName(name) {
        return !/[\/\\:]/.test(name) && name !== "." && name !== ".." && name.charAt(0) !== "~";
    }

    function refreshMapInfo(mapInfo) {
        if (!mapInfo) {
            mapInfo = {};
        }
        if (isText(mapInfo.coordinateFormat)) {
            mapSettings.coordinateFormat = mapInfo.coordinateFormat;
        }
        if (mapInfo.defaultType && isText(mapInfo.defaultType.name)) {
            mapSettings.name = mapInfo.defaultType.name;
        }
        var home = mapInfo.home;
        if (home) {
            if (isNumber(home.latitude)) {
                mapSettings.latitude = Number(home.latitude);
            }
            if (isNumber(home.longitude)) {
                mapSettings.longitude = Number(home.longitude);
            }
            if (isNumber(home.zoomLevel)) {
                var zoomLevel = Number(home.zoomLevel);
                mapSettings.zoomLevel = zoomLevel > 0 ? zoomLevel : mapSettings.defaultZoomLevel;
            }
        }
        var preview = mapInfo.preview;
        if (preview) {
            if (isNumber(preview.zoomLevel)) {
                var previewZoomLevel = Number(preview.zoomLevel);
                mapSettings.previewZoomLevel = previewZoomLevel > 0 ? previewZoomLevel
                                                                    : mapSettings.defaultPreviewZoomLevel;
            }
            if (isText(preview.coordinateFormat)) {
                mapSettings.previewCoordinateFormat = preview.coordinateFormat;
            }
        }

        if (!Array.isArray(mapSettings.mapSources)) {
            mapSettings.mapSources = [];
        }
        var sources = mapSettings.mapSources;

        var mapTypes = mapInfo.mapTypes;
        if (mapTypes) {
            if (isBool(mapTypes.append)) {
                mapSettings.appendMapTypes = mapTypes.append;
            }
            if (isBool(mapTypes.sort)) {
                mapSettings.sortMapTypes = mapTypes.sort;
            }
            if (isBool(mapTypes.includeLibrary)) {
                mapSettings.includeLibrary = mapTypes.includeLibrary;
            }
            if (Array.isArray(mapTypes.mapSources)) {
                mapTypes.mapSources.forEach(function (mapSource) {
                    if (!mapSource || !/^https?:\/\//i.test(String(mapSource.url))) {
                        // The survey's own sources are web addresses; local
                        // maps come only from the folders added below.
                        console.warn("Map source is not a web address:", JSON.stringify(mapSource, undefined, 2));
                    } else if (Velkit.urlInfo(mapSource.url).fileName === "item.html") {
                        console.log("Map package item source:", JSON.stringify(mapSource, undefined, 2));
                    } else {
                        sources.push(mapSource);
                    }
                });
            }
        }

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
        if (mapSettings.includeLibrary && isText(mapSettings.libraryPath)) {
            mapSettings.libraryPath.split(";").forEach(function (part) {
                var libraryPath = part.trim();
                if (libraryPath) {
                    addFolder("Adding maps library folder:", Velkit.fileFolder(libraryPath).url);
                }
            });
        }
        mapSettings.mapSources = sources;
    }

    function refreshImagesInfo(imagesInfo) {
        if (imagesInfo === null || typeof imagesInfo !== "object") {
            imagesInfo = {};
        }
        console.log("refreshImagesInfo", JSON.stringify(imagesInfo, undefined, 2));
        if (imagesInfo.hasOwnProperty("captureResolution")) {
            captureResolution = Number(imagesInfo.captureResolution);
        }
    }

    function isText(value) {
        return typeof value === "string" && value.length > 0;
    }

    // --- Value tests, calculations and initial values ----------------------------

    // Whether the value converts to a finite number ("", null and true do).
    function isNumber(value) {
        return isFinite(Number(value));
    }

    function isBool(value) {
        return typeof value === "boolean";
    }

    // Binds the calculations of a table and of its repeats: a question on
    // screen gets the live calculation as its calculatedValue; a calculation
    // without a question gets a hidden calculation object.
    function bindCalculates(table) {
        if (!table) {
            table = schema.schema;
        }
        console.log("Binding calculates for:", table.name, table.nodeset);
        table.fields.forEach(function (field) {
            if (!isText(field.calculate)) {
                return;
            }
            var controlNode = controlNodes ? controlNodes[field.nodeset] : undefined;
            if (controlNode) {
                if (controlNode.control) {
                    controlNode.control.calculatedValue = formData.calculateBinding(field.binding);
                } else {
                    console.error("No control associated with calculate node", JSON.stringify(field, undefined, 2));
                }
                return;
            }
            console.log("Adding calculate element:", field.name);
            calculatesModel.append(calculateComponent.createObject(calculatesModel, {
                "formData": formData,
                "field": field
            }));
        });
        table.relatedTables.forEach(bindCalculates);
    }

    // Stores the preload values (dates, timestamps, properties, unique ids)
    // of a table's own fields.
    function preloadValues(table) {
        if (!table) {
            table = schema.schema;
        }
        table.fields.forEach(function (field) {
            var value;
            switch (field.preload) {
            case "date":
                if (field.preloadParams === "today") {
                    value = Date.now();
                }
                break;
            case "timestamp":
                if (field.preloadParams === "start" || field.preloadParams === "end") {
                    value = Date.now();
                }
                break;
            case "property":
                value = XFormJS.systemProperty(app, field.preloadParams);
                break;
            case "uid":
                value = Velkit.createUuidString(2);
                break;
            }
            if (!XFormJS.isEmpty(value)) {
                formData.setValue(field.binding, value);
            }
        });
    }

    // Sets the defaults of a table's fields through their controls.
    function setDefaultValues(table) {
        if (!table) {
            table = schema.schema;
        }
        table.fields.forEach(function (field) {
            if (XFormJS.isEmpty(field.defaultValue)) {
                return;
            }
            var controlNode = controlNodes ? controlNodes[field.nodeset] : undefined;
            if (!controlNode) {
                console.log("No control node for ", JSON.stringify(field, undefined, 2));
                return;
            }
            if (!controlNode.control) {
                console.error("No control associated with node", JSON.stringify(field, undefined, 2));
                return;
            }
            if (typeof controlNode.control.setValue !== "function") {
                console.error("setValue missing for controlNode", JSON.stringify(field, undefined, 2));
                return;
            }
            controlNode.control.setValue(field.defaultValue);
        });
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
        if (!initializing && mode !== 2) {
            return false;
        }
        if (typeof value !== "string" || value.length === 0) {
            return XFormJS.isEmpty(value);
        }
        return !/[\/\\:]/.test(value) && value !== "." && value !== ".."
                && attachmentsFolder.fileExists(value);
    }

    function questionControl(field) {
        var controlNode = controlNodes ? controlNodes[field.nodeset] : undefined;
        if (!controlNode) {
            return undefined;
        }
        if (!controlNode.control) {
            console.error("No control associated with node", JSON.stringify(field, undefined, 2));
            return undefined;
        }
        if (typeof controlNode.control.setValue !== "function") {
            console.error("setValue missing for controlNode", JSON.stringify(field, undefined, 2));
            return undefined;
        }
        return controlNode.control;
    }

    // Sets values of a table's fields through their controls. Mode 1 fills
    // only empty fields; mode 2 applies empty values too, clearing their
    // questions; otherwise every non-empty value is applied.
    function setValues(table, values, mode) {
        if (!table) {
            table = schema.schema;
        }
        console.log("setValues:", table.name, "values:", JSON.stringify(values), "mode:", mode);
        table.fields.forEach(function (field) {
            var value = formData.valueByField(field, values);
            if (mode !== 2 && XFormJS.isEmpty(value)) {
                return;
            }
            if (mode === 1 && !XFormJS.isEmpty(formData.valueByField(field))) {
                return;
            }
            if (field.attachment && !acceptsAttachment(value, mode)) {
                console.warn("setValues: attachment value refused for", field.name);
                if (initializing) {
                    // Not kept in the loaded record either.
                    formData.setFieldValue(field, undefined);
                }
                return;
            }
            var control = questionControl(field);
            if (control) {
                control.setValue(value);
            }
        });
    }

    function pasteValues(values) {
        setValues(undefined, values, 1);
    }

    function resetValues(table) {
        if (!table) {
            table = schema.schema;
        }
        console.log("resetValues:", table.name);
        table.fields.forEach(function (field) {
            var control = questionControl(field);
            if (control) {
                control.setValue(undefined);
            }
        });
    }

    // Stores the end timestamps and the values that controls keep outside
    // the record (signatures), in the table and, for end timestamps, in
    // every row of its repeats; a control's value is stored for the row it
    // shows.
    function finalize(table) {
        var isRoot = !table;
        if (isRoot) {
            table = schema.schema;
            console.log("Finalizing values");
        }
        var now = Date.now();
        table.fields.forEach(function (field) {
            var value;
            if (field.preload === "timestamp" && field.preloadParams === "end") {
                value = now;
            }
            var controlNode = controlNodes ? controlNodes[field.nodeset] : undefined;
            if (controlNode && controlNode.control && typeof controlNode.control.storeValue === "function") {
                value = controlNode.control.storeValue();
            }
            if (value) {
                formData.setValue(field.binding, value);
            }
        });
        table.relatedTables.forEach(function (related) {
            finalizeRows(related, now);
        });
    }

    // End timestamps of every row of a repeat (and of its repeats); the
    // signature of the row on screen.
    function finalizeRows(table, now) {
        var parentRow = formData.getTableRow(table.parentNames[table.parentNames.length - 1], undefined, true);
        var currentIndex = formData.tableRowIndex(table.name);
        formData.visitRows(table, parentRow, function (row, rowIndex) {
            table.fields.forEach(function (field) {
                var value;
                if (field.preload === "timestamp" && field.preloadParams === "end") {
                    value = now;
                }
                var controlNode = controlNodes ? controlNodes[field.nodeset] : undefined;
                if (rowIndex === currentIndex && controlNode && controlNode.control
                        && typeof controlNode.control.storeValue === "function") {
                    value = controlNode.control.storeValue();
                }
                if (value) {
                    formData.setValue(field.binding, value, rowIndex);
                }
            });
            table.relatedTables.forEach(function (related) {
                finalizeRows(related, now);
            });
            return false;
        });
    }

    // --- Focus and navigation ----------------------------------------------------

    function ensureItemVisible(item) {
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
        if (controlNode.group) {
            ensureItemVisible(controlNode.group);
        }
        if (controlNode.control && typeof controlNode.control.forceActiveFocus === "function") {
            controlNode.control.forceActiveFocus();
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
        var list = [];
        var chosen = "";
        (asArray(itext.translation) || []).forEach(function (set) {
            list.push(set["@lang"]);
            if (typeof set["@default"] === "string") {
                chosen = set["@lang"];
            }
        });

        if (list.length > 0 && !isText(chosen)) {
            var system = Qt.locale();
            var systemCode = Velkit.localeInfo(system.name).languageCode;
            chosen = list.find(function (language) {
                return isText(language) && Qt.locale(language).name === system.name;
            });
            if (XFormJS.isEmpty(chosen)) {
                chosen = list.find(function (language) {
                    if (!isText(language)) {
                        return false;
                    }
                    var name = Qt.locale(language).name;
                    return name !== "C" && Velkit.localeInfo(name).languageCode === systemCode;
                });
            }
            if (XFormJS.isEmpty(chosen)) {
                chosen = list[0];
            }
        }

        defaultLanguage = chosen ? chosen : "";
        languages = list;
        console.log("defaultLanguage:", defaultLanguage, "languages:", JSON.stringify(list, undefined, 2));
    }

    // The text of a label or hint in the current language (or the language
    // given): a text as it is, an itext reference's translation (its media
    // form when form is given), else the inline text, else defaultText.
    function textValue(object, defaultText, form, language) {
        var fallback = defaultText ? defaultText : "";
        if (!object) {
            return fallback;
        }
        if (typeof object === "string") {
            return object;
        }
        if (object["@ref"]) {
            var translation = findTranslation(textId(object["@ref"]), language);
            if (translation) {
                var value = translation.value;
                if (typeof value === "string") {
                    return value;
                }
                var entries = asArray(value) || [];
                if (entries.length === 0) {
                    console.log("Translation value", JSON.stringify(value));
                    return value;
                }
                var mediaForms = ["image", "audio", "video"];
                for (var i = 0; i < entries.length; i++) {
                    var entry = entries[i];
                    var entryForm = entry !== null && typeof entry === "object" ? entry["@form"] : undefined;
                    if (form ? entryForm === form : mediaForms.indexOf(entryForm) < 0) {
                        return typeof entry === "string" ? entry : entry["#text"];
                    }
                }
                for (var j = 0; j < entries.length; j++) {
                    if (typeof entries[j] === "string") {
                        return entries[j];
                    }
                }
            } else {
                console.log("No text for ", object["@ref"]);
            }
        }
        return object["#text"] ? object["#text"] : fallback;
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
        languageText.text = info.name;
        languageDirection = info.direction === undefined ? languageText.textDirection : info.direction;
        console.log("languageChanged:", language, "languageName:", languageName,
                    "locale:", locale ? locale.name : "Undefined",
                    "languageDirection:", languageDirection, languageDirection === Qt.RightToLeft ? "RTL" : "LTR");
    }

    // The file of a media reference in the media folder (only its file name
    // counts); "-" for a language without media of that kind.
    function mediaUrl(text) {
        if (!isText(text)) {
            return "";
        }
        var path = text.replace("jr://", "");
        var fileName = path.substring(path.lastIndexOf("/") + 1);
        if (fileName === "-") {
            return "-";
        }
        if (!fileName || !mediaFolder.path || !mediaFolder.fileExists(fileName)) {
            return "";
        }
        return String(mediaFolder.fileUrl(fileName));
    }

    // The media of a label or hint in the current language, or in the
    // default language where the current one says it has none ("-").
    function mediaValue(object, type) {
        var url = mediaUrl(textValue(object, "", type));
        if (url === "-") {
            return mediaUrl(textValue(object, "", type, defaultLanguage));
        }
        return url;
    }

    // Links in form texts open only for the web and e-mail, and only after
    // the user confirms (linkPanel).
    function openLink(link) {
        var scheme = String(link).replace(/^\s+/, "").split(":")[0].toLowerCase();
        if (["http", "https", "mailto"].indexOf(scheme) < 0) {
            console.warn("openLink: refused", link);
            return false;
        }
        linkPanel.ask(String(link).trim());
        return true;
    }

    function textId(ref) {
        var match = /jr:itext\('(.*)'\)/.exec(ref);
        return match ? match[1] : ref;
    }

    function findTranslationSet(language) {
        var itext = json && json.head && json.head.model ? json.head.model.itext : undefined;
        if (!itext) {
            return undefined;
        }
        var wanted = language ? language : xform.language;
        var sets = asArray(itext.translation) || [];
        for (var i = 0; i < sets.length; i++) {
            if (!isText(wanted) || sets[i]["@lang"] === wanted) {
                return sets[i];
            }
        }
        console.log("No translation set found", wanted);
        return null;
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

    // The first text of each id in a translation set.
    function translationIndex(set) {
        for (var i = 0; i < _textIndexes.length; i++) {
            if (_textIndexes[i].set === set) {
                return _textIndexes[i].texts;
            }
        }
        var texts = Object.create(null);
        (asArray(set.text) || []).forEach(function (text) {
            var id = text ? text["@id"] : undefined;
            if (typeof id === "string" && !(id in texts)) {
                texts[id] = text;
            }
        });
        _textIndexes.push({ "set": set, "texts": texts });
        return texts;
    }

    // --- Control tree ------------------------------------------------------------

    // Creates the controls of the children of parentNode in parentItem, in
    // document order, leaving out comments and the element names in skipNodes.
    function createControls(parentItem, parentNode, skipNodes) {
        if (!parentNode) {
            return;
        }
        var nodes = parentNode["#nodes"] || [];
        for (var i = 0; i < nodes.length; i++) {
            var entry = nodes[i];
            if (entry.charAt(0) === "#") {
                console.log("Skip", entry);
                continue;
            }
            var name = XFormJS.nodeName(entry);
            if (skipNodes && skipNodes.indexOf(name) >= 0) {
                continue;
            }
            var index = XFormJS.nodeIndex(entry);
            var element = index >= 0 ? parentNode[name][index] : parentNode[name];
            if (element === null || typeof element !== "object") {
                // An empty element, or one holding only text.
                element = typeof element === "string" ? { "#text": element } : {};
            }
            createControl(parentItem, name, element, findBinding(element["@ref"]));
        }
    }

    function createControl(parentItem, type, formElement, binding) {
        switch (type) {
        case "group":
            createGroup(parentItem, formElement, binding);
            break;
        case "repeat":
            createRepeat(parentItem, formElement, binding);
            break;
        case "input":
            createInput(parentItem, formElement, binding);
            break;
        case "select1":
            createSelect1(parentItem, formElement, binding);
            break;
        case "select":
            createSelect(parentItem, formElement, binding);
            break;
        case "upload":
            createUpload(parentItem, formElement, binding);
            break;
        default:
            console.log("Unhandled control type:", type);
            control.createObject(parentItem, { "text": type });
            break;
        }
    }

    // A group's label and hint are its header and hint control; its other
    // children are walked into its content column.
    function createGroup(parentItem, formElement, binding) {
        var group = groupBox.createObject(parentItem, {
            "binding": binding,
            "flat": false,
            "formData": formData
        });
        _groupBoxes.push(group);
        if (formElement.label) {
            group.labelControl = groupLabelControl.createObject(group.contentItems, { "label": formElement.label });
        }
        if (formElement.hint) {
            group.hintControl = createHint(group.contentItems, formElement, binding);
        }
        createControls(group.contentItems, formElement, ["label", "hint"]);
    }

    function createRepeat(parentItem, formElement, binding) {
        var nodeset = formElement["@nodeset"];
        if (!Array.isArray(repeatNodesets)) {
            repeatNodesets = [];
        }
        repeatNodesets.push(nodeset);

        var enclosingGroup = groupOfColumn(parentItem);
        var repeat = repeatControl.createObject(parentItem, {
            "appearance": formElement["@appearance"],
            "binding": binding,
            "formData": formData,
            "formElement": formElement,
            "labelControl": enclosingGroup ? enclosingGroup.labelControl : undefined,
            "nodeset": nodeset
        });
        if (formElement.label) {
            groupLabelControl.createObject(repeat.contentItems, { "label": formElement.label });
        }
        if (formElement.hint) {
            createHint(repeat.contentItems, formElement, binding);
        }
        createControls(repeat.contentItems, formElement, ["label", "hint"]);
    }

    function groupOfColumn(column) {
        for (var i = _groupBoxes.length - 1; i >= 0; i--) {
            if (_groupBoxes[i].contentItems === column) {
                return _groupBoxes[i];
            }
        }
        return undefined;
    }

    function createHint(parentItem, formElement, binding) {
        return hintControl.createObject(parentItem, { "hint": formElement.hint });
    }

    // The box of one question, holding its label and hint; the question's
    // control goes below them.
    function createControlGroup(parentItem, formElement, binding) {
        var group = groupBox.createObject(parentItem, {
            "binding": binding,
            "flat": false,
            "formData": formData
        });
        if (formElement.label) {
            group.labelControl = labelControl.createObject(group.contentItems, {
                "label": formElement.label,
                "required": !!binding && binding["@required"] === "true()"
            });
        }
        if (formElement.hint) {
            group.hintControl = createHint(group.contentItems, formElement, binding);
        }
        return group;
    }

    function addControlNode(binding, group, control, formElement) {
        if (!binding || !control) {
            return;
        }
        var controlNode = {
            "control": control,
            "formElement": formElement,
            "group": group
        };
        console.log("addControlNode", binding["@nodeset"], control);
        if (!controlNodes) {
            controlNodes = {};
        }
        controlNodes[binding["@nodeset"]] = controlNode;
    }

    function addPaddingControl(parentItem) {
        paddingControl.createObject(parentItem);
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
        if (formElement["@query"] > "") {
            createSelect1(parentItem, formElement, binding);
            return;
        }
        var group = createControlGroup(parentItem, formElement, binding);
        if (!binding) {
            if (_unboundCount++ === 0) {
                _firstUnboundRef = String(formElement["@ref"] || "");
            }
            return;
        }
        var type = binding["@type"];
        var appearance = formElement["@appearance"];
        var properties = { "binding": binding, "formData": formData, "formElement": formElement };
        var component = inputControl;
        switch (type) {
        case "date":
            component = appearance === "month-year" || appearance === "year" ? monthYearControl : dateControl;
            break;
        case "dateTime":
            component = dateTimeControl;
            break;
        case "time":
            component = timeControl;
            break;
        case "geopoint":
            component = geopointControl;
            break;
        case "geotrace":
            component = geopolyControl;
            break;
        case "geoshape":
            component = geopolyControl;
            properties.polygon = true;
            break;
        case "string":
            if (appearance === "multiline") {
                component = multiLineControl;
                properties = { "binding": binding, "formData": formData };
            } else if (binding["@readonly"] === "true()") {
                group.flat = true;
                component = noteControl;
                properties = { "binding": binding, "formData": formData };
            }
            break;
        case "int":
            if (appearance === "distress") {
                component = sliderControl;
            }
            break;
        }
        addControlNode(binding, group, component.createObject(group.contentItems, properties), formElement);
    }

    function createSelect1(parentItem, formElement, binding) {
        var group = createControlGroup(parentItem, formElement, binding);
        var items = asArray(formElement.item);
        var appearance = formElement["@appearance"];

        var itemset = null;
        if (formElement.itemset) {
            itemset = controlItemset.createObject(group, { "formData": formData, "itemset": formElement.itemset });
        } else if (formElement["@query"] > "") {
            itemset = controlItemset.createObject(group, {
                "formData": formData,
                "itemset": {
                    "@nodeset": formElement["@query"],
                    "external": true,
                    "label": { "@ref": "jr:itext(label)" },
                    "value": { "@ref": "name" }
                }
            });
        }

        var properties = {
            "appearance": appearance,
            "binding": binding,
            "formData": formData,
            "items": items,
            "itemset": itemset
        };
        var component = appearance === "autocomplete" ? select1ControlAuto : select1Control;
        addControlNode(binding, group, component.createObject(group.contentItems, properties), formElement);
    }

    function createSelect(parentItem, formElement, binding) {
        var group = createControlGroup(parentItem, formElement, binding);
        var appearance = formElement["@appearance"];
        var properties = {
            "appearance": appearance,
            "binding": binding,
            "formData": formData,
            "items": asArray(formElement.item)
        };
        // Choices listed by an itemset reach the control too.
        if (formElement.itemset) {
            properties.itemset = controlItemset.createObject(group, {
                "formData": formData,
                "itemset": formElement.itemset
            });
        }
        if (appearance === "minimal" || !(appearance > "")) {
            properties.columns = 1;
        }
        addControlNode(binding, group, selectControl.createObject(group.contentItems, properties), formElement);
    }

    function createUpload(parentItem, formElement, binding) {
        var group = createControlGroup(parentItem, formElement, binding);
        var appearance = formElement["@appearance"];
        var component = appearance === "signature" ? signatureControl
                      : appearance === "draw" ? imageControl
                      : uploadControl;
        var uploadItem = component.createObject(group.contentItems, {
            "binding": binding,
            "formData": formData,
            "formElement": formElement,
            "mediatype": formElement["@mediatype"]
        });
        addControlNode(binding, group, uploadItem, formElement);
    }
}
