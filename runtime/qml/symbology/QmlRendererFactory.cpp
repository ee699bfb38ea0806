/*
 * Chooses the QML class for a public renderer by its type number and wraps it. createFromJson
 * parses a map into a new renderer, passes it to create() and then settles who deletes it.
 */
#include "symbology/QmlRendererFactory.h"

#include "core/QmlJsonUtility.h"
#include "symbology/QmlClassBreaksRenderer.h"
#include "symbology/QmlSimpleRenderer.h"
#include "symbology/QmlUniqueValueRenderer.h"

#include "symbology/renderer_from_json.h"
#include "vocabulary/qml_creation_lists.h"

#include <QQmlEngine>

QmlRenderer* QmlRendererFactory::create(VexaRuntimeQt::Renderer* renderer, QObject* parent)
{
    if (!renderer)
        return nullptr;
    QmlRenderer* object = nullptr;
    switch (renderer->type()) {
    case QmlEnums::RendererTypeSimple:
        // Number and class must both fit; if the cast fails, object stays null and the caller gets
        // null.
        if (auto* simple = qobject_cast<VexaRuntimeQt::SimpleRenderer*>(renderer))
            object = new QmlSimpleRenderer(simple, parent);
        break;
    case QmlEnums::RendererTypeUniqueValue:
        if (auto* uniqueValue = qobject_cast<VexaRuntimeQt::UniqueValueRenderer*>(renderer))
            object = new QmlUniqueValueRenderer(uniqueValue, parent);
        break;
    case QmlEnums::RendererTypeClassBreak:
        if (auto* classBreaks = qobject_cast<VexaRuntimeQt::ClassBreaksRenderer*>(renderer))
            object = new QmlClassBreaksRenderer(classBreaks, parent);
        break;
    default:
        break;
    }
    // Without a parent, the engine may collect the object once no script refers to it; with one,
    // it lives until the parent deletes it.
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}

// The new public renderer would have no owner: it lives and dies with the
// QML object made for it.
QmlRenderer* QmlRendererFactory::createFromJson(const QString& typeName, const QVariantMap& json)
{
    if (!VexaRuntimeQt::renderer_type_names().contains(typeName))
        return nullptr;
    VexaRuntimeQt::Renderer* renderer = VexaRuntimeQt::renderer_from_json(QmlJsonUtility::toJsonString(json), nullptr);
    QmlRenderer* object = create(renderer, nullptr);
    // On success the renderer becomes a child and is deleted with its wrapper. Otherwise it is
    // deleted here: a dictionary renderer (type 4) falls to the default case, create() returns
    // null and the renderer goes. Deleting null after a failed parse does nothing.
    if (object)
        renderer->setParent(object);
    else
        delete renderer;
    return object;
}
