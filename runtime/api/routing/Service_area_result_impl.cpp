#include "routing/Service_area_result_impl.h"

#include "core/json_to_variant.h"

namespace VexaRuntimeQt {

Service_area_result_impl::Service_area_result_impl(QObject* parent)
    : NA_result_impl(parent)
{ }

Service_area_result_impl::~Service_area_result_impl() = default;

void Service_area_result_impl::from_json(const QString& json)
{
    QVariantMap reply;
    if (!json_to_variant_map(reply, json))
        reply.clear();
    if (FeatureSet* set = read_feature_set(reply, QStringLiteral("saPolygons")))
        polygons_ = set;
    if (FeatureSet* set = read_feature_set(reply, QStringLiteral("saPolylines")))
        polylines_ = set;
    if (FeatureSet* set = read_feature_set(reply, QStringLiteral("facilities")))
        facilities_ = set;
    read_barriers(reply);
    read_messages(reply, false);
}

} // namespace VexaRuntimeQt
