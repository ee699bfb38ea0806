#pragma once

#include <QObject>

// Common base of most framework types, so QML code can name the base type.
class VelkitObject : public QObject
{
    Q_OBJECT

public:
    explicit VelkitObject(QObject* parent = nullptr);
};
