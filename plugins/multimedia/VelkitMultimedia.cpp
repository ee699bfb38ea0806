/*
 * Answers whether a camera supports a flash mode, unwrapping a QML camera item to its QCamera
 * first.
 */
#include "VelkitMultimedia.h"

#include <QCamera>
#include <QCameraExposure>
#include <QDebug>

VelkitMultimedia::VelkitMultimedia(QObject* parent)
    : QObject(parent)
{ }

bool VelkitMultimedia::isCameraFlashModeSupported(QObject* camera, int mode) const
{
    if (!camera)
        return false;

    auto* qcamera = qobject_cast<QCamera*>(camera);
    // A property that is missing or holds no object gives null here and ends in the warning below.
    if (!qcamera)
        qcamera = qobject_cast<QCamera*>(camera->property("mediaObject").value<QObject*>());
    if (!qcamera) {
        qWarning() << Q_FUNC_INFO << "Invalid camera parameter:" << camera;
        return false;
    }
    return qcamera->exposure()->isFlashModeSupported(static_cast<QCameraExposure::FlashModes>(mode));
}
