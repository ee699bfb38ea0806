#pragma once

// Tools the window tests' QML calls as "windowTestTools": running a program
// the test names (a writer of sample files, say), the engine's offscreen
// drawing of a render case (TALLYFORM_RENDER_CASE names render_case), and
// the comparison of two images, and the runner's environment.

#include <QObject>
#include <QRect>
#include <QStringList>
#include <QVariantMap>

class WindowTestTools : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The program's exit code, -1 when it does not finish within two
    // minutes.
    Q_INVOKABLE int run(const QString& program, const QStringList& arguments);
    // A folder that lives as long as the runner; TALLYFORM_WINDOW_FRAMES
    // names one to keep instead, for a person to look at the frames.
    Q_INVOKABLE QString scratchFolder();
    // The runner's environment variable (a stand-in's address that its
    // "--exec" passes down, say); empty when unset.
    Q_INVOKABLE QString environment(const QString& name) const;
    // Writes the case as JSON and has render_case draw it into the PNG;
    // whether it did.
    Q_INVOKABLE bool renderCase(const QVariantMap& renderCase, const QString& png);
    // {"size": pixels compared, "differing": pixels whose largest channel
    // difference exceeds the tolerance, "worst": that largest difference};
    // {"size": -1} when the images cannot be read or differ in size. A
    // region given compares only the pixels of both inside it.
    Q_INVOKABLE QVariantMap compareImages(
        const QString& first, const QString& second, int tolerance, const QRect& region = QRect());

private:
    QString m_scratch;
};
