#include "symbology/QmlUniqueValueRenderer.h"

#include "symbology/QmlSymbolFactory.h"

QmlUniqueValueRenderer::QmlUniqueValueRenderer(QObject* parent)
    : QmlRenderer(parent)
    , m_renderer(new VexaRuntimeQt::UniqueValueRenderer(this))
{ }

QmlUniqueValueRenderer::QmlUniqueValueRenderer(VexaRuntimeQt::UniqueValueRenderer* renderer, QObject* parent)
    : QmlRenderer(parent)
    , m_renderer(renderer)
{ }

void QmlUniqueValueRenderer::emitAllChanged()
{
    QmlRenderer::emitAllChanged();
    m_values.invalidate();
    emit attributeNamesChanged();
    emit defaultLabelChanged();
    emit defaultSymbolChanged();
    emit uniqueValuesChanged();
}

QStringList QmlUniqueValueRenderer::attributeNames() const
{
    return m_renderer ? m_renderer->attributeNames() : QStringList();
}

void QmlUniqueValueRenderer::setAttributeNames(const QStringList& names)
{
    if (!m_renderer || names == attributeNames())
        return;
    m_renderer->setAttributeNames(names);
    emit attributeNamesChanged();
}

QString QmlUniqueValueRenderer::defaultLabel() const
{
    return m_renderer ? m_renderer->defaultLabel() : QString();
}

void QmlUniqueValueRenderer::setDefaultLabel(const QString& label)
{
    if (!m_renderer || label == defaultLabel())
        return;
    m_renderer->setDefaultLabel(label);
    emit defaultLabelChanged();
}

QmlSymbol* QmlUniqueValueRenderer::defaultSymbol() const
{
    return m_renderer ? QmlSymbolFactory::create(m_renderer->defaultSymbol(), nullptr) : nullptr;
}

void QmlUniqueValueRenderer::setDefaultSymbol(QmlSymbol* symbol)
{
    if (!symbol) {
        warnNullValue("defaultSymbol");
        return;
    }
    if (m_renderer)
        m_renderer->setDefaultSymbol(symbol->rtSymbol());
    emit defaultSymbolChanged();
}

QQmlListProperty<QmlUniqueValueInfo> QmlUniqueValueRenderer::uniqueValues()
{
    return m_values.property(this);
}

void QmlUniqueValueRenderer::addValue(QmlUniqueValueInfo* uniqueValue)
{
    if (!uniqueValue) {
        warnNullValue("uniqueValue");
        return;
    }
    if (m_renderer)
        m_renderer->addValue(uniqueValue->rtInfo());
    valuesChanged();
}

void QmlUniqueValueRenderer::removeValue(QmlUniqueValueInfo* uniqueValue)
{
    if (!uniqueValue) {
        warnNullValue("uniqueValue");
        return;
    }
    if (m_renderer)
        m_renderer->removeValue(uniqueValue->rtInfo());
    valuesChanged();
}

void QmlUniqueValueRenderer::removeAll()
{
    if (m_renderer)
        m_renderer->removeAll();
    valuesChanged();
}

void QmlUniqueValueRenderer::valuesChanged()
{
    m_values.invalidate();
    emit uniqueValuesChanged();
}
