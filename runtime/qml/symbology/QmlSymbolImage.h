#pragma once

#include "core/QmlImageSource.h"
#include "core/QmlObject.h"
#include "geometry/QmlGeometry.h"
#include "symbology/QmlSymbol.h"

#include "geometry/Geometry.h"
#include "symbology/Symbol.h"

#include <QColor>
#include <QMutex>
#include <QSize>
#include <QUrl>

// SymbolImage: a swatch of a symbol drawn on a geometry, served as the image
// "image" of its own image source. Made by a symbol's symbolImage(), as its
// child.
//
// Qt Quick asks for the image on its image thread: the image keeps its own
// copy of the symbol (edits of the symbol object do not reach it until
// `symbol` is written again) and copies what it draws under its lock.
class QmlSymbolImage : public QmlObject, public QmlImageSource
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url NOTIFY imageChanged)
    Q_PROPERTY(QmlSymbol* symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)
    Q_PROPERTY(QmlGeometry* geometry READ geometry WRITE setGeometry NOTIFY geometryChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QSize defaultSize READ defaultSize WRITE setDefaultSize NOTIFY defaultSizeChanged)

public:
    // A side longer than this is drawn at this length.
    static constexpr int maximumSide = 4096;

    QmlSymbolImage(const VexaRuntimeQt::Symbol& symbol, const VexaRuntimeQt::Geometry& geometry,
        const QColor& backgroundColor, QObject* parent);
    ~QmlSymbolImage() override;

    QUrl url();
    // A new object over a copy of the held symbol; null for a kind without
    // a QML class.
    QmlSymbol* symbol() const;
    // Null is ignored.
    void setSymbol(QmlSymbol* symbol);
    // A new object over the held geometry.
    QmlGeometry* geometry() const;
    // Null is ignored.
    void setGeometry(QmlGeometry* geometry);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    QSize defaultSize() const;
    void setDefaultSize(const QSize& size);

    // The requested size where it is positive, else the default size, each
    // side at most maximumSide.
    QImage requestImage(const QString& imageId, QSize* size, const QSize& requestedSize) override;

signals:
    void imageChanged();
    void symbolChanged();
    void geometryChanged();
    void backgroundColorChanged();
    void defaultSizeChanged();

private:
    mutable QMutex m_lock;
    VexaRuntimeQt::Symbol m_symbol;
    VexaRuntimeQt::Geometry m_geometry;
    QColor m_backgroundColor;
    QSize m_defaultSize { 72, 72 };
};
