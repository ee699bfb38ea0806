#pragma once

// A QML engine with the runtime's image provider, made afresh for each case
// after the process-wide provider is forgotten (for the runtime QML module's
// tests).

#include "core/QmlImageProvider.h"
#include "plugin/QmlUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QVariant>

#include <memory>

class ImageProviderEngineFixture : public ::testing::Test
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

    std::unique_ptr<QQmlEngine> engine;
    QmlImageProvider* provider = nullptr;
};
