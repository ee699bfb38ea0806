#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class Environment;
class StandardPaths;

// The framework's QML singleton: one object per process, reached by every QML
// file as Velkit. Its service objects are its Qt children, made on first read.
class Velkit : public QObject
{
    Q_OBJECT

    Q_PROPERTY(StandardPaths* standardPaths READ standardPaths CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(Environment* environment READ environment CONSTANT)

public:
    static constexpr const char* kVersion = "1.3.41";

    explicit Velkit(QObject* parent = nullptr);

    StandardPaths* standardPaths();
    QString version() const { return QString::fromLatin1(kVersion); }
    Environment* environment();

    Q_INVOKABLE QColor contrastColor(const QColor& color, const QColor& tintColor = QColor()) const;
    Q_INVOKABLE QColor alphaColor(const QColor& color, qreal alpha) const;

private:
    StandardPaths* m_standardPaths = nullptr;
    Environment* m_environment = nullptr;
};
