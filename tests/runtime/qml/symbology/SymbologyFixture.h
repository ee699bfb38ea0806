#pragma once

// An engine with the runtime's image provider, and the objects of a test
// placed in it as declared objects would be.

#include "ImageProviderEngineFixture.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <vector>

class SymbologyFixture : public ImageProviderEngineFixture
{
protected:
    void TearDown() override
    {
        objects.clear();
        engine.reset();
    }

    // Owned by the test, in the engine's root context.
    template <typename T>
    T* keep(T* object)
    {
        if (object) {
            QQmlEngine::setContextForObject(object, engine->rootContext());
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
            objects.emplace_back(object);
        }
        return object;
    }

    // What the provider serves for an image:// URL.
    QImage served(const QUrl& url, QSize* size, const QSize& requested = QSize())
    {
        const QString prefix = QStringLiteral("image://%1/").arg(QmlImageProvider::providerId());
        return provider->requestImage(url.toString().mid(prefix.size()), size, requested);
    }

    std::vector<std::unique_ptr<QObject>> objects;
};
