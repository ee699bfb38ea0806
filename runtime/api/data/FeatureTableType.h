#pragma once

namespace VexaRuntimeQt {

// The kind of a feature table.
enum FeatureTableType {
    FeatureTableTypeNoType = 0,
    FeatureTableTypeGeodatabaseFeatureTable = 1,
    FeatureTableTypeGeodatabaseFeatureServiceTable = 2
};

// What a table's initializeComplete reported.
enum FeatureTableStatus {
    FeatureTableStatusUninitialized = 0,
    FeatureTableStatusInitialized = 1,
    FeatureTableStatusErrored = 2
};

} // namespace VexaRuntimeQt
