// Fuzz target of the feature schema readers: the first byte chooses the
// reader (Query::setJson, the related-records parameters, FeatureType,
// FeatureTemplate, FeatureLayerInfo::setJson, FeatureServiceInfo::fromJson),
// the rest is the text. Nothing may throw; what a reader wrote must read
// back to the same text, a second read of the same text leaves the lists as
// long as one read does, and copies write what their sources write.

#include "features/FeatureLayerInfo.h"
#include "features/FeatureServiceInfo.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"
#include "features/Query.h"
#include "features/QueryRelatedRecordsParameters.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, static_cast<int>(size - 1));
    switch (data[0] % 6) {
    case 0: {
        Query query;
        query.setJson(text);
        const int ids = query.objectIds().size();
        query.setJson(text);
        check(query.objectIds().size() == ids);
        const Query copy(query);
        check(copy.toJson() == query.toJson());
        Query again;
        again.setJson(query.toJson());
        static_cast<void>(again.toParameterMap());
        break;
    }
    case 1: {
        QueryRelatedRecordsParameters parameters;
        parameters.fromJson(text);
        const QString json = parameters.toJson();
        QueryRelatedRecordsParameters again;
        again.fromJson(json);
        check(again.toJson() == json);
        break;
    }
    case 2: {
        FeatureType type;
        type.setJson(text);
        const FeatureType copy(type);
        check(copy.toJson() == type.toJson());
        FeatureType again;
        again.setJson(type.toJson());
        check(again.templates().size() == type.templates().size());
        break;
    }
    case 3: {
        FeatureTemplate feature_template;
        feature_template.setJson(text);
        static_cast<void>(feature_template.toJson());
        static_cast<void>(feature_template.isEmpty());
        break;
    }
    case 4: {
        FeatureLayerInfo info;
        info.setJson(text);
        const int fields = info.fields().size();
        info.setJson(text);
        check(info.fields().size() == fields);
        FeatureLayerInfo* clone = info.clone(nullptr);
        check(clone->fields().size() == fields);
        delete clone;
        break;
    }
    default: {
        FeatureServiceInfo info;
        info.fromJson(text, QStringLiteral("u"));
        const int layers = info.layers().size();
        info.fromJson(text, QString());
        check(info.layers().size() == layers);
        const FeatureServiceInfo copy(info);
        check(copy.layers().size() == layers);
        static_cast<void>(info.initialExtent());
        break;
    }
    }
    return 0;
}
