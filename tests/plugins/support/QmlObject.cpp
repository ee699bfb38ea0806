/*
 * Makes an engine, then an object from the QML text; on failure object is null and errors says
 * why.
 */
#include "QmlObject.h"

#include <QQmlComponent>

QmlObject::QmlObject(const QByteArray& source)
    : engine(std::make_unique<QQmlEngine>())
{
    engine->addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
    QQmlComponent component(engine.get());
    component.setData(source, QUrl());
    object.reset(component.create());
    errors = component.errorString();
}
