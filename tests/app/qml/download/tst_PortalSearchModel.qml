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
        id: completedSpy

        signalName: "searchCompleted"
    }

    SignalSpy {
        id: failedSpy

        target: model
        signalName: "searchFailed"
    }
}
