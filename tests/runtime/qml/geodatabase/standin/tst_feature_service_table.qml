import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The feature-service table as a script uses it against the stand-in's
// "Sites" service, whose rows live in the stand-in's SQLite file: settings
// fixed by initialisation, local edits sent with applyFeatureEdits (the
// service's rows then equal the table's, an uploaded add answers its
// service id), a refused add read back as an edit error, and a feature's
// attachments listed, added, fetched and removed through its model.
TestCase {
    id: testCase
    name: "QmlGeodatabaseFeatureServiceTableStandIn"

    readonly property string service: standIn.url + "/server/rest/services/Sites/FeatureServer"

    Component { id: tableComponent; GeodatabaseFeatureServiceTable {} }
    Component { id: attachmentComponent; GeodatabaseAttachment {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function init() {
        standIn.control("POST", "/_server/featureservice", { reset: true })
        standIn.clearRequests()
    }

    function initialised(layer) {
        var table = createTemporaryObject(tableComponent, testCase, { url: service + "/" + layer })
        table.initialize()
        tryVerify(function() { return table.featureTableStatus !== Enums.FeatureTableStatusUninitialized }, 20000)
        compare(table.featureTableStatus, Enums.FeatureTableStatusInitialized, table.initializationError)
        return table
    }

    function applied(table) {
        var statuses = spyOn(table, "applyFeatureEditsStatusChanged")
        table.applyFeatureEdits()
        tryVerify(function() { return statuses.count > 0 }, 20000)
        return table.applyFeatureEditsStatus
    }

    function site(name, x) {
        return { attributes: { NAME: name, POP: 7 }, geometry: { x: x, y: 10, spatialReference: { wkid: 4326 } } }
    }

    function rows(table) {
        table.queryIds({ where: "1=1" })
        tryVerify(function() { return table.queryIdsStatus !== Enums.QueryIdsStatusInProgress }, 20000)
        return table.features(table.queryIdsResults).map(function(f) {
            return f.attributeValue("OBJECTID") + "|" + f.attributeValue("NAME") }).sort()
    }

    function serviceRows() {
        return standIn.sqlite("Sites/0", "SELECT OBJECTID, NAME FROM layer_view").map(function(r) {
            return r.OBJECTID + "|" + r.NAME }).sort()
    }

    function test_settingsAreFixedByInitialisation() {
        var table = initialised(0)
        var urls = spyOn(table, "urlChanged")
        table.url = standIn.url + "/elsewhere"
        table.useAdvancedSymbology = true
        compare(urls.count, 0)
        compare(table.url.toString(), service + "/0")
        compare(table.useAdvancedSymbology, false)
        compare(table.queryServiceFeaturesResult, null)
    }

    function test_editsReachTheServiceAndRefusalsComeBack() {
        var table = initialised(0)
        var kept = table.addFeature(site("kept", 1))
        var renamed = table.addFeature(site("renamed", 2))
        var deleted = table.addFeature(site("deleted", 3))
        verify(Number(kept) < 0)
        compare(table.lookupObjectId(kept), "-1")
        compare(applied(table), Enums.ApplyEditsStatusCompleted)
        compare(table.applyFeatureEditsErrors.length, 0)
        var service = table.lookupObjectId(kept)
        verify(Number(service) > 0, service)
        compare(rows(table), serviceRows())

        // An update, a delete and two adds, one of which the service refuses.
        var renamedId = table.lookupObjectId(renamed)
        var feature = table.feature(renamedId)
        feature.setAttributeValue("NAME", "renamed here")
        verify(table.updateFeature(renamedId, feature))
        var deletedId = table.lookupObjectId(deleted)
        verify(table.deleteFeature(deletedId))
        table.addFeature(site("added", 4))
        var refused = table.addFeature(site("REFUSE", 5))
        standIn.clearRequests()
        compare(applied(table), Enums.ApplyEditsStatusErrored)
        var body = standIn.requests("/Sites/FeatureServer/0/applyEdits")[0].body
        var form = {}
        body.split("&").forEach(function(pair) {
            var parts = pair.split("=")
            form[parts[0]] = decodeURIComponent(parts[1].replace(/\+/g, " "))
        })
        compare(JSON.parse(form.adds).length, 2)
        compare(JSON.parse(form.updates)[0].attributes.NAME, "renamed here")
        compare(form.deletes, deletedId)
        compare(table.applyFeatureEditsErrors.length, 1)
        var error = table.applyFeatureEditsErrors[0]
        compare(error.objectId, refused)
        compare(error.editOperationString, "Add")
        compare(error.error.code, 1000)
        verify(table.applyFeatureEditsErrors[0] !== error)
        // The refused add stays local and pending; the rest is on the service.
        var local = rows(table).filter(function(r) { return r.indexOf("REFUSE") < 0 })
        compare(local, serviceRows())
        compare(serviceRows().filter(function(r) { return /renamed here|added|kept/.test(r) }).length, 3)
    }

    // A feature a script made and added answers the id the service gave it
    // once uploaded, the wrapper it holds as well as the feature read again;
    // its local id names nothing any more.
    function test_anUploadedAddAnswersItsServiceId() {
        var table = initialised(0)
        var held = table.createNewFeature({ NAME: "held", POP: 7 },
                                          { x: 1, y: 10, spatialReference: { wkid: 4326 } })
        var local = table.addFeature(held)
        verify(Number(local) < 0, local)
        compare(held.uniqueId, local)
        compare(applied(table), Enums.ApplyEditsStatusCompleted)
        var service = table.lookupObjectId(local)
        verify(Number(service) > 0, service)
        compare(held.uniqueId, service)
        var again = table.feature(service)
        verify(again)
        compare(again.uniqueId, service)
        compare(String(again.attributeValue("OBJECTID")), service)
        compare(again.attributeValue("NAME"), "held")
        compare(table.feature(local), null)
        compare(rows(table), serviceRows())
        // An edit of the held feature goes to the service's row.
        held.setAttributeValue("NAME", "held and renamed")
        verify(table.updateFeature(held.uniqueId, held))
        compare(applied(table), Enums.ApplyEditsStatusCompleted)
        compare(serviceRows().indexOf(service + "|held and renamed") >= 0, true, serviceRows().join(", "))
    }

    // The attachment model of a held feature follows it to its service id.
    function test_theAttachmentModelOfAnUploadedAddSendsUnderTheServiceId() {
        var table = initialised(8)
        var held = table.createNewFeature({ NAME: "held", POP: 7 },
                                          { x: 1, y: 10, spatialReference: { wkid: 4326 } })
        var local = table.addFeature(held)
        var model = held.attachmentModel
        compare(applied(table), Enums.ApplyEditsStatusCompleted)
        var service = table.lookupObjectId(local)
        verify(Number(service) > 0, service)
        var attachmentEdits = spyOn(table, "applyAttachmentEditsStatusChanged")
        var path = standIn.scratch + "/photos/held.jpg"
        verify(standIn.writeFile(path, "held photo"))
        var photo = createTemporaryObject(attachmentComponent, testCase)
        verify(photo.loadFromFile("file://" + path, "image/jpeg"))
        model.append(photo)
        tryVerify(function() { return attachmentEdits.count > 0 }, 20000)
        compare(table.applyAttachmentEditsStatus, Enums.ApplyEditsStatusCompleted)
        compare(model.count, 1)
        compare(standIn.requests("/8/" + service + "/addAttachment").length, 1)
    }

    function test_theAttachmentModelOfAServiceFeature() {
        var table = initialised(8)
        table.addFeature(site("photographed", 1))
        compare(applied(table), Enums.ApplyEditsStatusCompleted)
        var feature = table.feature("1")
        verify(feature)
        var model = feature.attachmentModel
        verify(model)
        compare(model, feature.attachmentModel)
        var counts = spyOn(model, "countChanged")
        var attachmentEdits = spyOn(table, "applyAttachmentEditsStatusChanged")

        var path = standIn.scratch + "/photos/north.jpg"
        verify(standIn.writeFile(path, "north photo"))
        var photo = createTemporaryObject(attachmentComponent, testCase)
        verify(photo.loadFromFile("file://" + path, "image/jpeg"))
        model.append(photo)
        tryVerify(function() { return attachmentEdits.count > 0 }, 20000)
        compare(table.applyAttachmentEditsStatus, Enums.ApplyEditsStatusCompleted)
        compare(model.count, 1)
        verify(counts.count >= 1)
        var sent = standIn.requests("/8/1/addAttachment")
        compare(sent.length, 1)
        verify(sent[0].body.indexOf("north photo") >= 0)

        // Read back from the service: its id, and the bytes on a fetch.
        model.refresh()
        tryVerify(function() { return model.count === 1 && Number(model.getInfo(0).attachmentId) > 0 }, 20000)
        compare(model.getInfo(0).name, "north.jpg")
        compare(model.get(0), null)
        compare(model.isDataLocal(0), false)
        model.fetchData(0)
        tryVerify(function() { return model.isDataLocal(0) }, 20000)
        compare(model.get(0).size, 11)
        compare(attachmentEdits.count, 1)

        model.remove(0)
        compare(model.count, 0)
        tryVerify(function() { return attachmentEdits.count === 2 }, 20000)
        compare(table.applyAttachmentEditsStatus, Enums.ApplyEditsStatusCompleted)
        compare(standIn.requests("/8/1/deleteAttachments").length, 1)
    }
}
