#pragma once

#include "core/QmlImageSource.h"
#include "core/QmlObject.h"

#include "map/LayerLegendInfo.h"

#include <QList>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QUrl>

class QmlEnvelope;
class QmlLayerLegendInfo;
class QmlSpatialReference;
class QmlUserCredentials;

namespace VexaRuntimeQt {
class Layer;
class UserCredentials;
} // namespace VexaRuntimeQt

// The base of every QML layer: one wrapper per public layer (the registry's
// identity wrapper), forwarding the common properties, turning the layer's
// creation, error and progress signals into status, error and progress, and
// serving the layer's image as its thumbnail ("thumbnail"). Each concrete
// type holds its public layer and hands it out through rtLayer().
class QmlLayer : public QmlObject, public QmlImageSource
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::LayerType layerType READ layerType CONSTANT)
    Q_PROPERTY(QString layerTypeString READ layerTypeString CONSTANT)
    Q_PROPERTY(QString error READ error NOTIFY statusChanged)
    Q_PROPERTY(int layerId READ layerId NOTIFY layerIdChanged)
    Q_PROPERTY(QmlEnums::LayerStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString statusString READ statusString NOTIFY statusChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString copyrightText READ copyrightText WRITE setCopyrightText NOTIFY copyrightTextChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(double minScale READ minScale WRITE setMinScale NOTIFY minScaleChanged)
    Q_PROPERTY(double maxScale READ maxScale WRITE setMaxScale NOTIFY maxScaleChanged)
    Q_PROPERTY(double resolution READ resolution)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QList<double> resolutionList READ resolutionList)
    Q_PROPERTY(
        QString serviceDescription READ serviceDescription WRITE setServiceDescription NOTIFY serviceDescriptionChanged)
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(QmlEnvelope* extent READ extent)
    Q_PROPERTY(QmlEnvelope* fullExtent READ fullExtent)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference)
    Q_PROPERTY(QmlSpatialReference* defaultSpatialReference READ defaultSpatialReference)
    Q_PROPERTY(QQuickItem* map READ map CONSTANT)
    Q_PROPERTY(QUrl thumbnail READ thumbnail WRITE setThumbnail NOTIFY thumbnailUrlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QQmlListProperty<QmlLayerLegendInfo> legend READ legend NOTIFY legendChanged)

public:
    static constexpr bool sharedWrapperClass = true;

    // A registry wrapper: a declaring subclass calls attachRtObject.
    explicit QmlLayer(QObject* parent = nullptr);
    ~QmlLayer() override;

    virtual QObject* rtLayerObject() const = 0;
    virtual VexaRuntimeQt::Layer* rtLayer() const = 0;
    virtual void connectSignals();
    virtual void disconnectSignals();
    virtual void initializeProperties(const QVariantMap& properties);

    QObject* rtObject() override { return rtLayerObject(); }
    const QObject* rtObject() const override { return rtLayerObject(); }
    QImage requestImage(const QString& imageId, QSize* size, const QSize& requestedSize) override;

    QmlEnums::LayerType layerType() const;
    QString layerTypeString() const;
    QString error() const { return m_error; }
    int layerId() const;
    QmlEnums::LayerStatus status() const;
    QString statusString() const;
    QString name() const;
    void setName(const QString& name);
    QString description() const;
    void setDescription(const QString& description);
    QString copyrightText() const;
    void setCopyrightText(const QString& text);
    double opacity() const;
    void setOpacity(double opacity);
    bool isVisible() const;
    void setVisible(bool visible);
    double minScale() const;
    void setMinScale(double scale);
    double maxScale() const;
    void setMaxScale(double scale);
    double resolution() const;
    double progress() const { return m_progress; }
    QList<double> resolutionList() const;
    QString serviceDescription() const;
    void setServiceDescription(const QString& description);
    virtual QString url() const;
    QmlEnvelope* extent() const;
    QmlEnvelope* fullExtent() const;
    QmlSpatialReference* spatialReference() const;
    QmlSpatialReference* defaultSpatialReference() const;
    // The QML map item showing the layer, found through the "QmlMap"
    // property of its public map; null outside a map.
    QQuickItem* map() const;
    QUrl thumbnail();
    void setThumbnail(const QUrl& url);
    // A new wrapper on every read; null without credentials.
    QmlUserCredentials* credentials() const;
    // Ignored while initializing; an errored layer starts again with them,
    // an initialized one keeps what it has.
    virtual void setCredentials(QmlUserCredentials* credentials);
    QQmlListProperty<QmlLayerLegendInfo> legend();

    Q_INVOKABLE void initialize();
    Q_INVOKABLE bool moveUp();
    Q_INVOKABLE bool moveDown();
    Q_INVOKABLE bool moveToTop();
    Q_INVOKABLE bool moveToBottom();

    static const QString& thumbnailId();
    // The largest thumbnail read from a file, in pixels: a bigger image is
    // refused before it is decoded.
    static constexpr qint64 maxThumbnailPixels = 4096 * 4096;

public slots:
    virtual void onLayerCreateComplete();
    void onLayerCreateError(const QString& error);
    void onLayerProgress(int progress);

signals:
    void progressChanged();
    void statusChanged();
    void layerIdChanged();
    void urlChanged();
    void visibleChanged();
    void nameChanged();
    void descriptionChanged();
    void copyrightTextChanged();
    void opacityChanged();
    void minScaleChanged();
    void maxScaleChanged();
    void serviceDescriptionChanged();
    void thumbnailUrlChanged();
    void credentialsChanged();
    void legendChanged();

protected:
    // The public layer only points at its credentials. Credentials declared
    // in QML die with their wrapper, which the collector may take while the
    // layer still sends them, and any other public object has an owner of its
    // own: so the layer is handed ones this wrapper owns, the declared object
    // itself (lent, so that later edits of it still count and it goes back
    // to its wrapper when the layer goes) or else a copy.
    VexaRuntimeQt::UserCredentials* keptCredentials(QmlUserCredentials* credentials);
    bool isOwnedHere(const QObject* object) const;

private:
    enum class Move { Up, Down, ToTop, ToBottom };
    bool move(Move move);
    void fillLegendCache();
    static int legendCount(QQmlListProperty<QmlLayerLegendInfo>* list);
    static QmlLayerLegendInfo* legendAt(QQmlListProperty<QmlLayerLegendInfo>* list, int index);

    QList<VexaRuntimeQt::LayerLegendInfo> m_legendCache;
    QString m_error;
    double m_progress = 0;
};
