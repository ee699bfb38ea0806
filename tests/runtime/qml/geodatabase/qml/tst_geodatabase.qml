import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The query, geodatabase and attachment types as scripts declare and use
// them through the plugin: ids as decimal text, orders in their script forms,
// a query's JSON map read back whole, a geodatabase whose file is missing, and attachments that never
// write outside a local folder.
TestCase {
    id: testCase
    name: "QmlGeodatabase"

    Component { id: queryComponent; Query {} }
    Component { id: geodatabaseComponent; Geodatabase {} }
    Component { id: attachmentComponent; GeodatabaseAttachment {} }
    Component { id: tableComponent; GeodatabaseFeatureTable {} }
    Component { id: serviceTableComponent; GeodatabaseFeatureServiceTable {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function test_queryFromScripts() {
        var query = createTemporaryObject(queryComponent, testCase)
        var where = spyOn(query, "whereChanged")
        query.where = "STATUS = 1"
        query.where = "STATUS = 1"
        compare(where.count, 1)
        query.objectIds = ["5", "x"]
        compare(query.objectIds, ["5", "0"])
        query.orderByFields = [{ fieldName: "NAME", order: Enums.OrderByFieldsDescending }]
        compare(query.orderByFields[0].fieldName, "NAME")
        compare(query.orderByFields[0].order, 1)
        // Orders as scripts write them read back in the canonical form; an
        // element that cannot be read is an error naming it, not no order.
        var errors = spyOn(query, "error")
        query.orderByFields = [{ fieldName: " AREA ", order: "desc" }, { fieldName: "NAME" }, "STATUS Asc"]
        compare(query.orderByFields, [{ fieldName: "AREA", order: 1 }, { fieldName: "NAME", order: 0 },
            { fieldName: "STATUS", order: 0 }])
        compare(query.json.orderByFields, "AREA DESC,NAME ASC,STATUS ASC")
        compare(errors.count, 0)
        query.orderByFields = [{ fieldName: "AREA", order: "upward" }]
        compare(errors.count, 1)
        compare(errors.signalArguments[0][0].description,
            "Invalid orderByFields entry: '{\"fieldName\":\"AREA\",\"order\":\"upward\"}'")
        compare(query.orderByFields.length, 0)
        var copy = createTemporaryObject(queryComponent, testCase)
        var copyErrors = spyOn(copy, "error")
        copy.json = query.json
        compare(copyErrors.count, 1, "the unread order goes along")
        compare(copyErrors.signalArguments[0][0].description, errors.signalArguments[0][0].description)
        query.orderByFields = [{ fieldName: "NAME", order: Enums.OrderByFieldsDescending }]
        query.spatialRelationship = Enums.SpatialRelationshipWithin
        compare(query.spatialRelationshipString, "vexaSpatialRelWithin")
        copy.json = query.json
        compare(copy.where, "STATUS = 1")
        compare(copy.spatialRelationship, Enums.SpatialRelationshipWithin)
        compare(Object.keys(query.json).length, 23)
    }

    function test_missingGeodatabase() {
        var geodatabase = createTemporaryObject(geodatabaseComponent, testCase)
        var path = spyOn(geodatabase, "pathChanged")
        geodatabase.path = "/nonexistent/folder/city.geodatabase"
        compare(geodatabase.valid, false)
        compare(geodatabase.path, "/nonexistent/folder/city.geodatabase")
        compare(geodatabase.geodatabaseFeatureTables.length, 0)
        compare(geodatabase.geodatabaseFeatureTable("Parcels"), null)
        compare(path.count, 1)
        verify(geodatabase.syncGeodatabaseParameters !== geodatabase.syncGeodatabaseParameters)
    }

    function test_declaredTableIsUnbound() {
        var table = createTemporaryObject(tableComponent, testCase)
        compare(table.geodatabaseFeatureTableValid, false)
        compare(table.featureTableStatus, Enums.FeatureTableStatusUninitialized)
        compare(table.retrieveAttachmentResult, null)
        compare(table.deleteFeature("x"), false)
    }

    function test_attachmentsStayInLocalFolders() {
        var attachment = createTemporaryObject(attachmentComponent, testCase)
        attachment.name = "kept"
        compare(attachment.loadFromFile("file:///nonexistent/none.txt", "text/plain"), false)
        compare(attachment.name, "kept")
        compare(attachment.saveToFile("https://127.0.0.1/folder", true), "")
        var names = spyOn(attachment, "nameChanged")
        attachment.name = "kept"
        compare(names.count, 0)
    }

    function test_editAnswers() {
        var capabilities = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; EditCapabilities {}", testCase)
        verify(capabilities.isCreate && capabilities.isDelete && capabilities.isUpdate)
        var error = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0; FeatureEditError {}", testCase)
        compare(error.code, -1)
        error.json = { code: 1000, description: "refused" }
        compare(error.code, 1000)
        capabilities.destroy()
        error.destroy()
    }

    // Without a service the table still answers a script at once: an apply
    // with no URL ends Errored with no edit errors before the call returns.
    function test_serviceTableWithoutAService() {
        var table = createTemporaryObject(serviceTableComponent, testCase)
        compare(table.valid, false)
        compare(table.queryServiceFeaturesResult, null)
        compare(table.applyFeatureEditsStatus, Enums.ApplyEditsStatusReady)
        var order = []
        table.urlChanged.connect(function() { order.push("url") })
        table.validChanged.connect(function() { order.push("valid") })
        table.url = "http://127.0.0.1:9/server/rest/services/Sites/FeatureServer/0"
        compare(order, ["url", "valid"])
        compare(table.valid, true)
        table.url = ""
        compare(table.valid, false)
        var applied = spyOn(table, "applyFeatureEditsStatusChanged")
        table.applyFeatureEdits()
        compare(applied.count, 1)
        compare(table.applyFeatureEditsStatus, Enums.ApplyEditsStatusErrored)
        compare(table.applyFeatureEditsErrors.length, 0)
        table.bufferFactor = 0.5
        compare(table.bufferFactor, 1)
        table.definitionExpression = "POP > 5"
        compare(table.definitionExpression, "POP > 5")
    }
}
