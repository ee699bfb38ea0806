import QtQuick 2.9

// A new token from the portal's refresh token, for work that the portal or a
// service refused with its token (498 "Invalid token", 499 "Token
// Required"): start() asks the portal for one, and the owner hears
// renewed() once the new token is in hand, or refused(error) when the
// portal did not renew it. Every owner that asks while a renewal runs waits
// for that same one. Without a refresh token start() asks nothing and
// returns false: only a new sign-in can help then.
//
// Sending, searching and downloading renew through this, each at most once
// for what the user started, so a portal that keeps refusing ends in "Sign
// in again" rather than in a loop.
QtObject {
    id: renewal

    property var portal
    // Between start() and its outcome.
    property bool waiting: false

    signal renewed()
    signal refused(var error)

    function possible() {
        return !!portal && !!portal.refreshToken && !!portal.clientId;
    }

    // Whether a renewal was asked for; its outcome may already have been
    // signalled when this returns.
    function start() {
        if (!possible())
            return false;
        console.log("The portal refused the token: renewing it");
        waiting = true;
        portal.renew();
        return true;
    }

    // The owner no longer waits: the outcome is not signalled.
    function cancel() {
        waiting = false;
    }

    property Connections __outcome: Connections {
        target: renewal.waiting ? renewal.portal : null

        function onTokenChanged() {
            if (renewal.portal.token === "")
                return;
            renewal.waiting = false;
            renewal.renewed();
        }

        function onError(error) {
            renewal.waiting = false;
            renewal.refused(error);
        }
    }
}
