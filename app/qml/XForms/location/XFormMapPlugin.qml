import QtQuick 2.15
import QtLocation 5.15

import Terrix.Velkit 1.0

// The geo-services plugin of every map of a form, configured from the form's
// map settings. No plugin name is set: Qt Location takes another installed
// provider when the preferred one is missing. Qt attaches a plugin once all
// its parameters have values and ignores later changes, so the map sources
// are always a list.
Plugin {
    property QtObject mapSettings

    preferred: mapSettings ? [mapSettings.provider] : []

    PluginParameter {
        name: "Terrix.mapping.mapTypes.append"
        value: mapSettings ? mapSettings.appendMapTypes : true
    }

    PluginParameter {
        name: "Terrix.mapping.mapTypes.sort"
        value: mapSettings ? mapSettings.sortMapTypes : false
    }

    PluginParameter {
        name: "Terrix.mapping.mapTypes.mapSources"
        value: mapSettings && Array.isArray(mapSettings.mapSources) ? mapSettings.mapSources : []
    }

    PluginParameter {
        name: "Terrix.mapping.mapTypes.filter.mode"
        value: Velkit.network.isOnline ? "any" : "offline"
    }
}
