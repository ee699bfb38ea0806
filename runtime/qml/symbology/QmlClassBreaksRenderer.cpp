/*
 * Exposes a class breaks renderer to scripts, with its breaks as a list that can be declared,
 * appended to and cleared. Text, number and type writes reach the renderer only when the value
 * differs, and then signal. List appends and clears run through addBreak() and removeAll(), which,
 * like removeBreak(), finish in breaksChanged() so that the cached list is dropped before anyone
 * is told. The renderer may belong to someone else, so methods test the pointer before using it.
 */
#include "symbology/QmlClassBreaksRenderer.h"

#include "symbology/QmlSymbolFactory.h"

#include "core/Exception.h"

#include <cmath>

namespace {

// Both NaN (unset) counts as equal, so writing the unset value is no change.
bool sameNumber(double a, double b)
{
    // NaN compares unequal even to itself, hence the second test: NaN with NaN gives true, 5 with
    // NaN gives false.
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

QmlClassBreaksRenderer::QmlClassBreaksRenderer(QObject* parent)
    : QmlRenderer(parent)
    , m_renderer(new VexaRuntimeQt::ClassBreaksRenderer(this))
{ }

// No parent is set, so the owner may delete the renderer at any time; the QPointer then turns null
// and the getters return their fallbacks.
QmlClassBreaksRenderer::QmlClassBreaksRenderer(VexaRuntimeQt::ClassBreaksRenderer* renderer, QObject* parent)
    : QmlRenderer(parent)
    , m_renderer(renderer)
{ }

void QmlClassBreaksRenderer::emitAllChanged()
{
    QmlRenderer::emitAllChanged();
    // Has to come before classBreaksChanged: a handler may read the list at once and would
    // otherwise get the old entries from the cache.
    m_breaks.invalidate();
    emit attributeNameChanged();
    emit defaultLabelChanged();
    emit minimumValueChanged();
    emit normalizationFieldChanged();
    emit normalizationTotalChanged();
    emit normalizationTypeChanged();
    emit defaultSymbolChanged();
    emit classBreaksChanged();
}

QString QmlClassBreaksRenderer::attributeName() const
{
    return m_renderer ? m_renderer->attributeName() : QString();
}

void QmlClassBreaksRenderer::setAttributeName(const QString& name)
{
    if (!m_renderer || name == attributeName())
        return;
    m_renderer->setAttributeName(name);
    emit attributeNameChanged();
}

QString QmlClassBreaksRenderer::defaultLabel() const
{
    return m_renderer ? m_renderer->defaultLabel() : QString();
}

void QmlClassBreaksRenderer::setDefaultLabel(const QString& label)
{
    if (!m_renderer || label == defaultLabel())
        return;
    m_renderer->setDefaultLabel(label);
    emit defaultLabelChanged();
}

double QmlClassBreaksRenderer::minimumValue() const
{
    // NaN is also the unset value, so a script can't tell an unset minimum from a renderer that is
    // gone.
    return m_renderer ? m_renderer->minimumValue() : std::nan("");
}

void QmlClassBreaksRenderer::setMinimumValue(double value)
{
    if (!m_renderer || sameNumber(value, minimumValue()))
        return;
    m_renderer->setMinimumValue(value);
    emit minimumValueChanged();
}

QString QmlClassBreaksRenderer::normalizationField() const
{
    return m_renderer ? m_renderer->normalizationField() : QString();
}

void QmlClassBreaksRenderer::setNormalizationField(const QString& field)
{
    if (!m_renderer || field == normalizationField())
        return;
    m_renderer->setNormalizationField(field);
    emit normalizationFieldChanged();
}

double QmlClassBreaksRenderer::normalizationTotal() const
{
    return m_renderer ? m_renderer->normalizationTotal() : std::nan("");
}

void QmlClassBreaksRenderer::setNormalizationTotal(double total)
{
    if (!m_renderer || sameNumber(total, normalizationTotal()))
        return;
    m_renderer->setNormalizationTotal(total);
    emit normalizationTotalChanged();
}

QmlEnums::NormalizationType QmlClassBreaksRenderer::normalizationType() const
{
    return static_cast<QmlEnums::NormalizationType>(m_renderer ? m_renderer->normalizationType() : 0);
}

void QmlClassBreaksRenderer::setNormalizationType(QmlEnums::NormalizationType type)
{
    if (!m_renderer || type == normalizationType())
        return;
    m_renderer->setNormalizationType(type);
    emit normalizationTypeChanged();
}

QmlSymbol* QmlClassBreaksRenderer::defaultSymbol() const
{
    return m_renderer ? QmlSymbolFactory::create(m_renderer->defaultSymbol(), nullptr) : nullptr;
}

void QmlClassBreaksRenderer::setDefaultSymbol(QmlSymbol* symbol)
{
    if (!symbol) {
        warnNullValue("defaultSymbol");
        return;
    }
    // There is no comparison with the current symbol, so each write that isn't null signals, even
    // when the renderer is gone.
    if (m_renderer)
        m_renderer->setDefaultSymbol(symbol->rtSymbol());
    emit defaultSymbolChanged();
}

bool QmlClassBreaksRenderer::hasOverlaps() const
{
    return m_renderer && m_renderer->hasOverlaps();
}

QQmlListProperty<QmlClassBreakInfo> QmlClassBreaksRenderer::classBreaks()
{
    // The returned list points at m_breaks inside this object and must not be used after it is
    // destroyed.
    return m_breaks.property(this);
}

void QmlClassBreaksRenderer::addBreak(QmlClassBreakInfo* classBreak)
{
    if (!classBreak) {
        warnNullValue("classBreak");
        return;
    }
    if (!m_renderer)
        return;
    // The refusal is turned into an error on this object, because an exception must not travel
    // through the QML engine that may have made the call. Nothing was added, so the cache stays
    // and no change is signalled.
    try {
        m_renderer->addBreak(classBreak->rtInfo());
    } catch (const VexaRuntimeQt::Exception& refusal) {
        raiseError(QmlEnums::CategoryParameter, QString::fromUtf8(refusal.what()));
        return;
    }
    breaksChanged();
}

void QmlClassBreaksRenderer::removeBreak(QmlClassBreakInfo* classBreak)
{
    if (!classBreak) {
        warnNullValue("classBreak");
        return;
    }
    if (m_renderer)
        m_renderer->removeBreak(classBreak->rtInfo());
    // Signals whether or not a break matched, so a handler can't take the signal as proof of a
    // removal.
    breaksChanged();
}

void QmlClassBreaksRenderer::removeAll()
{
    if (m_renderer)
        m_renderer->removeAll();
    breaksChanged();
}

void QmlClassBreaksRenderer::breaksChanged()
{
    // An empty cache is what makes the next count or element read fetch the breaks from the
    // renderer again, so this precedes the signal.
    m_breaks.invalidate();
    emit classBreaksChanged();
}
