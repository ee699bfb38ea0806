#include "Velkit.h"

#include "ColorUtility.h"
#include "Environment.h"
#include "StandardPaths.h"
#include "VelkitLogging.h"

#include <QGuiApplication>

Velkit::Velkit(QObject* parent)
    : QObject(parent)
{
    // The display services need a GUI application; without one the singleton
    // still serves everything else instead of ending the process.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "This is not a GUI application";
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
