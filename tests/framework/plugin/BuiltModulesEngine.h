#pragma once

#include <QQmlEngine>
#include <QString>
#include <memory>

// The folder of the built QML modules (bin/qml), and an engine that imports
// from it as an installed program does.
inline const QString kQmlDir = QStringLiteral(TALLYFORM_QML_DIR);

inline std::unique_ptr<QQmlEngine> makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(kQmlDir);
    return engine;
}
