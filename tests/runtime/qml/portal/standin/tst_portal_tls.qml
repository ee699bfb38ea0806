import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// A Portal in front of a certificate nobody trusts (the stand-in's untrusted
// TLS port, "standIn.untrustedUrl"): the sign-in fails with the TLS error
// unless the identity manager's ignoreSslErrors is on, and then reads the
// portal behind it.
TestCase {
    id: testCase
    name: "QmlPortalUntrustedTls"

    Component { id: portalComponent; Portal {} }
    Component { id: spyComponent; SignalSpy {} }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: target, signalName: signalName })
    }

    function init() {
        standIn.control("POST", "/_server/items", { reset: true })
        TerrixRuntime.identityManager.removeAllCredentials()
    }

    function cleanup() {
        TerrixRuntime.identityManager.ignoreSslErrors = false
    }

    function signIn(ignore) {
        TerrixRuntime.identityManager.ignoreSslErrors = ignore
        var portal = createTemporaryObject(portalComponent, testCase, { url: standIn.untrustedUrl })
        var done = spyOn(portal, "signInComplete")
        var failed = spyOn(portal, "signInError")
        portal.signIn()
        tryVerify(function() { return done.count + failed.count > 0 }, 20000)
        return { portal: portal, done: done.count, failed: failed.count, error: failed.count ? failed.signalArguments[0][0] : null }
    }

    function test_untrustedCertificateEndsTheSignIn() {
        var result = signIn(false)
        compare(result.done, 0)
        compare(result.failed, 1)
        verify(result.error.message.indexOf("Network Error") === 0, result.error.message)
        compare(result.portal.currentVersion, "")
    }

    function test_ignoredCertificateErrorsReachThePortalBehind() {
        var result = signIn(true)
        compare(result.failed, 0)
        compare(result.done, 1)
        verify(result.portal.currentVersion !== "")
        verify(!result.portal.portalInfo.isEmpty)
    }
}
