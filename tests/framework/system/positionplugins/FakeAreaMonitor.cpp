#include "FakePositionFactory.h"

#include <QObject>

class FakeAreaMonitor : public QObject, public FakePositionFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.position.sourcefactory/5.0" FILE "fakeareamonitor.json")
    Q_INTERFACES(QGeoPositionInfoSourceFactory)
};

#include "FakeAreaMonitor.moc"
