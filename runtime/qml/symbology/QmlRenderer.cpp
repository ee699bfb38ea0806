/*
 * Gives QML renderers their JSON, type and feature symbols by way of rtRenderer(), which may
 * return null at any time. Each method therefore fetches the pointer anew and has an answer for
 * null: empty text, type 0, no symbol, or no write.
 */
#include "symbology/QmlRenderer.h"

#include "core/QmlBoundary.h"
#include "core/QmlJsonUtility.h"
#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "symbology/QmlRenderableFeatureSource.h"
#include "symbology/QmlSymbolFactory.h"

#include "symbology/renderer_from_json.h"

#include <QMetaEnum>

#include <memory>

QmlRenderer::QmlRenderer(QObject* parent)
    : QmlObject(parent)
{ }

// Nothing to signal at this level: json has no notify signal and rendererType is constant.
void QmlRenderer::emitAllChanged() { }

QString QmlRenderer::runtimeJsonText() const
{
    const VexaRuntimeQt::Renderer* renderer = rtRenderer();
    if (!renderer)
        return {};
    return QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { return renderer->toJson(); }, QmlBoundary::Report::Warning);
}

void QmlRenderer::setJson(const QVariantMap& json)
{
    VexaRuntimeQt::Renderer* renderer = rtRenderer();
    if (!renderer)
        return;
    const QString text = QmlJsonUtility::toJsonString(json);
    // A throwaway parse that only reveals the type, so the held renderer stays untouched until the
    // kinds agree. The unique_ptr deletes it on return.
    const std::unique_ptr<VexaRuntimeQt::Renderer> probe(VexaRuntimeQt::renderer_from_json(text, nullptr));
    // Text that yields no renderer counts as type 0, which differs from any real type held: with a
    // held type of 4, 0 != 4 refuses it.
    const int incoming = probe ? probe->type() : 0;
    if (incoming != renderer->type()) {
        qCWarning(qmlSymbologyCategory) << Q_FUNC_INFO << "Incompatible renderer for" << objectType() << "type"
                                        << rendererTypeKey(renderer->type()) << "from type" << rendererTypeKey(incoming)
                                        << QmlLogRedaction::redacted(json);
        return;
    }
    // What was read before a failure stays: it is announced below.
    QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { renderer->fromJson(text); }, QmlBoundary::Report::Warning);
    emitAllChanged();
}

QmlEnums::RendererType QmlRenderer::rendererType() const
{
    const VexaRuntimeQt::Renderer* renderer = rtRenderer();
    return static_cast<QmlEnums::RendererType>(renderer ? renderer->type() : 0);
}

QmlSymbol* QmlRenderer::featureSymbol(QObject* feature)
{
    const VexaRuntimeQt::Renderer* renderer = rtRenderer();
    if (!renderer)
        return nullptr;
    // The interface is no QObject, so the cast goes sideways through RTTI. A null feature, or an
    // object without the interface, gives null, and the renderer is then asked for its symbol
    // without a feature.
    const auto* source = dynamic_cast<const QmlRenderableFeatureSource*>(feature);
    return QmlSymbolFactory::create(renderer->symbol(source ? source->renderableFeature() : nullptr), nullptr);
}

QString QmlRenderer::rendererTypeKey(int type)
{
    const char* key = QMetaEnum::fromType<QmlEnums::RendererType>().valueToKey(type);
    return key ? QString::fromLatin1(key) : QString();
}
