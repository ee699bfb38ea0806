/*
 * Declares what markers of every kind share, without holding a symbol: subclasses supply one
 * through rtMarkerSymbol(), and all getters read it afresh. Writes go through the setters, which
 * signal, or through the JSON of QmlSymbol, which ends in emitAllChanged.
 */
#pragma once

#include "symbology/QmlSymbol.h"

#include "symbology/MarkerSymbol.h"

// The uncreatable base of the symbols drawn at points: rotation, size,
// offsets, anchors and angle alignment.
class QmlMarkerSymbol : public QmlSymbol
{
    Q_OBJECT
    Q_PROPERTY(float angle READ angle WRITE setAngle NOTIFY angleChanged)
    Q_PROPERTY(float width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(float height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(float xOffset READ xOffset WRITE setXOffset NOTIFY xOffsetChanged)
    Q_PROPERTY(float yOffset READ yOffset WRITE setYOffset NOTIFY yOffsetChanged)
    Q_PROPERTY(float xAnchor READ xAnchor WRITE setXAnchor NOTIFY xAnchorChanged)
    Q_PROPERTY(float yAnchor READ yAnchor WRITE setYAnchor NOTIFY yAnchorChanged)
    Q_PROPERTY(QmlEnums::MarkerAngleAlignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)

public:
    explicit QmlMarkerSymbol(QObject* parent = nullptr);

    // Both versions have to return the same object, since the setters use the first and the
    // getters the second. Neither may be called from this class's constructor or destructor, where
    // the subclass part does not exist.
    virtual VexaRuntimeQt::MarkerSymbol& rtMarkerSymbol() = 0;
    virtual const VexaRuntimeQt::MarkerSymbol& rtMarkerSymbol() const = 0;
    // A reference and not a copy, so that setJson in QmlSymbol assigns into the very symbol the
    // subclass holds.
    VexaRuntimeQt::Symbol& rtSymbol() override { return rtMarkerSymbol(); }
    const VexaRuntimeQt::Symbol& rtSymbol() const override { return rtMarkerSymbol(); }
    // An override calls this version too, or the properties below would go unannounced after a
    // JSON write.
    void emitAllChanged() override;

    float angle() const { return rtMarkerSymbol().angle(); }
    void setAngle(float angle);
    float width() const { return rtMarkerSymbol().width(); }
    void setWidth(float width);
    float height() const { return rtMarkerSymbol().height(); }
    void setHeight(float height);
    float xOffset() const { return rtMarkerSymbol().xOffset(); }
    void setXOffset(float xOffset);
    float yOffset() const { return rtMarkerSymbol().yOffset(); }
    void setYOffset(float yOffset);
    float xAnchor() const { return rtMarkerSymbol().xAnchor(); }
    void setXAnchor(float xAnchor);
    float yAnchor() const { return rtMarkerSymbol().yAnchor(); }
    void setYAnchor(float yAnchor);
    QmlEnums::MarkerAngleAlignment alignment() const;
    void setAlignment(QmlEnums::MarkerAngleAlignment alignment);

signals:
    void angleChanged();
    // QmlPictureMarkerSymbol declares its own widthChanged and heightChanged, which are separate
    // signals: a connection to one pair does not hear the other.
    void widthChanged();
    void heightChanged();
    void xOffsetChanged();
    void yOffsetChanged();
    void xAnchorChanged();
    void yAnchorChanged();
    void alignmentChanged();
};
