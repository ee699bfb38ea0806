#pragma once

#include <QQmlExtensionPlugin>

class QQmlEngine;

// Entry of the QML module Terrix.Velkit.Runtime: registers the runtime's
// types once per process, and sets up every engine that imports the module
// (logging switch, the embedded sub-modules' import path, translations, the
// image provider). Its entry points and metadata block are written out in
// VelkitRuntimePlugin.cpp: moc leaves an empty "MetaData" object out.
class VelkitRuntimePlugin : public QQmlExtensionPlugin
{
    Q_OBJECT

public:
    void registerTypes(const char* uri) override;
    void initializeEngine(QQmlEngine* engine, const char* uri) override;
};
