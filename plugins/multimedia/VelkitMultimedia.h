#pragma once

#include <QObject>

// The module's singleton: questions about multimedia devices that QML's own
// types do not answer.
class VelkitMultimedia : public QObject
{
    Q_OBJECT

public:
    explicit VelkitMultimedia(QObject* parent = nullptr);

    // Whether the camera supports the flash mode (Qt's QCameraExposure flag
    // value). The camera is a QCamera or a QML camera item carrying one in
    // its mediaObject property.
    Q_INVOKABLE bool isCameraFlashModeSupported(QObject* camera, int mode) const;
};
