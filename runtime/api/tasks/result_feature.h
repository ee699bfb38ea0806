#pragma once

#include <QObject>

namespace VexaRuntimeQt {

class Feature;
struct Result_element;

// The feature of one identify or find result: a new Feature, child of
// `parent`, read from the element's "attributes" and "geometry" spans (taken
// from the element) where each is a non-empty object; an element without
// either gives a feature read from "{}".
Feature* result_feature(Result_element& element, QObject* parent);

} // namespace VexaRuntimeQt
