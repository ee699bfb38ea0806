#include "FakePositionFactory.h"

#include <QObject>

class FakePositionSource : public QObject, public FakePositionFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.position.sourcefactory/5.0" FILE "fakepositionsource.json")
    Q_INTERFACES(QGeoPositionInfoSourceFactory)
};

#include "FakePositionSource.moc"
