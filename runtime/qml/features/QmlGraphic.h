#pragma once

#include "features/QmlFeature.h"

#include "features/Graphic.h"

#include <QList>
#include <QPointer>

class QmlGeometry;
class QmlSymbol;

namespace VexaRuntimeQt {
class GraphicsLayer;
} // namespace VexaRuntimeQt

// One drawable item: geometry, symbol, attributes, draw order, visibility
// and selection over a public graphic. Standalone it changes its public
// graphic; in a layer (a layer wrapper whose public graphics layer holds
// the graphic by an id > 0) every change goes through that public layer by
// id, so the drawing follows. The layer is any QML object whose runtime
// object is a public graphics layer: this package knows no layer types.
class QmlGraphic : public QmlFeature
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QString uniqueId READ uniqueId NOTIFY uniqueIdChanged)
    Q_PROPERTY(QmlGeometry* geometry READ geometry WRITE setGeometry NOTIFY geometryChanged)
    Q_PROPERTY(QmlSymbol* symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(QVariantMap attributes READ attributes WRITE setAttributes NOTIFY attributesChanged)
    Q_PROPERTY(int drawOrder READ drawOrder WRITE setDrawOrder NOTIFY drawOrderChanged)
    Q_PROPERTY(QmlObject* layer READ layer NOTIFY layerChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)

public:
    static constexpr bool sharedWrapperClass = true;

    // Declared in QML: a new public graphic of its own.
    explicit QmlGraphic(QObject* parent = nullptr);
    // For a public graphic (not owned); made through the registry.
    QmlGraphic(QObject* rtObject, QObject* parent);
    // The graphic of that id on the layer's public graphics layer.
    QmlGraphic(QmlObject* layer, qint64 id, QObject* parent = nullptr);
    ~QmlGraphic() override;

    VexaRuntimeQt::Feature* rtFeature() const override;
    VexaRuntimeQt::Graphic* rtGraphic() const { return m_graphic; }
    QVariantMap variantMap() const override;
    void setJson(const QVariantMap& json) override;

    QString uniqueId() const override;
    void setGeometry(QmlGeometry* geometry) override;
    QmlSymbol* symbol() const;
    void setSymbol(QmlSymbol* symbol);
    void setAttributes(const QVariantMap& attributes) override;
    int drawOrder() const;
    void setDrawOrder(int drawOrder);
    QmlObject* layer() const;
    bool isVisible() const;
    void setVisible(bool visible);
    bool isSelected() const;
    void setSelected(bool selected);

    // Told by the graphics layer when the graphic joins it.
    void setLayer(QmlObject* layer);
    // Writes the whole graphic into its layer; false when it is in none or
    // the layer refuses.
    bool updateInLayer();

    Q_INVOKABLE QmlGraphic* clone() const;
    Q_INVOKABLE void bringToFront();
    Q_INVOKABLE void sendToBack();
    Q_INVOKABLE void moveTo(const QVariant& point);

    // A public graphic from a Graphic (its own) or from a map of geometry,
    // symbol, attributes, draw order, visibility and selection (a new one,
    // the parent's child); null with a warning for anything else.
    static VexaRuntimeQt::Graphic* rtGraphic(const QVariant& value, QObject* parent);
    // The public graphics of a list of Graphic objects or of values that
    // rtGraphic takes, in order (null for an element it refuses). A public
    // graphic a wrapper owns moves to the parent first, so that it outlives
    // the wrapper.
    static QList<VexaRuntimeQt::Graphic*> rtGraphics(const QVariant& value, QObject* parent);

    void classBegin() override;
    void componentComplete() override;

signals:
    void uniqueIdChanged();
    void symbolChanged();
    void drawOrderChanged();
    void layerChanged();
    void visibleChanged();
    void selectedChanged();

private slots:
    void onInitGeometryChanged();
    void onInitSymbolChanged();

private:
    qint64 id() const;
    VexaRuntimeQt::GraphicsLayer* publicLayer() const;
    bool inLayer() const;
    bool requireLayer();
    void watchGraphic();
    void forgetInitObjects();
    void disconnectInitGeometry();

    QPointer<VexaRuntimeQt::Graphic> m_graphic;
    QPointer<QmlObject> m_layer;
    QPointer<QmlGeometry> m_initGeometry;
    QPointer<QmlSymbol> m_initSymbol;
    QMetaObject::Connection m_destroyed;
};
