#pragma once

#include "core/QmlEnums.h"

#include <QObject>
#include <QString>

// An error a runtime QML object reports through its error signal: a category
// and a description. Scripts own the object they receive; a C++ receiver that
// keeps one gives it a parent (or C++ ownership) and then owns it.
class QmlError : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::Category category READ category CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)

public:
    QmlError(QmlEnums::Category category, const QString& description, QObject* parent);

    QmlEnums::Category category() const { return m_category; }
    QString description() const { return m_description; }

private:
    const QmlEnums::Category m_category;
    const QString m_description;
};
