#pragma once

#include "core/QmlEnums.h"
#include "core/QmlObject.h"

#include "symbology/Renderer.h"

class QmlSymbol;

// The base of the runtime's QML renderers. Each wraps one public renderer:
// its own child when made in QML, someone else's (a layer's) when made by
// QmlRendererFactory; a renderer deleted by its owner leaves the object
// answering as an empty one.
class QmlRenderer : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QmlEnums::RendererType rendererType READ rendererType CONSTANT)

public:
    explicit QmlRenderer(QObject* parent = nullptr);

    virtual VexaRuntimeQt::Renderer* rtRenderer() = 0;
    virtual const VexaRuntimeQt::Renderer* rtRenderer() const = 0;
    virtual void emitAllChanged();

    QObject* rtObject() override { return rtRenderer(); }
    const QObject* rtObject() const override { return rtRenderer(); }
    QString runtimeJsonText() const override;
    // JSON of another kind, of no kind or that does not parse is refused
    // whole, with a warning.
    void setJson(const QVariantMap& json) override;

    QmlEnums::RendererType rendererType() const;

    // The symbol for a QML feature or graphic, or for none when null.
    Q_INVOKABLE QmlSymbol* featureSymbol(QObject* feature);

    // The key of the type in QmlEnums::RendererType; null without one (4,
    // dictionary).
    static QString rendererTypeKey(int type);
};
