import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/Portal"
import "../../../../app/qml/template"
import "../Portal"

// A sorted list of portal items filled page by page from the stand-in.
TestCase {
    id: testCase

    readonly property var signedInPortal: portal

    name: "PortalSearchModel"

    readonly property string query: "NOT access:public AND type:Form"
    property var model

    function initTestCase() {
        standIn.call("POST", "/_server/items", { users: [{ username: "collector", password: "collect-pass",
                                                           fullName: "Cole Collector", orgId: "org1",
                                                           role: "org_user", privileges: ["features:user:edit"] }] });
        portal.portalUrl = standIn.url;
        portal.setUser("collector", "collect-pass");
        tryCompare(portal, "signedIn", true, 10000);
    }

    function init() {
        standIn.call("POST", "/_server/items", { reset: true, items: [
            { id: "e5", title: "Alder", sharedWith: ["collector"], description: "Trees by the river" },
            { id: "d4", title: "Birch", sharedWith: ["collector"] },
            { id: "c3", title: "cedar", sharedWith: ["collector"], description: "" },
            { id: "b2", title: "Dogwood", sharedWith: ["collector"] },
            { id: "a1", title: "Elm", sharedWith: ["collector"] }] });
        standIn.clear();
        model = createTemporaryObject(modelComponent, testCase);
        completedSpy.target = model;
        completedSpy.clear();
        failedSpy.clear();
    }

    function titles() {
        var list = [];
        for (var i = 0; i < model.count; i++)
            list.push(model.get(i).title);
        return list;
    }

    function test_onePageAfterAnother() {
        model.startSearch();
        ignoreWarning("Search in progress: " + query);
        model.startSearch();
        verify(model.busy);
        tryCompare(completedSpy, "count", 1, 10000);
        verify(!model.busy);
        compare(titles(), ["Alder", "Birch", "cedar", "Dogwood", "Elm"]);
        compare(standIn.requests("/search").map(function (r) { return standIn.form(r).start; }), ["1", "3", "5"]);
        compare(model.progress, 1);
        compare(model.get(0).description, "Trees by the river");
        compare(model.get(1).description, "");
        compare(model.get(2).description, "");
    }

    // Each page is merged into title order with the rows before it.
    function test_callbackReplacesRowsAndTheyStaySorted() {
        var seen = [];
        model.resultCallback = function (result) {
            seen.push(result.id);
            return { title: result.id, original: result.title };
        };
        model.startSearch();
        tryCompare(completedSpy, "count", 1, 10000);
        compare(seen, ["e5", "d4", "c3", "b2", "a1"]);
        compare(titles(), ["a1", "b2", "c3", "d4", "e5"]);
        compare(model.get(0).original, "Elm");
    }

    function test_callbackDropsEveryRow() {
        model.resultCallback = function () {
            return null;
        };
        model.startSearch();
        tryCompare(completedSpy, "count", 1, 10000);
        compare(model.count, 0);
    }

    function test_failedPageEndsTheSearch() {
        standIn.call("POST", "/_server/items", { failSearches: { after: 1, count: 1 } });
        model.startSearch();
        tryCompare(model, "busy", false, 10000);
        compare(failedSpy.count, 1);
        compare(titles(), ["Alder", "Birch"]);
        compare(completedSpy.count, 0);

        model.startSearch();
        tryCompare(completedSpy, "count", 1, 10000);
        compare(model.count, 5);
    }

    // A portal that pages for ever or answers with a flood: the paging
    // stops, and each reply's rows come in one model change, sorted.
    function hostileSearch(prefix, routes) {
        routes.forEach(function (route) {
            route.path = prefix + "/sharing/rest/search";
            route.method = "POST";
            standIn.addRoute(route);
        });
        model.portal = createTemporaryObject(portalComponent, testCase, { portalUrl: standIn.url + prefix });
        model.startSearch();
        tryCompare(completedSpy, "count", 1, 60000);
        return standIn.requests(prefix + "/sharing/rest/search").map(function (r) {
            return standIn.form(r).start;
        });
    }

    function item(id) {
        return { id: id, title: "t" + id };
    }

    function test_pagingIsBounded_data() {
        return [
            { tag: "the same page again", prefix: "/again", routes: [
                  { form: { start: "1" }, json: { total: 9, num: 2, nextStart: 3, results: [item("a"), item("b")] } },
                  { form: { start: "3" }, json: { total: 9, num: 2, nextStart: 5, results: [item("b"), item("a")] } },
                  { form: { start: "5" }, json: { total: 9, num: 2, nextStart: 7, results: [item("c")] } }],
              starts: ["1", "3"], titles: ["ta", "tb"] },
            { tag: "nextStart that does not grow", prefix: "/stuck", routes: [
                  { json: { total: 9, num: 2, nextStart: 1, results: [item("a"), item("b")] } }],
              starts: ["1"], titles: ["ta", "tb"] },
            { tag: "nextStart that is no number", prefix: "/text", routes: [
                  { json: { total: 9, num: 2, nextStart: "3", results: [item("a")] } }],
              starts: ["1"], titles: ["ta"] },
            { tag: "past the total", prefix: "/total", routes: [
                  { form: { start: "1" }, json: { total: 2, num: 2, nextStart: 3, results: [item("b"), item("a")] } },
                  { form: { start: "3" }, json: { total: 2, num: 2, nextStart: 5, results: [item("c")] } }],
              starts: ["1"], titles: ["ta", "tb"] },
            { tag: "empty page", prefix: "/empty", routes: [
                  { form: { start: "1" }, json: { total: 9, num: 2, nextStart: 3, results: [item("a")] } },
                  { form: { start: "3" }, json: { total: 9, num: 2, nextStart: 5, results: [] } },
                  { form: { start: "5" }, json: { total: 9, num: 2, nextStart: 7, results: [item("c")] } }],
              starts: ["1", "3"], titles: ["ta"] }
        ];
    }

    function test_pagingIsBounded(data) {
        compare(hostileSearch(data.prefix, data.routes), data.starts);
        compare(titles(), data.titles);
    }

    function test_floodInOneModelChange() {
        var results = [];
        for (var i = 100000; i > 0; i--)
            results.push({ id: "i" + i, title: "title " + (1000000 + i) });
        insertedSpy.target = model;
        insertedSpy.clear();
        hostileSearch("/flood", [{ json: { total: 100000, num: 100000, nextStart: -1, results: results } }]);
        compare(model.count, 100000);
        compare(insertedSpy.count, 1);
        compare(model.get(0).title, "title 1000001");
        compare(model.get(99999).title, "title 1100000");
    }

    function test_infoUrlCarriesNoToken() {
        var rest = standIn.url + "/sharing/rest";
        compare(String(model.infoUrl("a1", "thumbnail/a.png")), rest + "/content/items/a1/info/thumbnail/a.png");
        var other = createTemporaryObject(portalComponent, testCase, { portalUrl: standIn.url });
        model.portal = other;
        compare(String(model.infoUrl("a1", "t.png")), rest + "/content/items/a1/info/t.png");
    }

    function test_resultCallbackMustBeAFunction() {
        model.resultCallback = "nope";
        compare(model.resultCallback, "nope");
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Portal {
        id: portal
    }

    Component {
        id: portalComponent

        Portal {}
    }

    Component {
        id: modelComponent

        PortalSearchModel {
            portal: testCase.signedInPortal
            q: testCase.query
            num: 2
        }
    }

    SignalSpy {
        id: insertedSpy

        signalName: "rowsInserted"
    }

    SignalSpy {
        id: completedSpy

        signalName: "searchCompleted"
    }

    SignalSpy {
        id: failedSpy

        target: model
        signalName: "searchFailed"
    }
}
