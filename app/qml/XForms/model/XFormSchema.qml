import QtQuick 2.15

import "XForm.js" as XFormJS

// The tables, fields and coded-value domains of an open form: one table for
// the form and one related table per repeat, built from the form's primary
// instance, its binds and its body controls.
Item {
    id: xformSchema

    property var xform: parent
    property var schema
    property var tables: []
    property var fieldNodes: ({})
    property var tableNodes: ({})
    property bool debug: false
    property bool canPrint: false
    // "table/name,Name" for each pair of field names that differ only in
    // letter case, found by the latest update.
    property var caseConflicts: []
    // Per table, the distinct field names of each lower-case name, so that
    // finding a case conflict costs one lookup, not a scan of every field.
    property var _namesByLowerCase: new Map()

    readonly property int kDefaultLength: 255
    readonly property int kSrid: 4326

    //--------------------------------------------------------------------------

    function update() {
        console.log("Update table definition");
        console.log("repeatNodesets", JSON.stringify(xform.repeatNodesets, undefined, 2));

        // A new update describes the form afresh; nothing of an earlier one stays.
        tables = [];
        fieldNodes = {};
        caseConflicts = [];
        _namesByLowerCase = new Map();
        tableNodes = {};
        canPrint = false;

        var instances = xform.instances;
        var root = instances && instances.length > 0 ? XFormJS.childElements(instances[0])[0] : undefined;
        if (!root) {
            console.error("Update table definition: the form has no primary instance");
            schema = undefined;
            return;
        }

        var table = buildSchema(null, root);
        geometryCheck(table);
        schema = table;
    }

    //--------------------------------------------------------------------------

    function buildSchema(parentNodeset, instance, table, level) {
        if (debug) {
            console.log("buildSchema: instance:", JSON.stringify(instance, undefined, 2));
        }

        var tag = XFormJS.nodeName(instance["#tag"]);
        var nodeset = (parentNodeset ? parentNodeset : "") + "/" + tag;
        if (!level) {
            level = 0;
        }
        if (!table) {
            table = createTable(instance, nodeset, level, []);
        }

        var children = XFormJS.childElements(instance);
        for (var i = 0; i < children.length; i++) {
            var child = children[i];
            var name = XFormJS.nodeName(child["#tag"]);
            var childNodeset = nodeset + "/" + name;
            var repeatNodesets = xform.repeatNodesets;

            if (repeatNodesets && repeatNodesets.indexOf(childNodeset) >= 0) {
                // A repeat may stand several times: its template and default
                // rows (see defaultRows). One table is built, from the
                // template. A repeat whose elements hold no child elements
                // (empty, or a single value such as a point) is a table of
                // that one value.
                if (table.relatedTables.some(function (other) { return other.name === name; })) {
                    continue;
                }
                var template = repeatTemplate(repeatCopies(instance, name));
                var related = createTable(template, childNodeset, level + 1,
                                          table.parentNames.concat([table.name]));
                if (XFormJS.hasChildElements(template)) {
                    buildSchema(nodeset, template, related, level + 1);
                } else {
                    addLeafField(related, template, name, childNodeset);
                }
                table.relatedTables.push(related);
                continue;
            } else if (Number(XFormJS.nodeIndex(child["#tag"])) > 0) {
                // Only a repeat's rows stand more than once.
                console.warn("Skipping repeated element", childNodeset);
                continue;
            }

            if (XFormJS.hasChildElements(child)) {
                buildSchema(nodeset, child, table, level);
                continue;
            }

            var binding = xform.findBinding(childNodeset);
            if (!binding) {
                console.log("Unbound nodeset", childNodeset, "element:", JSON.stringify(child, undefined, 2));
                continue;
            }

            addField(table, instance, name, childNodeset, binding);
        }

        return table;
    }

    // The field of a repeat over a single value: named after the repeat, its
    // default the template's text. A repeat without a question has none.
    function addLeafField(table, template, name, nodeset) {
        var binding = xform.findBinding(nodeset);
        if (!binding) {
            console.log("Repeat without a bound value", nodeset);
            return;
        }
        var values = {};
        values[name] = elementText(template);
        addField(table, values, name, nodeset, binding);
    }

    // A table record, entered in tables and tableNodes before its own
    // children are walked, so that tables stay in pre-order.
    function createTable(element, nodeset, level, parentNames) {
        var name = XFormJS.nodeName(element["#tag"]);
        var id = element["@id"];
        var isRoot = tables.length === 0;
        var table = {
            name: name,
            id: id,
            tableName: isFilled(id) ? id : name,
            nodeset: nodeset,
            isRoot: isRoot,
            fields: [],
            fieldsRef: {},
            domains: [],
            relatedTables: [],
            parentNames: parentNames,
            hasAttachments: false,
            hasZ: false,
            hasM: false
        };
        table.tableId = (isRoot ? "%" : "$") + table.tableName;

        tables.push({ displayName: displayName(table.tableName, level), schema: table });
        tableNodes[name] = table;
        return table;
    }

    function displayName(tableName, level) {
        var text = "";
        for (var i = 0; i < level; i++) {
            text += "  ";
        }
        if (level > 0) {
            text += "+";
        }
        for (var j = 0; j < level; j++) {
            text += "-";
        }
        return text + " " + tableName;
    }

    function addField(table, instance, name, nodeset, binding) {
        var type = binding["@type"];
        var required = binding["@required"] === "true()";
        var readonly = binding["@readonly"] === "true()";
        var calculate = binding["@calculate"];
        var preload = binding["@jr:preload"];
        var preloadParams = binding["@jr:preloadParams"];
        var defaultValue = instance[name] ? instance[name] : "";

        if (skipReason(name, nodeset, type, readonly, [calculate, preload, preloadParams, defaultValue])) {
            return;
        }

        var vexaFieldType = XFormJS.vexaFieldType(type);
        var vexaGeometryType = XFormJS.vexaGeometryType(type);
        var length = kDefaultLength;
        var attachment = type === "binary";
        if (attachment) {
            table.hasAttachments = true;
            vexaFieldType = "<attachment>";
        }

        var controlNode = xform.controlNodes ? xform.controlNodes[nodeset] : undefined;
        var formElement = controlNode ? controlNode.formElement : undefined;

        var domain;
        if (type === "select1" && formElement && !formElement.itemset) {
            var domainInfo = {};
            domain = createDomain(name, controlNode, domainInfo);
            if (domain) {
                table.domains.push(domain);
                // A select without choices keeps the default length.
                if (domainInfo.maxCodeLength > 0) {
                    length = domainInfo.maxCodeLength;
                }
            }
        }

        var fieldType = binding["@vexa:fieldType"];
        if (isFilled(fieldType) && String(fieldType).substring(0, 13) === "vexaFieldType") {
            vexaFieldType = fieldType;
        }

        var fieldLength = binding["@vexa:fieldLength"];
        if (isFilled(fieldLength) && isFinite(Number(fieldLength))) {
            length = Number(fieldLength);
        }

        var label, hint, appearance, itemset, print, printStyle;
        if (formElement) {
            label = String(xform.textValue(formElement.label)).trim();
            hint = xform.textValue(formElement.hint);
            appearance = formElement["@appearance"];
            itemset = formElement.itemset;
            print = formElement["@vexa:print"] === "yes";
            printStyle = print ? formElement["@vexa:printStyle"] : undefined;
        }

        var alias = binding["@vexa:fieldAlias"];
        if (!isFilled(alias) && isFilled(label)) {
            alias = label.replace(/(<([^>]+)>)/ig, "");
        }
        if (!isFilled(alias)) {
            alias = name;
        }

        var field = {
            name: name,
            nodeset: nodeset,
            tableName: table.name,
            type: type,
            vexaFieldType: vexaFieldType,
            vexaGeometryType: vexaGeometryType,
            length: length,
            vexaFieldAlias: alias,
            binding: binding,
            required: required,
            requiredMsg: binding["@jr:requiredMsg"],
            readonly: readonly,
            calculate: calculate,
            constraint: binding["@constraint"],
            constraintMsg: binding["@jr:constraintMsg"],
            relevant: binding["@relevant"],
            preload: preload,
            preloadParams: preloadParams,
            defaultValue: defaultValue,
            label: label,
            hint: hint,
            appearance: appearance,
            itemset: itemset,
            print: print,
            printStyle: printStyle,
            domain: domain,
            attachment: attachment,
            autoField: false
        };

        if (vexaGeometryType && !table.geometryFieldName) {
            table.geometryField = field;
            table.geometryFieldName = name;
            table.geometryFieldType = vexaGeometryType;
            table.geometryFieldSrid = kSrid;
            if (XFormJS.geometryDimension(vexaFieldType) === XFormJS.geometryDimension(vexaGeometryType)) {
                table.hasZ = XFormJS.geometryTypeHasZ(vexaFieldType);
                table.hasM = XFormJS.geometryTypeHasM(vexaFieldType);
            }
        }

        if (type === "dateTime") {
            if (preloadParams === "start" && !table.startTimeField) {
                table.startTimeField = name;
            } else if (preloadParams === "end" && !table.endTimeField) {
                table.endTimeField = name;
            }
        }

        // The feature service's field names ignore letter case: two names
        // that differ only in case would become one attribute.
        var sameName = otherCaseName(table, name);
        if (sameName !== undefined) {
            console.error("Field names differ only in letter case:", table.name, sameName, name);
            caseConflicts.push(table.name + "/" + sameName + "," + name);
        }

        table.fields.push(field);
        table.fieldsRef[name] = field;
        if (binding["@nodeset"]) {
            fieldNodes[binding["@nodeset"]] = field;
        }
        if (print === true) {
            canPrint = true;
        }
    }

    // The first earlier field name of the table that differs from name only in
    // letter case; undefined when there is none. Records name for later calls.
    function otherCaseName(table, name) {
        var names = _namesByLowerCase.get(table);
        if (!names) {
            names = Object.create(null);
            _namesByLowerCase.set(table, names);
        }
        var lowerCase = name.toLowerCase();
        var spellings = names[lowerCase];
        if (!spellings) {
            names[lowerCase] = [name];
            return undefined;
        }
        var other = spellings.find(function (spelling) { return spelling !== name; });
        if (spellings.indexOf(name) < 0) {
            spellings.push(name);
        }
        return other;
    }

    // Whether an answer is left out of the table, with the log line that says why.
    function skipReason(name, nodeset, type, readonly, sources) {
        var reason;
        if (readonly && name.indexOf("generated_note_") === 0) {
            reason = "Skipping generated field";
        } else if (type === "string" && readonly && !sources.some(isFilled)) {
            reason = "Skipping note field";
        } else if (endsWithSegments(nodeset, "meta/instanceID")) {
            reason = "Skipping meta/instanceID";
        } else if (endsWithSegments(nodeset, "meta/instanceName")) {
            reason = "Skipping meta/instanceName";
        }
        if (reason) {
            console.log(reason, nodeset);
        }
        return reason;
    }

    // Whether the path's last steps are exactly the given ones: "/data/meta/x"
    // ends with "meta/x", "/data/xmeta/x" does not.
    function endsWithSegments(nodeset, steps) {
        return nodeset === steps || XFormJS.endsWith(nodeset, "/" + steps);
    }

    function isFilled(value) {
        return value !== undefined && value !== null && String(value).length > 0;
    }

    //--------------------------------------------------------------------------

    // The elements of a repeat inside one element of the table that encloses
    // it, in document order. The Form JSON gives an empty element as null and
    // one holding only text as that text; both become element objects here.
    function repeatCopies(element, name) {
        var member = element !== null && typeof element === "object" ? element[name] : undefined;
        if (member === undefined) {
            return [];
        }
        var copies = Array.isArray(member) ? member : [member];
        return copies.map(function (copy) {
            if (copy !== null && typeof copy === "object") {
                return copy;
            }
            var made = { "#tag": name };
            if (copy !== null && copy !== undefined) {
                made["#text"] = copy;
            }
            return made;
        });
    }

    function isTemplate(copy) {
        return copy["@jr:template"] !== undefined;
    }

    // The copy marked jr:template, else the first.
    function repeatTemplate(copies) {
        var marked = copies.filter(isTemplate);
        return marked.length > 0 ? marked[0] : copies[0];
    }

    // The element at a path of element names below an element; the first
    // copy where a name stands several times.
    function descendant(element, steps) {
        for (var i = 0; i < steps.length && element !== null && typeof element === "object"; i++) {
            element = element[steps[i]];
            if (Array.isArray(element)) {
                element = element[0];
            }
        }
        return i === steps.length ? element : undefined;
    }

    // The names of the elements from the element of nodeset to that of
    // innerNodeset, which lies inside it.
    function relativeSteps(nodeset, innerNodeset) {
        return innerNodeset.substring(nodeset.length + 1).split("/");
    }

    function elementText(element) {
        if (element !== null && typeof element === "object") {
            element = element["#text"];
        }
        return element === null || element === undefined ? "" : String(element);
    }

    // The rows that a new record's repeats start with, as the instance gives
    // them inside element, an element of table: by repeat name, the copies
    // of each repeat that are not its jr:template. At the form's root a
    // repeat that stands only once, unmarked, is a template as it always
    // was (the repeat adds its first row itself); inside a default row
    // (inRow) every unmarked copy is a row.
    function defaultRows(table, element, inRow) {
        var rows = {};
        table.relatedTables.forEach(function (related) {
            var steps = relativeSteps(table.nodeset, related.nodeset);
            var copies = repeatCopies(descendant(element, steps.slice(0, -1)), related.name);
            var rowCopies = copies.filter(function (copy) { return !isTemplate(copy); });
            if (!inRow && copies.length < 2) {
                rowCopies = [];
            }
            if (rowCopies.length > 0) {
                rows[related.name] = rowCopies.map(function (copy) {
                    return defaultRow(related, copy);
                });
            }
        });
        return rows;
    }

    // One row of a repeat from a copy of its element: the values of its
    // fields (numbers for int and decimal questions, point objects for
    // geopoints, as their questions store them) and the rows of its own
    // repeats. The field of a repeat over a single value is the element's
    // own text.
    function defaultRow(table, element) {
        var row = defaultRows(table, element, true);
        table.fields.forEach(function (field) {
            if (field.autoField) {
                return;
            }
            var steps = field.nodeset === table.nodeset ? [] : relativeSteps(table.nodeset, field.nodeset);
            var text = elementText(descendant(element, steps));
            if (text.length === 0) {
                return;
            }
            if (field.type === "int" || field.type === "decimal") {
                row[field.name] = XFormJS.toBindingType(text, field.binding);
            } else if (field.type === "geopoint") {
                row[field.name] = pointValue(text);
            } else {
                row[field.name] = text;
            }
        });
        return row;
    }

    // A geopoint text ("latitude longitude [altitude [accuracy]]") as the
    // point object a location question stores; undefined when unreadable.
    function pointValue(text) {
        var coordinate = XFormJS.parseCoordinate(text);
        if (!coordinate.isValid) {
            return undefined;
        }
        return {
            "spatialReference": { "wkid": kSrid },
            "type": "point",
            "x": coordinate.longitude,
            "y": coordinate.latitude,
            "z": coordinate.altitude
        };
    }

    //--------------------------------------------------------------------------

    // Gives a table without a location question the point field that the
    // device's position fills.
    function geometryCheck(table) {
        if (table.geometryFieldName) {
            return;
        }
        var field = {
            name: "geometry",
            type: "geopoint",
            vexaFieldType: "vexaFieldTypeGeometry",
            vexaGeometryType: "vexaGeometryPoint",
            length: kDefaultLength,
            preload: "property",
            preloadParams: "position",
            autoField: true,
            readonly: false,
            required: false,
            tableName: table.name,
            binding: "",
            calculate: "",
            constraint: "",
            defaultValue: "",
            nodeset: "",
            relevant: ""
        };
        table.fields.push(field);
        table.geometryField = field;
        table.geometryFieldName = "geometry";
        table.geometryFieldType = "vexaGeometryPoint";
        table.geometryFieldSrid = kSrid;
        table.hasZ = false;
        table.hasM = false;
    }

    //--------------------------------------------------------------------------

    // The coded-value domain of a select-one question's inline choices.
    // domainInfo receives maxCodeLength, the length of the longest code.
    function createDomain(fieldName, controlNode, domainInfo) {
        var domain = {
            type: "codedValue",
            name: "cvd_" + fieldName,
            codedValues: []
        };

        var items = xform.asArray(controlNode && controlNode.formElement ? controlNode.formElement.item : undefined);
        var maxCodeLength = 0;
        if (items) {
            for (var i = 0; i < items.length; i++) {
                var item = items[i];
                var code = item ? item.value : undefined;
                var name = String(xform.textValue(item ? item.label : undefined)).trim();
                if (code === undefined || code === null) {
                    console.warn("skipping codedValue without code:", name);
                    continue;
                }
                if (domain.codedValues.some(function (codedValue) { return codedValue.code === code; })) {
                    console.warn("skipping duplicate codedValue:", code, "=", name);
                    continue;
                }
                maxCodeLength = Math.max(maxCodeLength, String(code).length);
                domain.codedValues.push({ code: code, name: name });
            }
        }

        domainInfo.maxCodeLength = maxCodeLength;
        return domain;
    }

    function isNumber(n) {
        return typeof n === "number";
    }

    function isInteger(n) {
        return isNumber(n) && n % 1 === 0;
    }

    function isFloat(n) {
        return isNumber(n) && n % 1 !== 0;
    }
}
