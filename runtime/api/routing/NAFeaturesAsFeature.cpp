/*
 * Gives typed access to the fields of the implementation that NAFeatures holds and turns into
 * JSON. Nothing is cached here, so a value set now is what the next json() call finds.
 */
#include "routing/NAFeaturesAsFeature.h"

#include "routing/NA_features_as_feature_impl.h"

namespace VexaRuntimeQt {

NAFeaturesAsFeature::NAFeaturesAsFeature(QObject* parent)
    : NAFeatures(new NA_features_as_feature_impl(), parent)
{ }

NAFeaturesAsFeature::~NAFeaturesAsFeature() = default;

NA_features_as_feature_impl* NAFeaturesAsFeature::impl() const
{
    // The unchecked cast is valid because the constructor, the one place that supplies the
    // pointer, makes exactly this type.
    return static_cast<NA_features_as_feature_impl*>(get_impl());
}

QList<Graphic*> NAFeaturesAsFeature::features() const
{
    // The caller gets its own list of the same pointers: appending to it leaves this collection
    // alone, changing a graphic does not.
    return impl()->features;
}

void NAFeaturesAsFeature::setFeatures(const QList<Graphic*>& features)
{
    impl()->features = features;
}

void NAFeaturesAsFeature::addFeature(Graphic* feature)
{
    // Unlike addFeatures(), this appends a null too, so readers of the list must test each entry.
    impl()->features.append(feature);
}

void NAFeaturesAsFeature::addFeatures(const QList<Graphic*>& features)
{
    for (Graphic* feature : features) {
        if (feature)
            impl()->features.append(feature);
    }
}

void NAFeaturesAsFeature::clearFeatures()
{
    impl()->features.clear();
}

bool NAFeaturesAsFeature::hasZ() const
{
    return impl()->has_z;
}

void NAFeaturesAsFeature::setHasZ(bool hasZ)
{
    impl()->has_z = hasZ;
}

bool NAFeaturesAsFeature::doNotLocateOnRestrictedElements() const
{
    return impl()->do_not_locate_on_restricted_elements;
}

void NAFeaturesAsFeature::setDoNotLocateOnRestrictedElements(bool doNotLocate)
{
    impl()->do_not_locate_on_restricted_elements = doNotLocate;
}

bool NAFeaturesAsFeature::compressedRequest() const
{
    return impl()->compressed_request;
}

void NAFeaturesAsFeature::setCompressedRequest(bool compressed)
{
    impl()->compressed_request = compressed;
}

QString NAFeaturesAsFeature::url() const
{
    return impl()->url;
}

void NAFeaturesAsFeature::setUrl(const QString& url)
{
    impl()->url = url;
}

} // namespace VexaRuntimeQt
