#pragma once

#include "symbology/QmlRenderer.h"
#include "symbology/QmlSymbol.h"

#include "symbology/SimpleRenderer.h"

#include <QPointer>

// SimpleRenderer: one symbol for every feature.
class QmlSimpleRenderer : public QmlRenderer
{
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "symbol")
    Q_PROPERTY(QmlSymbol* symbol READ symbol WRITE setSymbol NOTIFY symbolChanged)

public:
    explicit QmlSimpleRenderer(QObject* parent = nullptr);
    // Wraps a renderer someone else owns.
    QmlSimpleRenderer(VexaRuntimeQt::SimpleRenderer* renderer, QObject* parent);

    VexaRuntimeQt::Renderer* rtRenderer() override { return m_renderer; }
    const VexaRuntimeQt::Renderer* rtRenderer() const override { return m_renderer; }
    void emitAllChanged() override;

    QmlSymbol* symbol() const;
    // A new public renderer for the symbol, a child of this object; the old
    // one stays alive with this object, as a layer may still draw with it.
    // Null is ignored.
    void setSymbol(QmlSymbol* symbol);

signals:
    void symbolChanged();

private:
    QPointer<VexaRuntimeQt::SimpleRenderer> m_renderer;
};
