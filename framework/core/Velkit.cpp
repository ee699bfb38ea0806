#include "Velkit.h"

#include "ColorUtility.h"
#include "Environment.h"
#include "StandardPaths.h"
#include "VelkitLogging.h"

#include <QGuiApplication>
#include <QScreen>

Velkit::Velkit(QObject* parent)
    : QObject(parent)
{
    // The display services need a GUI application; without one the singleton
    // still serves everything else instead of ending the process.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "This is not a GUI application";
        return;
    }

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "devicePixelRatio" << qApp->devicePixelRatio();
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "primaryScreen.physicalDotsPerInch"
                                    << screen->physicalDotsPerInch();
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "primaryScreen.logicalDotsPerInch"
                                    << screen->logicalDotsPerInch();
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "referenceDotsPerInch" << kReferenceDotsPerInch;
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Velkit::onLogicalDotsPerInchChanged);
    }
}

double Velkit::displayScaleFactor() const
{
    if (m_scaleOverride > 0)
        return m_scaleOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / kReferenceDotsPerInch : 1.0;
}

void Velkit::setDisplayScaleFactor(double scale)
{
    if (scale <= 0) {
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "Reset to default scale factor";
        scale = 0;
    }
    m_scaleOverride = scale;
    emit displayScaleFactorChanged();
}

void Velkit::onLogicalDotsPerInchChanged(qreal dpi)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << dpi << qApp->devicePixelRatio()
                                << (screen ? screen->physicalDotsPerInch() : 0.0)
                                << (screen ? screen->logicalDotsPerInch() : 0.0);
    if (m_scaleOverride <= 0)
        emit displayScaleFactorChanged();
}

StandardPaths* Velkit::standardPaths()
{
    if (!m_standardPaths)
        m_standardPaths = new StandardPaths(this);
    return m_standardPaths;
}

Environment* Velkit::environment()
{
    if (!m_environment)
        m_environment = new Environment(this);
    return m_environment;
}

QColor Velkit::contrastColor(const QColor& color, const QColor& tintColor) const
{
    return ColorUtility::contrastColor(color, tintColor);
}

QColor Velkit::alphaColor(const QColor& color, qreal alpha) const
{
    return ColorUtility::alphaColor(color, alpha);
}
