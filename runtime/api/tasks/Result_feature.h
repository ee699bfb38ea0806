#pragma once

#include "features/Feature.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace VexaRuntimeQt {

struct Feature_json_parts;
struct Result_element;

// The feature of one identify or find result, made when it is first asked
// for: a reply of many results holds the spans of those that carry
// attributes or a geometry, not a Feature object each.
class Result_feature
{
public:
    Result_feature();
    ~Result_feature();

    // Takes the element's "attributes" and "geometry" spans where each is a
    // non-empty object, in place of the feature read before.
    void take(Result_element& element);
    // A Feature, child of `owner`, read from the spans taken (or from "{}"
    // without them) on the first call, the same one on later calls; null
    // before any element was taken.
    Feature* get(QObject* owner);

private:
    // Null when the element carried neither.
    std::unique_ptr<Feature_json_parts> parts_;
    QPointer<Feature> feature_;
    bool taken_ = false;
};

} // namespace VexaRuntimeQt
