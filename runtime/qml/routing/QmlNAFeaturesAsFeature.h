#pragma once

#include "routing/QmlNAFeatures.h"

#include "routing/NAFeaturesAsFeature.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QVariant>

class QmlGraphic;

namespace VexaRuntimeQt {
class Graphic;
} // namespace VexaRuntimeQt

// A solve's input as graphics. Graphics built here from maps, and those
// whose QML wrapper owned them, become children of the public object, so
// that they live as long as it lists them, whichever wrapper of it scripts
// collect; a value that gives no graphic is left out.
class QmlNAFeaturesAsFeature : public QmlNAFeatures
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlGraphic> features READ features NOTIFY featuresChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool hasZ READ hasZ WRITE setHasZ NOTIFY hasZChanged)
    Q_PROPERTY(bool doNotLocateOnRestrictedElements READ doNotLocateOnRestrictedElements WRITE
            setDoNotLocateOnRestrictedElements NOTIFY doNotLocateOnRestrictedElementsChanged)
    Q_PROPERTY(bool compressedRequest READ compressedRequest WRITE setCompressedRequest NOTIFY compressedRequestChanged)

public:
    explicit QmlNAFeaturesAsFeature(QObject* parent = nullptr);
    // For a public object (not owned).
    QmlNAFeaturesAsFeature(VexaRuntimeQt::NAFeaturesAsFeature* features, QObject* parent);
    ~QmlNAFeaturesAsFeature() override;

    VexaRuntimeQt::NAFeatures* naFeatures() override;
    const VexaRuntimeQt::NAFeatures* naFeatures() const override;
    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QQmlListProperty<QmlGraphic> features();
    QString url() const;
    void setUrl(const QString& url);
    bool hasZ() const;
    void setHasZ(bool hasZ);
    bool doNotLocateOnRestrictedElements() const;
    void setDoNotLocateOnRestrictedElements(bool doNotLocate);
    bool compressedRequest() const;
    void setCompressedRequest(bool compressed);

    Q_INVOKABLE void addFeature(const QVariant& feature);
    Q_INVOKABLE void addFeatures(const QVariant& features);
    Q_INVOKABLE void setFeatures(const QVariant& features);
    Q_INVOKABLE void clearFeatures();

signals:
    void featuresChanged();
    void urlChanged();
    void hasZChanged();
    void doNotLocateOnRestrictedElementsChanged();
    void compressedRequestChanged();

private:
    QList<VexaRuntimeQt::Graphic*> graphicsOf(const QVariant& value);
    void changed();

    static int featureCount(QQmlListProperty<QmlGraphic>* list);
    static QmlGraphic* featureAt(QQmlListProperty<QmlGraphic>* list, int index);

    QPointer<VexaRuntimeQt::NAFeaturesAsFeature> m_features;
    QList<VexaRuntimeQt::Graphic*> m_cache;
};
