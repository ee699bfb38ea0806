import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// The query task against the stand-in's feature service "Query", whose
// 200 parcels and 30 owners live in the stand-in's SQLite file: the task
// life cycle of both operations, and results that SQLite itself (and
// Python's statistics) give for the same file.
TestCase {
    id: testCase
    name: "QmlQueryTask"

    readonly property string service: standIn.url + "/server/rest/services/Query/FeatureServer"
    readonly property string parcels: service + "/0"
    readonly property var notes: ["alpha", "beta", "gamma"]
    // Handed over from a var property, the map reaches the task as a script
    // value.
    property var ownersOfParcel2: ({ relationshipId: 0, objectIds: "2", outFields: "OWNER" })

    Component { id: taskComponent; QueryTask {} }
    Component { id: queryComponent; Query {} }
    Component { id: parametersComponent; QueryRelatedRecordsParameters {} }
    Component { id: credentialsComponent; UserCredentials {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function parcel(i) {
        var x = i % 20, y = Math.floor(i / 20)
        return {
            attributes: {
                NAME: i % 17 === 0 ? null : "Parcel " + ("00" + i).slice(-3),
                POP: i % 23 === 0 ? null : (i * 37) % 500,
                AREA: i * 1.5 + 0.25,
                NOTE: i % 11 === 0 ? null : notes[i % 3]
            },
            geometry: { rings: [[[x, y], [x, y + 1], [x + 1, y + 1], [x + 1, y], [x, y]]], spatialReference: { wkid: 4326 } }
        }
    }

    // Parcels get the object ids 1 to 200, owners 201 to 230 (one sequence).
    function initTestCase() {
        standIn.control("POST", "/_server/featureservice", { reset: true })
        var features = []
        for (var i = 1; i <= 200; ++i)
            features.push(parcel(i))
        standIn.control("POST", "/_server/featureservice", { load: { service: "Query", layer: 0, features: features } })
        var owners = []
        for (var o = 1; o <= 30; ++o)
            owners.push({ attributes: { OWNER: "Owner " + o, SHARE: o / 4 } })
        standIn.control("POST", "/_server/featureservice", { load: { service: "Query", layer: 3, features: owners } })
        standIn.control("POST", "/_server/featureservice",
            { relate: { service: "Query", layer: 0, relationshipId: 0, pairs: [[1, 3, 201], [1, 3, 202], [2, 3, 203], [5, 3, 230]] } })
    }

    function cleanup() {
        standIn.control("POST", "/_server/featureservice", { disarm: true })
        standIn.clearRequests()
    }

    function newTask(url) {
        return createTemporaryObject(taskComponent, testCase, { url: url === undefined ? parcels : url })
    }

    function finished(task) {
        tryVerify(function() { return task.queryTaskStatus !== Enums.QueryTaskStatusInProgress }, 20000)
        return task.queryTaskStatus
    }

    function sameValue(actual, expected) {
        if (expected === null || expected === undefined)
            return actual === null || actual === undefined
        return actual === expected
    }

    function test_newTask() {
        var task = newTask("")
        compare(task.queryTaskStatus, Enums.QueryTaskStatusReady)
        compare(task.relationshipQueryTaskStatus, Enums.RelationshipQueryTaskStatusReady)
        compare(task.queryResult, null)
        compare(task.relationshipQueryResult, null)
        compare(task.queryError.code, -1)
        compare(task.queryError.message, "")
        compare(task.queryError.details, "")
        compare(task.relationshipQueryError.code, -1)
        verify(task.credentials !== null)
    }

    // Each row: the query, then the oracle's WHERE and ORDER BY over the view.
    function test_resultsEqualSqlite_data() {
        return [
            { tag: "LIKE", query: { where: "NAME LIKE 'Parcel 1%'" }, where: "NAME LIKE 'Parcel 1%'" },
            { tag: "IN", query: { where: "NOTE IN ('alpha', 'gamma')" }, where: "NOTE IN ('alpha', 'gamma')" },
            { tag: "BETWEEN", query: { where: "POP BETWEEN 100 AND 250" }, where: "POP BETWEEN 100 AND 250" },
            { tag: "IS NULL", query: { where: "NAME IS NULL OR POP IS NULL" }, where: "NAME IS NULL OR POP IS NULL" },
            { tag: "IS NOT NULL", query: { where: "NOTE IS NOT NULL AND AREA < 60" }, where: "NOTE IS NOT NULL AND AREA < 60" },
            { tag: "objectIds 7", query: { objectIds: "7" }, where: "OBJECTID IN (7)" },
            { tag: "objectIds x", query: { objectIds: "x" }, where: "OBJECTID IN (0)" },
            { tag: "objectIds 007", query: { objectIds: "007" }, where: "OBJECTID IN (7)" },
            { tag: "order ASC DESC", query: { where: "1=1", orderByFields: "NOTE ASC,POP DESC" },
              where: "1=1", order: "NOTE ASC, POP DESC" },
            { tag: "order DESC ASC", query: { where: "AREA > 100", orderByFields: "POP DESC,NAME ASC" },
              where: "AREA > 100", order: "POP DESC, NAME ASC" },
            { tag: "outFields", query: { where: "POP < 50", outFields: "NAME,POP" }, where: "POP < 50", fields: "NAME, POP" },
            { tag: "without geometry", query: { where: "POP > 400", returnGeometry: false }, where: "POP > 400" },
            { tag: "with geometry", query: { where: "POP > 400", returnGeometry: true }, where: "POP > 400" },
        ]
    }

    function test_resultsEqualSqlite(data) {
        var task = newTask()
        task.execute(data.query)
        compare(finished(task), Enums.QueryTaskStatusCompleted, task.queryError.message)
        var fields = data.fields || "OBJECTID, GlobalID, NAME, POP, AREA, NOTE"
        var oracle = standIn.sqlite("Query/0", "SELECT " + fields + " FROM layer_view WHERE " + data.where
            + " ORDER BY " + (data.order ? data.order + ", " : "") + "_oid")
        var result = task.queryResult
        compare(result.count, oracle.length)
        verify(data.tag.indexOf("objectIds") !== 0 || data.tag === "objectIds x" || oracle.length === 1)
        var names = fields.split(", ")
        var mismatches = []
        for (var i = 0; i < oracle.length; ++i) {
            var graphic = result.graphics[i]
            var attributes = graphic.attributes
            for (var n = 0; n < names.length; ++n) {
                if (!sameValue(attributes[names[n]], oracle[i][names[n]]))
                    mismatches.push(i + " " + names[n] + ": " + attributes[names[n]] + " != " + oracle[i][names[n]])
            }
            if (Object.keys(attributes).length !== names.length)
                mismatches.push(i + " keys " + Object.keys(attributes))
            // A map that leaves returnGeometry out keeps a new query's true.
            if ((graphic.geometry !== null) !== (data.query.returnGeometry !== false))
                mismatches.push(i + " geometry " + graphic.geometry)
        }
        compare(mismatches, [])
    }

    // Every statistic over POP per NOTE (nulls among the groups): the exact
    // ones equal SQLite's, the others Python's statistics to 1e-9.
    function test_statisticsEqualSqliteAndPython() {
        var types = ["count", "sum", "min", "max", "avg", "stddev", "var"]
        var statistics = types.map(function(type) {
            return { statisticType: type, onStatisticField: "POP", outStatisticFieldName: type + "_pop" }
        })
        var task = newTask()
        task.execute({ where: "AREA > 20", outStatistics: statistics, groupByFieldsForStatistics: "NOTE" })
        compare(finished(task), Enums.QueryTaskStatusCompleted, task.queryError.message)
        var exact = standIn.sqlite("Query/0", "SELECT NOTE, COUNT(POP) AS c, SUM(POP) AS s, MIN(POP) AS mi, MAX(POP) AS ma"
            + " FROM layer_view WHERE AREA > 20 GROUP BY NOTE ORDER BY NOTE")
        var result = task.queryResult
        compare(result.count, exact.length)
        compare(exact.length, 4)
        for (var g = 0; g < exact.length; ++g) {
            var row = result.graphics[g].attributes
            var note = exact[g].NOTE
            verify(sameValue(row.NOTE, note), "group " + g)
            compare(row.count_pop, exact[g].c)
            compare(row.sum_pop, exact[g].s)
            compare(row.min_pop, exact[g].mi)
            compare(row.max_pop, exact[g].ma)
            var values = standIn.sqlite("Query/0", "SELECT POP FROM layer_view WHERE AREA > 20 AND POP IS NOT NULL AND "
                + (note === null || note === undefined ? "NOTE IS NULL" : "NOTE = '" + note + "'")).map(function(r) { return r.POP })
            var python = standIn.pythonStatistics(values)
            verify(Math.abs(row.avg_pop - python.mean) <= 1e-9 * Math.abs(python.mean), row.avg_pop + " " + python.mean)
            verify(Math.abs(row.stddev_pop - python.stdev) <= 1e-9 * Math.abs(python.stdev), row.stddev_pop + " " + python.stdev)
            verify(Math.abs(row.var_pop - python.variance) <= 1e-9 * Math.abs(python.variance), row.var_pop + " " + python.variance)
        }
    }

    function test_executeTwiceStartsOneQuery() {
        var task = newTask()
        var spy = spyOn(task, "queryTaskStatusChanged")
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "query", mode: "slow", delay: 0.5 } })
        task.execute({ where: "1=1" })
        compare(task.queryTaskStatus, Enums.QueryTaskStatusInProgress)
        task.execute({ where: "POP > 5" })
        compare(spy.count, 1)
        compare(finished(task), Enums.QueryTaskStatusCompleted)
        compare(spy.count, 2)
        compare(task.queryResult.count, 200)
        compare(standIn.requests("/Query/FeatureServer/0/query").length, 1)
    }

    function test_anErrorAfterASuccessKeepsTheResult() {
        var task = newTask()
        task.execute({ where: "OBJECTID < 11" })
        compare(finished(task), Enums.QueryTaskStatusCompleted)
        var first = task.queryResult
        task.execute({ where: "NO_SUCH_FIELD = 1" })
        compare(task.queryResult.count, 10, "the previous outcome shows while the query runs")
        compare(finished(task), Enums.QueryTaskStatusErrored)
        verify(task.queryError.code !== -1)
        verify(task.queryError.message !== "")
        compare(task.queryResult.count, 10)
        verify(task.queryResult !== first, "a new wrapper on every read")
        compare(first.count, 10)
    }

    function test_badRepliesEndErrored_data() {
        return [
            { tag: "truncated JSON", mode: "truncated" },
            { tag: "HTML", mode: "html" },
            { tag: "HTTP 500", mode: "http500" },
        ]
    }

    function test_badRepliesEndErrored(data) {
        var task = newTask()
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "query", mode: data.mode } })
        task.execute({ where: "1=1" })
        compare(finished(task), Enums.QueryTaskStatusErrored)
        verify(task.queryError.code !== -1 || task.queryError.message !== "")
        compare(task.queryResult, null)
    }

    function test_featureAndRelationshipQueriesRunTogether() {
        var task = newTask()
        var featureSpy = spyOn(task, "queryTaskStatusChanged")
        var relatedSpy = spyOn(task, "relationshipQueryTaskStatusChanged")
        task.execute({ where: "OBJECTID <= 5" })
        task.executeRelationshipQuery({ relationshipId: 0, objectIds: "1,2,3,5", outFields: "OWNER,SHARE" })
        compare(task.queryTaskStatus, Enums.QueryTaskStatusInProgress)
        compare(task.relationshipQueryTaskStatus, Enums.RelationshipQueryTaskStatusInProgress)
        tryCompare(task, "relationshipQueryTaskStatus", Enums.RelationshipQueryTaskStatusCompleted, 20000)
        compare(finished(task), Enums.QueryTaskStatusCompleted)
        compare(featureSpy.count, 2)
        compare(relatedSpy.count, 2)
        compare(task.queryResult.count, 5)

        var set = task.relationshipQueryResult
        compare(set.relatedRecordGroups.length, 3)
        compare(set.fields.length, 2)
        compare(set.fields[0].name, "OWNER")
        var group = set.relatedRecordGroups[0]
        compare(group.objectId, "1")
        compare(group.graphics.length, 2)
        compare(group.graphics[0].attributes.OWNER, "Owner 1")
        compare(group.graphics[1].attributes.SHARE, 0.5)
        verify(group.graphics[0] === group.graphics[0], "the registered wrapper on every read")
        compare(set.relatedRecordGroups[2].objectId, "5")
        compare(set.relatedRecordGroups[2].graphics[0].attributes.OWNER, "Owner 30")

        var sent = standIn.requests("/Query/FeatureServer/0/queryRelatedRecords")
        compare(sent.length, 1)
        verify(sent[0].query.indexOf("relationshipId=0") >= 0, sent[0].query)
        verify(sent[0].query.indexOf("returnGeometry=true") >= 0, sent[0].query)
    }

    function test_relationshipQueryFromParameters() {
        var task = newTask()
        var parameters = createTemporaryObject(parametersComponent, testCase,
            { relationshipId: 0, objectIds: ["2"], definitionExpression: "SHARE > 0.5" })
        task.executeRelationshipQuery(parameters)
        tryCompare(task, "relationshipQueryTaskStatus", Enums.RelationshipQueryTaskStatusCompleted, 20000)
        compare(task.relationshipQueryResult.relatedRecordGroups.length, 1)
        compare(task.relationshipQueryResult.relatedRecordGroups[0].graphics[0].attributes.OWNER, "Owner 3")
        task.executeRelationshipQuery(ownersOfParcel2)
        tryVerify(function() { return task.relationshipQueryTaskStatus !== Enums.RelationshipQueryTaskStatusInProgress }, 20000)
        compare(task.relationshipQueryTaskStatus, Enums.RelationshipQueryTaskStatusCompleted)
        compare(task.relationshipQueryResult.fields.length, 1)
        compare(task.relationshipQueryResult.relatedRecordGroups[0].objectId, "2")
        task.executeRelationshipQuery({ relationshipId: 7, objectIds: "1" })
        tryCompare(task, "relationshipQueryTaskStatus", Enums.RelationshipQueryTaskStatusErrored, 20000)
        compare(task.relationshipQueryResult.relatedRecordGroups.length, 1, "the result stays")
    }

    function test_theSameUrlRebuildsNothing() {
        var task = newTask()
        var urlSpy = spyOn(task, "urlChanged")
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "query", mode: "slow", delay: 0.5 } })
        task.execute({ where: "1=1" })
        task.url = parcels
        compare(urlSpy.count, 0)
        compare(finished(task), Enums.QueryTaskStatusCompleted, "the running query is still this task's")
    }

    // A new url while a query runs ends it: no InProgress for good, no late
    // answer of the old task.
    function test_aNewUrlCancelsTheRunningQuery() {
        var task = newTask()
        var spy = spyOn(task, "queryTaskStatusChanged")
        var urlSpy = spyOn(task, "urlChanged")
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "query", mode: "slow", delay: 0.8 } })
        task.execute({ where: "1=1" })
        task.url = service + "/1"
        compare(urlSpy.count, 1)
        compare(task.queryTaskStatus, Enums.QueryTaskStatusErrored)
        compare(task.queryError.code, -1)
        compare(task.queryError.message, "Request cancelled")
        compare(spy.count, 2)
        task.execute({ where: "1=1" })
        compare(finished(task), Enums.QueryTaskStatusCompleted)
        compare(task.queryResult.count, 0, "layer 1 holds nothing")
        wait(1200)
        compare(spy.count, 4)
        compare(task.queryResult.count, 0)
    }

    function test_executeRelationshipQueryTwiceStartsOneQuery() {
        var task = newTask()
        var spy = spyOn(task, "relationshipQueryTaskStatusChanged")
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "queryRelatedRecords", mode: "slow", delay: 0.5 } })
        task.executeRelationshipQuery({ relationshipId: 0, objectIds: "1" })
        task.executeRelationshipQuery({ relationshipId: 0, objectIds: "2" })
        compare(spy.count, 1)
        tryCompare(task, "relationshipQueryTaskStatus", Enums.RelationshipQueryTaskStatusCompleted, 20000)
        compare(spy.count, 2)
        compare(task.relationshipQueryResult.relatedRecordGroups[0].objectId, "1")
        compare(standIn.requests("/Query/FeatureServer/0/queryRelatedRecords").length, 1)
    }

    // New credentials while both operations run end both, each with one
    // status signal; the task starts again at once.
    function test_newCredentialsCancelWhatRuns() {
        var task = newTask()
        var featureSpy = spyOn(task, "queryTaskStatusChanged")
        var relatedSpy = spyOn(task, "relationshipQueryTaskStatusChanged")
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "query", mode: "slow", delay: 0.8 } })
        standIn.control("POST", "/_server/featureservice", { fail: { kind: "queryRelatedRecords", mode: "slow", delay: 0.8 } })
        task.execute({ where: "1=1" })
        task.executeRelationshipQuery({ relationshipId: 0, objectIds: "1" })
        task.credentials = createTemporaryObject(credentialsComponent, testCase)
        compare(task.queryTaskStatus, Enums.QueryTaskStatusErrored)
        compare(task.queryError.message, "Request cancelled")
        compare(task.relationshipQueryTaskStatus, Enums.RelationshipQueryTaskStatusErrored)
        compare(task.relationshipQueryError.message, "Request cancelled")
        compare(featureSpy.count, 2)
        compare(relatedSpy.count, 2)
        wait(1200)
        compare(featureSpy.count, 2, "the old task's late answer is not taken")
        compare(task.queryResult, null)
    }

    function test_nullCredentialsAreIgnored() {
        var task = newTask()
        var spy = spyOn(task, "credentialsChanged")
        var before = task.credentials
        task.credentials = null
        compare(spy.count, 0)
        verify(task.credentials.equals(before))
        var credentials = createTemporaryObject(credentialsComponent, testCase)
        task.credentials = credentials
        compare(spy.count, 1)
        verify(task.credentials.equals(credentials))
        verify(task.credentials !== task.credentials)
    }

    // Odd answers of a service: an Errored status with its error, or the
    // values the public readers give; nothing throws, memory stays bounded.
    function test_badAnswers_data() {
        var many = []
        for (var i = 0; i < 1000000; ++i)
            many.push({})
        return [
            { tag: "truncated JSON", body: '{"features": [{"attributes": {"OBJECTID": 1}}, {"attr', errored: true },
            { tag: "a million features", json: { objectIdFieldName: "OBJECTID", features: many }, errored: false },
            { tag: "values of the wrong kind", errored: false, json: { objectIdFieldName: "OBJECTID",
                fields: [{ name: "OBJECTID", type: "vexaFieldTypeOID" }, { name: "POP", type: "vexaFieldTypeInteger" }],
                features: [{ attributes: { OBJECTID: "seven", POP: { a: 1 } }, geometry: [1, 2] }] },
              check: function(set) { compare(set.count, 1); verify(set.graphics[0].geometry === null) } },
            { tag: "ids beyond 64 bits", errored: false, json: { objectIdFieldName: "OBJECTID",
                fields: [{ name: "OBJECTID", type: "vexaFieldTypeOID" }],
                features: [{ attributes: { OBJECTID: 1e30 } }, { attributes: { OBJECTID: 9007199254740993 } }] },
              check: function(set) { compare(set.count, 2) } },
        ]
    }

    function test_badAnswers(data) {
        var path = "/odd/rest/services/S/FeatureServer/0/query"
        var route = { method: "*", path: path, status: 200 }
        if (data.body !== undefined)
            route.body = data.body
        else
            route.json = data.json
        standIn.control("POST", "/_server/routes", route)
        var task = newTask(standIn.url + "/odd/rest/services/S/FeatureServer/0")
        task.execute({ where: "1=1" })
        var status = finished(task)
        if (data.errored) {
            compare(status, Enums.QueryTaskStatusErrored)
            verify(task.queryError.message !== "" || task.queryError.code !== -1)
            return
        }
        verify(status === Enums.QueryTaskStatusCompleted || status === Enums.QueryTaskStatusErrored)
        if (status === Enums.QueryTaskStatusCompleted && data.check)
            data.check(task.queryResult)
    }

    function test_newRelatedRecordsParameters() {
        var p = createTemporaryObject(parametersComponent, testCase)
        compare(p.relationshipId, -1)
        compare(p.returnGeometry, true)
        compare(p.returnZ, false)
        compare(p.geometryPrecision, -1)
        compare(p.objectIds, [])
        compare(p.outFields, [])
        var json = p.json
        compare(json.relationshipId, "-1")
        verify(json.hasOwnProperty("returnGeometry"))
        verify(json.hasOwnProperty("returnZ"))
        verify(json.hasOwnProperty("returnM"))
        var absent = ["objectIds", "outFields", "maxAllowableOffset", "outSR", "definitionExpression",
                      "geometryPrecision", "gdbVersion"]
        for (var i = 0; i < absent.length; ++i)
            verify(!json.hasOwnProperty(absent[i]), absent[i])
    }

    function test_relatedRecordsParametersSignals() {
        var p = createTemporaryObject(parametersComponent, testCase)
        var ids = spyOn(p, "objectIdsChanged")
        var fields = spyOn(p, "outFieldsChanged")
        p.objectIds = ["1", "x", "9223372036854775807"]
        p.objectIds = ["1", "x", "9223372036854775807"]
        compare(ids.count, 2)
        compare(p.objectIds, ["1", "0", "9223372036854775807"])
        p.outFields = ["OWNER"]
        p.outFields = ["OWNER"]
        compare(fields.count, 1)
        var all = spyOn(p, "geodatabaseVersionChanged")
        p.json = { relationshipId: 2, objectIds: "1,2" }
        compare(all.count, 1)
        compare(p.relationshipId, 2)
        compare(p.objectIds, ["1", "2"])
        compare(p.returnGeometry, true, "an absent key keeps the default")
    }

    function test_groupIdsKeepSixtyFourBits() {
        var route = { method: "*", path: "/odd/rest/services/S/FeatureServer/0/queryRelatedRecords", status: 200,
            body: '{"relatedRecordGroups": [{"objectId": 4294967303, "relatedRecords": [{"attributes": {"A": 1}}]}]}' }
        standIn.control("POST", "/_server/routes", route)
        var task = newTask(standIn.url + "/odd/rest/services/S/FeatureServer/0")
        task.executeRelationshipQuery({ relationshipId: 2, objectIds: "4294967303" })
        tryCompare(task, "relationshipQueryTaskStatus", Enums.RelationshipQueryTaskStatusCompleted, 20000)
        compare(task.relationshipQueryResult.relatedRecordGroups[0].objectId, "4294967303")
        var sent = standIn.requests("/odd/rest/services/S/FeatureServer/0/queryRelatedRecords")
        verify(sent[0].query.indexOf("relationshipId=2") >= 0, sent[0].query)
        verify(sent[0].query.indexOf("objectIds=4294967303") >= 0, sent[0].query)
        verify(sent[0].query.indexOf("returnGeometry=true") >= 0, sent[0].query)
    }
}
