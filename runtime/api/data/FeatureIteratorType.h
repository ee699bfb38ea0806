#pragma once

namespace VexaRuntimeQt {

// What an iterator walks over.
enum FeatureIteratorType : int {
    FeatureIteratorTypeNoType = 0,
    FeatureIteratorTypeFeatureQuery = 1,
    FeatureIteratorTypeGeodatabaseFeatureTable = 2,
    FeatureIteratorTypeAggregateFeature = 3
};

// A query result's kind, the number of its iterator's type.
enum FeatureResultType : int {
    FeatureResultTypeNoType = 0,
    FeatureResultTypeFeatureQuery = 1,
    FeatureResultTypeGeodatabaseFeatureTableQuery = 2,
    FeatureResultTypeAggregateFeatureQuery = 3
};

} // namespace VexaRuntimeQt
