import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/Portal"
import "../../../../app/qml/template"
import "../../../../app/qml/XForms/storage"
import "../Portal"

// The download page meets a token that expired after the sign-in: its search
// and its download renew the token once with the refresh token, without a
// word, and ask again with the new token; when the portal refuses again, or
// refuses the renewal, the page offers "Sign in again" and asks no more.
TestCase {
    id: testCase

    readonly property var signedInPortal: portal
    readonly property string clientId: "tallyform-test"

    name: "TokenRenewal"
    when: windowShown
    visible: true
    width: 480
    height: 640

    property var page

    function init() {
        standIn.call("POST", "/_server/items", { reset: true, failSearches: { count: 0 } });
        surveysFolder.removeFolder();
        surveysFolder.makeFolder();
        surveysFolder.update();
        signInByCode();
        standIn.clear();
    }

    function cleanup() {
        stack.clear();
        page = null;
        portal.signOut();
    }

    // An OAuth sign-in, so the portal holds a refresh token.
    function signInByCode() {
        portal.portalUrl = standIn.url;
        portal.clientId = clientId;
        var code = standIn.authorizationCode("", clientId, "surveyor", "s3cret pass");
        verify(code.length > 0);
        portal.setAuthorizationCode(code);
        tryCompare(portal, "signedIn", true, 10000);
        verify(portal.refreshToken !== "");
    }

    function shareSurvey(members) {
        var item = { id: "renew1", title: "Renewed survey", sharedWith: ["surveyor"],
                     dataFolder: String(Qt.resolvedUrl("data/trees")).replace(/^file:\/\//, "") };
        for (var key in members || {})
            item[key] = members[key];
        standIn.call("POST", "/_server/items", { items: [item] });
    }

    function showPage() {
        stack.push({ item: galleryStandIn, immediate: true });
        page = stack.push({ item: pageComponent, immediate: true });
        return page;
    }

    // The shared survey's row, once the list shows it (beside the fixture's
    // own surveys of the user).
    function surveyRow() {
        var list = findChild(page, "listView");
        var row = null;
        tryVerify(function () {
            for (var i = 0; list.visible && i < list.count; i++) {
                if (list.model.get(i).id === "renew1") {
                    list.positionViewAtIndex(i, ListView.Beginning);
                    row = list.itemAtIndex(i);
                    return row !== null;
                }
            }
            return false;
        }, 10000);
        return row;
    }

    function tokensSent(fragment) {
        return standIn.requests(fragment).map(function (record) { return standIn.form(record).token; });
    }

    function renewals() {
        return standIn.requests("/sharing/rest/oauth2/token").map(function (record) {
            return standIn.form(record).grant_type;
        });
    }

    function test_searchRenewsAnExpiredTokenOnce() {
        shareSurvey();
        var expired = portal.token;
        standIn.configure({ expireTokens: true });
        showPage();
        surveyRow();
        verify(!findChild(page, "searchErrorState").visible);
        compare(renewals(), ["refresh_token"]);
        compare(tokensSent("/sharing/rest/search"), [expired, portal.token], "asked again with the new token");
        verify(portal.token !== expired);
        verify(portal.signedIn);
    }

    function test_searchRefusedAgainOffersSignInAgain_data() {
        return [
            { tag: "refused again", failSearches: { count: 2, error: { code: 498, message: "Invalid token." } },
              searches: 2, message: "Invalid token." },
            { tag: "token required again", failSearches: { count: 2, error: { code: 499, message: "Token Required" } },
              searches: 2, message: "Token Required" },
            { tag: "renewal refused", portal: { expireTokens: true, revokeRefreshTokens: true },
              searches: 1, message: "Invalid token." }
        ];
    }

    function test_searchRefusedAgainOffersSignInAgain(data) {
        shareSurvey();
        if (data.failSearches)
            standIn.call("POST", "/_server/items", { failSearches: data.failSearches });
        if (data.portal)
            standIn.configure(data.portal);
        showPage();
        var errorState = findChild(page, "searchErrorState");
        tryVerify(function () { return errorState.visible; }, 10000);
        verify(findChild(page, "searchErrorText").text.indexOf(data.message) >= 0,
               findChild(page, "searchErrorText").text);
        compare(findChild(page, "retryButton").text, "Sign in again");
        compare(renewals(), ["refresh_token"], "renewed once");
        compare(standIn.requests("/sharing/rest/search").length, data.searches);

        credentialsSpy.clear();
        mouseClick(findChild(page, "retryButton"));
        compare(credentialsSpy.count, 1, "the sign-in page is asked for");
        compare(renewals(), ["refresh_token"], "no renewal after the refusal");
    }

    function test_downloadRenewsAnExpiredTokenOnce() {
        shareSurvey();
        showPage();
        var row = surveyRow();
        var expired = portal.token;
        standIn.configure({ expireTokens: true });
        standIn.clear();
        mouseClick(findChild(row, "downloadButton"));
        tryVerify(function () { return page.downloaded; }, 10000);
        compare(renewals(), ["refresh_token"]);
        compare(tokensSent("/content/items/renew1/data"), [expired, portal.token], "asked again with the new token");
        compare(tokensSent("/content/items/renew1").filter(function (token) { return token === expired; }).length, 1,
                "only the refused request carried the old token");
        verify(surveysFolder.fileExists("renew1/trees.xml"));
        var message = findChild(page, "messagePanel");
        tryVerify(function () { return message.visible; }, 5000);
        compare(message.title, "Renewed survey downloaded");
    }

    function test_downloadRefusedAgainOffersSignInAgain_data() {
        return [
            { tag: "refused again", item: { failures: { data: { code: 498, message: "Invalid token." } } },
              downloads: 2 },
            { tag: "renewal refused", portal: { expireTokens: true, revokeRefreshTokens: true }, downloads: 1 }
        ];
    }

    function test_downloadRefusedAgainOffersSignInAgain(data) {
        shareSurvey(data.item);
        showPage();
        var row = surveyRow();
        if (data.portal)
            standIn.configure(data.portal);
        standIn.clear();
        mouseClick(findChild(row, "downloadButton"));
        var message = findChild(page, "messagePanel");
        tryVerify(function () { return message.visible && message.button1Text === "Sign in again"; }, 10000);
        verify(message.informativeText.indexOf("The portal no longer accepts your sign-in.") >= 0,
               message.informativeText);
        compare(renewals(), ["refresh_token"], "renewed once");
        compare(standIn.requests("/content/items/renew1/data").length, data.downloads);
        verify(!page.downloaded);
        verify(!surveysFolder.fileExists("renew1"));

        credentialsSpy.clear();
        mouseClick(findChild(message, "button1"));
        compare(credentialsSpy.count, 1, "the sign-in page is asked for");
        compare(renewals(), ["refresh_token"], "no renewal after the refusal");
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Portal {
        id: portal
    }

    SignalSpy {
        id: credentialsSpy

        target: portal
        signalName: "credentialsRequest"
    }

    QtObject {
        id: app

        property var portal: testCase.signedInPortal
        property color textColor: "black"
        property color backgroundColor: "lightgrey"
        property string fontFamily: ""
        property color titleBarTextColor: "white"
        property color titleBarBackgroundColor: "green"
        property real titleBarHeight: 40
        property Settings settings: Settings {}
    }

    XFormsFolder {
        id: surveysFolder

        path: Velkit.userHomePath + "/token-renewal-test/My Surveys"
    }

    FileFolder {
        id: workFolder

        path: Velkit.userHomePath + "/token-renewal-test/work"
    }

    StackView {
        id: stack

        anchors.fill: parent
    }

    Component {
        id: galleryStandIn

        Item {}
    }

    Component {
        id: pageComponent

        DownloadSurveysPage {}
    }
}
