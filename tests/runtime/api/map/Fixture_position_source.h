#pragma once

// A position source for tests: emits the fixes the test hands it, as a Qt
// position source does.

#include <QGeoPositionInfo>
#include <QObject>

namespace VexaRuntimeQt::test {

class Fixture_position_source : public QObject
{
    Q_OBJECT

public:
    void send(const QGeoPositionInfo& info) { emit positionUpdated(info); }

signals:
    void positionUpdated(const QGeoPositionInfo& info);
};

} // namespace VexaRuntimeQt::test
