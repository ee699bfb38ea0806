#pragma once

#include <QList>
#include <QQmlError>
#include <QQuickView>

// A window that plays one app. The engine's warnings reach onWarnings, which
// writes them to the log, where a player's own view may show them too.
class AppView : public QQuickView
{
    Q_OBJECT

public:
    explicit AppView(QWindow* parent = nullptr);

public slots:
    virtual void onWarnings(const QList<QQmlError>& warnings);
};
