#pragma once

#include <QObject>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Feature;

// The feature of one identify or find result: a new Feature, child of
// `parent`, read from an object holding the element's "attributes" and
// "geometry" where each is a non-empty object (an element without either
// gives a feature read from "{}").
Feature* result_feature(const QVariantMap& element, QObject* parent);

} // namespace VexaRuntimeQt
