#pragma once

#include "routing/NAFeatures.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Graphic;
class NA_features_as_feature_impl;

// A solve's input as a list of graphics, which the caller keeps alive.
class NAFeaturesAsFeature : public NAFeatures
{
    Q_OBJECT

public:
    explicit NAFeaturesAsFeature(QObject* parent = nullptr);
    ~NAFeaturesAsFeature() override;

    QList<Graphic*> features() const;
    // Replaces the list as it is, null entries included.
    void setFeatures(const QList<Graphic*>& features);
    void addFeature(Graphic* feature);
    // Appends the entries that are not null, in order.
    void addFeatures(const QList<Graphic*>& features);
    // Empties the list; the graphics stay.
    void clearFeatures();

    bool hasZ() const;
    void setHasZ(bool hasZ);
    bool doNotLocateOnRestrictedElements() const;
    void setDoNotLocateOnRestrictedElements(bool doNotLocate);
    // Sends the points as "x,y;x,y" text in place of JSON.
    bool compressedRequest() const;
    void setCompressedRequest(bool compressed);
    QString url() const;
    void setUrl(const QString& url);

private:
    NA_features_as_feature_impl* impl() const;
};

} // namespace VexaRuntimeQt
