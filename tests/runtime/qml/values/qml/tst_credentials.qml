import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// User credentials and OAuth client information as scripts write them: what
// each write stores, which signals it emits, and that nothing is made up.
TestCase {
    id: testCase
    name: "QmlCredentials"

    Component { id: credentialsComponent; UserCredentials {} }
    Component { id: clientInfoComponent; OAuthClientInfo {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function newCredentials() {
        return createTemporaryObject(credentialsComponent, testCase)
    }

    function test_newCredentials() {
        var c = newCredentials()
        compare(c.userName, "")
        compare(c.password, "")
        compare(c.token, "")
        compare(c.referer, "")
        compare(c.tokenServiceUrl, "")
        compare(c.type, Enums.AuthenticationTypeNoType)
        compare(c.sslRequired, false)
        compare(c.authenticatingHost, "")
        verify(isNaN(c.tokenExpiry.getTime()))
        compare(c.oAuthClientInfo.redirectUri, "urn:ietf:wg:oauth:2.0:oob")
        compare(c.objectType, "UserCredentials")
    }

    function test_userAccountWritesAlwaysEmit() {
        var c = newCredentials()
        var names = spyOn(c, "userNameChanged")
        var passwords = spyOn(c, "passwordChanged")
        c.userName = "ann"
        c.userName = "ann"
        c.password = "secret"
        c.password = "secret"
        compare(names.count, 2)
        compare(passwords.count, 2)
        compare(c.userName, "ann")
        compare(c.password, "secret")
    }

    function test_aTokenFreezesTheUserAccount() {
        var c = newCredentials()
        c.userName = "ann"
        c.token = "t1"
        var names = spyOn(c, "userNameChanged")
        var passwords = spyOn(c, "passwordChanged")
        c.userName = "bob"
        c.password = "other"
        compare(names.count, 1)
        compare(passwords.count, 1)
        compare(c.userName, "ann")
        compare(c.password, "")
    }

    // The token group fabricates nothing: without a referer of its own a
    // token goes with the runtime's referer, and what is written before the
    // token goes with it.
    function test_tokenGroup_data() {
        var expiry = new Date(Date.UTC(2030, 0, 2, 3, 4, 5))
        return [
            { tag: "token alone takes the runtime's referer", write: function(c) { c.token = "t1" },
              token: "t1", referer: "riroredadudo", expiry: null },
            { tag: "expiry alone stores no token", write: function(c) { c.tokenExpiry = expiry },
              token: "", referer: "", expiry: expiry },
            { tag: "referer alone stores no token", write: function(c) { c.referer = "app.example" },
              token: "", referer: "app.example", expiry: null },
            { tag: "referer and expiry go with the later token",
              write: function(c) { c.referer = "app.example"; c.tokenExpiry = expiry; c.token = "t2" },
              token: "t2", referer: "app.example", expiry: expiry },
            { tag: "an expiry after the token", write: function(c) { c.token = "t3"; c.tokenExpiry = expiry },
              token: "t3", referer: "riroredadudo", expiry: expiry },
            { tag: "a new token resets the expiry",
              write: function(c) { c.token = "t3"; c.tokenExpiry = expiry; c.token = "t4" },
              token: "t4", referer: "riroredadudo", expiry: null },
            { tag: "a new referer resets the expiry",
              write: function(c) { c.token = "t3"; c.tokenExpiry = expiry; c.referer = "r2" },
              token: "t3", referer: "r2", expiry: null },
            { tag: "an empty token takes the token away",
              write: function(c) { c.token = "t3"; c.token = "" },
              token: "", referer: "", expiry: null },
            { tag: "an empty token on empty credentials", write: function(c) { c.token = "" },
              token: "", referer: "", expiry: null },
        ]
    }

    function test_tokenGroup(data) {
        var c = newCredentials()
        data.write(c)
        compare(c.token, data.token)
        compare(c.referer, data.referer)
        if (data.expiry === null)
            verify(isNaN(c.tokenExpiry.getTime()))
        else
            compare(c.tokenExpiry.getTime(), data.expiry.getTime())
    }

    function test_tokenWritesAlwaysEmit() {
        var c = newCredentials()
        var tokens = spyOn(c, "tokenChanged")
        var referers = spyOn(c, "refererChanged")
        var expiries = spyOn(c, "tokenExpiryChanged")
        c.token = "t1"
        c.token = "t1"
        c.referer = "r"
        c.referer = "r"
        c.tokenExpiry = new Date(0)
        c.tokenExpiry = new Date(0)
        compare(tokens.count, 2)
        compare(referers.count, 2)
        compare(expiries.count, 2)
    }

    function test_tokenServiceUrlComparesAndKeepsThePort() {
        var c = newCredentials()
        var spy = spyOn(c, "tokenServiceUrlChanged")
        c.tokenServiceUrl = "https://auth.example:7443/sharing/rest/generateToken"
        c.tokenServiceUrl = "https://auth.example:7443/sharing/rest/generateToken"
        compare(spy.count, 1)
        compare(c.authenticatingHost, "auth.example:7443")
        c.tokenServiceUrl = "https://auth.example/sharing/rest/generateToken"
        compare(spy.count, 2)
        compare(c.authenticatingHost, "auth.example")
    }

    function test_clientInfoOfCredentials() {
        var c = newCredentials()
        var infoSpy = spyOn(c, "oAuthClientInfoChanged")
        var urlSpy = spyOn(c, "tokenServiceUrlChanged")
        var info = createTemporaryObject(clientInfoComponent, testCase, { clientId: "app-1", oAuthMode: Enums.OAuthModeUser })
        c.oAuthClientInfo = info
        compare(infoSpy.count, 1)
        compare(urlSpy.count, 0)
        verify(c.tokenServiceUrl.indexOf("oauth2/token") >= 0, c.tokenServiceUrl)
        var tokenUrl = c.tokenServiceUrl

        // A copy goes in and a copy comes out.
        info.clientId = "changed"
        compare(c.oAuthClientInfo.clientId, "app-1")
        var read = c.oAuthClientInfo
        read.clientId = "changed too"
        compare(c.oAuthClientInfo.clientId, "app-1")
        verify(c.oAuthClientInfo !== c.oAuthClientInfo)

        // Default information changes nothing and still emits.
        c.oAuthClientInfo = createTemporaryObject(clientInfoComponent, testCase)
        compare(infoSpy.count, 2)
        compare(c.oAuthClientInfo.clientId, "app-1")
        compare(c.tokenServiceUrl, tokenUrl)

        c.oAuthClientInfo = null
        compare(infoSpy.count, 3)
        compare(c.oAuthClientInfo.clientId, "app-1")
    }

    function test_equalsIsIdentity() {
        var a = newCredentials()
        var b = newCredentials()
        verify(a.equals(a))
        verify(!a.equals(b))
        verify(!a.equals(null))
    }

    function test_clientInfoDefaults() {
        var info = createTemporaryObject(clientInfoComponent, testCase)
        compare(info.oAuthMode, Enums.OAuthModeNoType)
        compare(info.clientId, "")
        compare(info.clientSecret, "")
        compare(info.redirectUri, "urn:ietf:wg:oauth:2.0:oob")
    }

    function test_clientInfoPatternW_data() {
        return [
            { tag: "oAuthMode", property: "oAuthMode", value: Enums.OAuthModeApp },
            { tag: "clientId", property: "clientId", value: "id" },
            { tag: "clientSecret", property: "clientSecret", value: "s" },
            { tag: "redirectUri", property: "redirectUri", value: "https://app.example/done" },
        ]
    }

    function test_clientInfoPatternW(data) {
        var info = createTemporaryObject(clientInfoComponent, testCase)
        var spy = spyOn(info, data.property + "Changed")
        info[data.property] = data.value
        info[data.property] = data.value
        compare(spy.count, 1)
        compare(info[data.property], data.value)
    }

    function test_emptyRedirectUriEmitsAndKeepsTheDefault() {
        var info = createTemporaryObject(clientInfoComponent, testCase)
        var spy = spyOn(info, "redirectUriChanged")
        info.redirectUri = ""
        compare(spy.count, 1)
        compare(info.redirectUri, "urn:ietf:wg:oauth:2.0:oob")
    }

    function test_clientInfoJson_data() {
        return [
            { tag: "user", mode: Enums.OAuthModeUser, text: "user" },
            { tag: "app", mode: Enums.OAuthModeApp, text: "app" },
            { tag: "none", mode: Enums.OAuthModeNoType, text: "none" },
        ]
    }

    function test_clientInfoJson(data) {
        var info = createTemporaryObject(clientInfoComponent, testCase, { oAuthMode: data.mode, clientId: "c" })
        compare(info.json.oAuthMode, data.text)
        compare(info.json.clientId, "c")
        compare(info.json.redirectUri, "urn:ietf:wg:oauth:2.0:oob")
    }

    function test_clientInfoJsonWriteEmitsFourSignalsInOrder() {
        var info = createTemporaryObject(clientInfoComponent, testCase)
        var order = []
        info.oAuthModeChanged.connect(function() { order.push("oAuthMode") })
        info.clientIdChanged.connect(function() { order.push("clientId") })
        info.clientSecretChanged.connect(function() { order.push("clientSecret") })
        info.redirectUriChanged.connect(function() { order.push("redirectUri") })
        info.json = { oAuthMode: "APP", clientId: "id-9", clientSecret: "s-9" }
        compare(order, ["oAuthMode", "clientId", "clientSecret", "redirectUri"])
        compare(info.oAuthMode, Enums.OAuthModeApp)
        compare(info.clientId, "id-9")
        info.json = { oAuthMode: "Weird" }
        compare(info.oAuthMode, Enums.OAuthModeNoType)
        compare(info.clientId, "")
        compare(order.length, 8)
    }
}
