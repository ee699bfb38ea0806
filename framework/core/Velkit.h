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
    Q_PROPERTY(double displayScaleFactor READ displayScaleFactor WRITE setDisplayScaleFactor NOTIFY
                   displayScaleFactorChanged)

public:
    static constexpr const char* kVersion = "1.3.41";
    // Display scale is measured against this logical density.
    static constexpr double kReferenceDotsPerInch = 96.0;

    explicit Velkit(QObject* parent = nullptr);

    StandardPaths* standardPaths();
    QString version() const { return QString::fromLatin1(kVersion); }
    Environment* environment();

    // The scale set from QML when above 0, else the screen's logical density
    // over the reference density.
    double displayScaleFactor() const;
    void setDisplayScaleFactor(double scale);

    Q_INVOKABLE QColor contrastColor(const QColor& color, const QColor& tintColor = QColor()) const;
    Q_INVOKABLE QColor alphaColor(const QColor& color, qreal alpha) const;

signals:
    void displayScaleFactorChanged();

private slots:
    void onLogicalDotsPerInchChanged(qreal dpi);

private:
    double m_scaleOverride = 0;
    StandardPaths* m_standardPaths = nullptr;
    Environment* m_environment = nullptr;
};
