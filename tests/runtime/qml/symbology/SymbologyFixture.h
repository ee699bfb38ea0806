#pragma once

// An engine with the runtime's image provider, and the objects of a test
// placed in it as declared objects would be.

#include "core/QmlImageProvider.h"
#include "plugin/QmlUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <vector>

class SymbologyFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qApp->setProperty(QmlImageProvider::globalProperty(), QVariant());
        engine = std::make_unique<QQmlEngine>();
        QmlUtils::initializeImageProvider(engine.get());
        provider = dynamic_cast<QmlImageProvider*>(engine->imageProvider(QmlImageProvider::providerId()));
        ASSERT_TRUE(provider);
    }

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

    std::unique_ptr<QQmlEngine> engine;
    QmlImageProvider* provider = nullptr;
    std::vector<std::unique_ptr<QObject>> objects;
};
