/*
 * Wraps a simple renderer, its own or a borrowed one, and replaces it when QML assigns a symbol.
 */
#include "symbology/QmlSimpleRenderer.h"

#include "symbology/QmlSymbolFactory.h"

QmlSimpleRenderer::QmlSimpleRenderer(QObject* parent)
    : QmlRenderer(parent)
    , m_renderer(new VexaRuntimeQt::SimpleRenderer(this))
{ }

QmlSimpleRenderer::QmlSimpleRenderer(VexaRuntimeQt::SimpleRenderer* renderer, QObject* parent)
    : QmlRenderer(parent)
    , m_renderer(renderer)
{ }

void QmlSimpleRenderer::emitAllChanged()
{
    QmlRenderer::emitAllChanged();
    emit symbolChanged();
}

QmlSymbol* QmlSimpleRenderer::symbol() const
{
    // m_renderer turns null by itself when its owner deletes the renderer.
    return m_renderer ? QmlSymbolFactory::create(m_renderer->symbol(nullptr), nullptr) : nullptr;
}

void QmlSimpleRenderer::setSymbol(QmlSymbol* symbol)
{
    if (!symbol)
        return;
    m_renderer = new VexaRuntimeQt::SimpleRenderer(symbol->rtSymbol(), this);
    emit symbolChanged();
    // rtObject() now answers with a different renderer; sent after the pointer is replaced.
    emit objectChanged();
}
