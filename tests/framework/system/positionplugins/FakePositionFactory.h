#pragma once

#include <QGeoPositionInfoSourceFactory>

// A position plug-in that offers nothing: the tests only read what its
// metadata declares.
class FakePositionFactory : public QGeoPositionInfoSourceFactory
{
public:
    QGeoPositionInfoSource* positionInfoSource(QObject*) override { return nullptr; }
    QGeoSatelliteInfoSource* satelliteInfoSource(QObject*) override { return nullptr; }
    QGeoAreaMonitorSource* areaMonitor(QObject*) override { return nullptr; }
};
