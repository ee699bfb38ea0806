#include "AppView.h"

#include "base/VelkitLogging.h"

#include <QQmlEngine>

AppView::AppView(QWindow* parent)
    : QQuickView(parent)
{
    connect(engine(), &QQmlEngine::warnings, this, &AppView::onWarnings);
}

void AppView::onWarnings(const QList<QQmlError>& warnings)
{
    for (const QQmlError& warning : warnings)
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << warning.toString();
}
