// AudioRecorder made from QML, without an audio input: its setters, change
// signals and enumerations.

#include "QmlObject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <QAudioRecorder>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The enumValue function indexes the type itself by a string, so C++ can ask for an enumeration
// value by its QML name.
const QByteArray kRecorderSource = R"(
import QtQml 2.15
import Terrix.Velkit.Multimedia 1.0
AudioRecorder {
    function enumValue(name) { return AudioRecorder[name] }
}
)";

// GoogleTest makes a new fixture for each test, so every test has its own engine and recorder and
// no setting or signal count carries over.
class AudioRecorderTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp skips the test body, so the tests can use recorder() without a null
    // check.
    void SetUp() override { ASSERT_TRUE(qml.object) << qml.errors.toStdString(); }

    QObject* recorder() const { return qml.object.get(); }

    QmlObject qml { kRecorderSource };
};

// Each audio setting: a new value emits audioSettingsChanged once and reads
// back; writing it again emits nothing.
TEST_F(AudioRecorderTest, AudioSettingsEmitOncePerChange)
{
    struct Case
    {
        const char* property;
        QVariant value;
    };
    // Each value has to differ from what a new recorder holds, or the first write would be no
    // change.
    const Case cases[] = {
        { "codec", QStringLiteral("audio/x-vorbis") },
        { "bitRate", 64000 },
        { "sampleRate", 22050 },
        { "channelCount", 1 },
        { "encodingMode", 2 },
        { "quality", 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        // The spy is made inside the loop, so its count starts at zero for each property although
        // all of them share one signal.
        QSignalSpy spy(recorder(), SIGNAL(audioSettingsChanged()));
        // Stops the test if the value is already set: the single emission expected below would
        // then be missing for a reason that has nothing to do with the setter.
        ASSERT_NE(recorder()->property(c.property), c.value);
        // QObject::setProperty returns false for a name that is no declared property, so this also
        // proves that the property exists.
        EXPECT_TRUE(recorder()->setProperty(c.property, c.value));
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(recorder()->property(c.property), c.value);
        EXPECT_TRUE(recorder()->setProperty(c.property, c.value));
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(AudioRecorderTest, InputAndContainerEmitOncePerChange)
{
    struct Case
    {
        const char* property;
        const char* signal;
        QString value;
    };
    const Case cases[] = {
        { "input", SIGNAL(inputChanged()), QStringLiteral("velkit-test-input") },
        { "containerFormat", SIGNAL(containerFormatChanged()), QStringLiteral("audio/x-wav") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        QSignalSpy spy(recorder(), c.signal);
        // The present value is read and written back instead of a fixed one, because the default
        // input depends on the machine.
        const QVariant current = recorder()->property(c.property);
        recorder()->setProperty(c.property, current);
        EXPECT_EQ(spy.count(), 0);
        recorder()->setProperty(c.property, c.value);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(recorder()->property(c.property).toString(), c.value);
        recorder()->setProperty(c.property, c.value);
        EXPECT_EQ(spy.count(), 1);
    }
}

// The volume's signal is the recorder's own: it comes only when the value
// read back changes.
TEST_F(AudioRecorderTest, VolumeSignalFollowsTheRecorder)
{
    QSignalSpy spy(recorder(), SIGNAL(volumeChanged(qreal)));
    const qreal before = recorder()->property("volume").toReal();
    recorder()->setProperty("volume", before);
    EXPECT_EQ(spy.count(), 0);
    // The expected count comes from what is read back, as the recorder may not take the new value.
    // Going from 1.0 to 0.5 must give one signal; if 1.0 is still read back, or the volume was 0
    // to begin with, none may come.
    recorder()->setProperty("volume", before / 2);
    const qreal after = recorder()->property("volume").toReal();
    EXPECT_EQ(spy.count(), after != before ? 1 : 0);
    if (!spy.isEmpty()) {
        EXPECT_DOUBLE_EQ(spy.first().first().toReal(), after);
    }
}

TEST_F(AudioRecorderTest, AcceptedOutputLocationEmitsOnceWithWhatTheRecorderTook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only the path is used; no file of that name is created here.
    const QUrl location = QUrl::fromLocalFile(dir.filePath(QStringLiteral("note.ogg")));
    QSignalSpy spy(recorder(), SIGNAL(outputLocationChanged(QUrl)));
    recorder()->setProperty("outputLocation", location);
    // Fatal on purpose, because the next line takes the first entry of the spy.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first().first().toUrl(), location);
    EXPECT_EQ(recorder()->property("outputLocation").toUrl(), location);
    recorder()->setProperty("outputLocation", location);
    EXPECT_EQ(spy.count(), 1);
}

// The media back ends here take any location, so the refusal is seen with
// none loaded: a child process whose library path is an empty folder gets a
// recorder without a service, which refuses every location.
void writeRefusedOutputLocation()
{
    QTemporaryDir noPlugins;
    // This replaces the whole plugin search list, so it has to run before the first recorder is
    // made. The QML module is still found, since QmlObject adds its folder to the engine's own
    // import path.
    QCoreApplication::setLibraryPaths({ noPlugins.path() });
    QmlObject qml(kRecorderSource);
    bool ok = qml.object != nullptr;
    if (ok) {
        const QUrl location = QUrl::fromLocalFile(noPlugins.filePath(QStringLiteral("note.ogg")));
        // A plain QAudioRecorder in the same state checks the premise: if it took the location, ok
        // would turn false. It also supplies the location that the QML object must still report
        // after the refusal.
        QAudioRecorder probe;
        ok = !probe.setOutputLocation(location);
        QSignalSpy spy(qml.object.get(), SIGNAL(outputLocationChanged(QUrl)));
        qml.object->setProperty("outputLocation", location);
        ok = ok && spy.isEmpty() && qml.object->property("outputLocation").toUrl() == probe.outputLocation();
    }
    // _Exit runs no destructors or exit handlers and need not flush the C streams, so they are
    // flushed by hand first. The exit code carries the result to the parent test.
    std::fflush(nullptr);
    std::_Exit(ok ? 0 : 1);
}

// The "threadsafe" style runs the test program afresh for the child instead of only forking, so
// the child does not inherit media plug-ins that earlier tests have loaded.
TEST(AudioRecorderWithoutService, RefusedOutputLocationEmitsNothing)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(writeRefusedOutputLocation(), ::testing::ExitedWithCode(0), "");
}

TEST_F(AudioRecorderTest, StartsAtTheRecordersDefaults)
{
    // A second recorder made directly in C++ gives the expected values, so the test holds on
    // machines with different codecs and inputs.
    QAudioRecorder reference;
    EXPECT_EQ(recorder()->property("defaultInput").toString(), reference.defaultAudioInput());
    EXPECT_EQ(recorder()->property("input").toString(), reference.audioInput());
    EXPECT_EQ(recorder()->property("containerFormat").toString(), reference.containerFormat());
    EXPECT_EQ(recorder()->property("codec").toString(), reference.audioSettings().codec());
    EXPECT_EQ(recorder()->property("sampleRate").toInt(), reference.audioSettings().sampleRate());
    EXPECT_EQ(recorder()->property("state").toInt(), int(QMediaRecorder::StoppedState));
    EXPECT_EQ(recorder()->property("duration").toLongLong(), 0);
    const QVariantList codecs = recorder()->property("availableCodecs").toList();
    // Equal sizes are required before the loop, which uses one index for both lists.
    ASSERT_EQ(codecs.size(), reference.supportedAudioCodecs().size());
    for (int i = 0; i < codecs.size(); ++i) {
        const QVariantMap codec = codecs.at(i).toMap();
        const QString name = reference.supportedAudioCodecs().at(i);
        EXPECT_EQ(codec.value(QStringLiteral("name")).toString(), name);
        EXPECT_EQ(codec.value(QStringLiteral("description")).toString(), reference.audioCodecDescription(name));
    }
}

TEST_F(AudioRecorderTest, EnumerationNumbersEqualQts)
{
    // The left column holds the names seen from QML. All but the last two are the same as in Qt;
    // Unavailable stands for ServiceMissing and ResourceMissing for ResourceError.
    const std::pair<const char*, int> cases[] = {
        { "StoppedState", QMediaRecorder::StoppedState },
        { "PausedState", QMediaRecorder::PausedState },
        { "UnavailableStatus", QMediaRecorder::UnavailableStatus },
        { "LoadedStatus", QMediaRecorder::LoadedStatus },
        { "FinalizingStatus", QMediaRecorder::FinalizingStatus },
        { "NoError", QMediaRecorder::NoError },
        { "OutOfSpaceError", QMediaRecorder::OutOfSpaceError },
        { "VeryLowQuality", QMultimedia::VeryLowQuality },
        { "VeryHighQuality", QMultimedia::VeryHighQuality },
        { "ConstantQualityEncoding", QMultimedia::ConstantQualityEncoding },
        { "TwoPassEncoding", QMultimedia::TwoPassEncoding },
        { "Available", QMultimedia::Available },
        { "Unavailable", QMultimedia::ServiceMissing },
        { "ResourceMissing", QMultimedia::ResourceError },
    };
    for (const auto& [name, value] : cases) {
        QVariant result;
        // A QML function without type annotations takes and returns QVariant, so the name is
        // wrapped in one.
        QMetaObject::invokeMethod(
            recorder(), "enumValue", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, QString::fromLatin1(name)));
        EXPECT_EQ(result, QVariant(value)) << name;
    }
}

} // namespace
