import QtQuick 2.15
import Terrix.Velkit.Runtime 1.0

// A geocoding service's suggest and find operations over plain HTTP: the
// suggestions of a text near a location, and the locations a suggestion's
// magic key names.
Item {
    id: task

    property url url
    readonly property bool suggestRunning: suggestRequest !== null
    readonly property bool findRunning: findRequest !== null
    property var suggestions: []
    property alias locationsSpatialReference: locationsReference
    property var locations: []
    property SpatialReference outputSpatialReference

    property var suggestRequest: null
    property var findRequest: null

    SpatialReference {
        id: locationsReference
    }

    function query(values) {
        var parts = []
        for (var key in values)
            parts.push(key + "=" + encodeURIComponent(values[key]))
        return parts.join("&")
    }

    // The reply's JSON, or null for a reply that is none.
    function replyJson(request) {
        try {
            return JSON.parse(request.responseText)
        } catch (error) {
            console.warn("SuggestionsTask: the reply is no JSON:", error)
            return null
        }
    }

    function suggest(text, location, distance) {
        suggestions = []
        suggestCancel()
        var request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState !== XMLHttpRequest.DONE || request !== suggestRequest)
                return
            suggestRequest = null
            var reply = request.status === 200 ? replyJson(request) : null
            suggestions = reply && Array.isArray(reply.suggestions) ? reply.suggestions : []
        }
        // The comma between x and y goes encoded, as "%2C".
        var values = { text: text, location: location.x + "," + location.y, distance: distance, f: "json" }
        request.open("GET", url + "/suggest?" + query(values))
        suggestRequest = request
        request.send()
    }

    function suggestCancel() {
        if (!suggestRequest)
            return
        var request = suggestRequest
        suggestRequest = null
        request.abort()
    }

    function findSuggestion(index) {
        if (index < 0 || index >= suggestions.length) {
            console.error("findSuggestion: Invalid index", index)
            return false
        }
        find(suggestions[index].text, suggestions[index].magicKey)
        return true
    }

    function find(text, magicKey) {
        if (findRequest) {
            var running = findRequest
            findRequest = null
            running.abort()
        }
        var request = new XMLHttpRequest()
        request.onreadystatechange = function() {
            if (request.readyState !== XMLHttpRequest.DONE || request !== findRequest)
                return
            findRequest = null
            var reply = request.status === 200 ? replyJson(request) : null
            if (!reply)
                return
            if (reply.spatialReference)
                locationsReference.json = reply.spatialReference
            locations = Array.isArray(reply.locations) ? reply.locations : []
        }
        var values = { text: text, magicKey: magicKey, f: "json" }
        if (outputSpatialReference && outputSpatialReference.wkid > 0)
            values.outSR = outputSpatialReference.wkid
        request.open("GET", url + "/find?" + query(values))
        findRequest = request
        request.send()
    }
}
