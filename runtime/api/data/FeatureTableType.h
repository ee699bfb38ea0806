#pragma once

namespace VexaRuntimeQt {

// The kind of a feature table.
enum FeatureTableType : int {
    FeatureTableTypeNoType = 0,
    FeatureTableTypeGeodatabaseFeatureTable = 1,
    FeatureTableTypeGeodatabaseFeatureServiceTable = 2
};

// What a table's initializeComplete reported.
enum FeatureTableStatus : int {
    FeatureTableStatusUninitialized = 0,
    FeatureTableStatusInitialized = 1,
    FeatureTableStatusErrored = 2
};

} // namespace VexaRuntimeQt
