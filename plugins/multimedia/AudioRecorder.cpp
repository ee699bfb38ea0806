#include "AudioRecorder.h"

#include "MultimediaLogging.h"

#include <QVariantMap>

static_assert(int(AudioRecorder::PausedState) == int(QMediaRecorder::PausedState), "State differs from Qt's");
static_assert(
    int(AudioRecorder::FinalizingStatus) == int(QMediaRecorder::FinalizingStatus), "Status differs from Qt's");
static_assert(int(AudioRecorder::OutOfSpaceError) == int(QMediaRecorder::OutOfSpaceError), "Error differs from Qt's");
static_assert(int(AudioRecorder::VeryHighQuality) == int(QMultimedia::VeryHighQuality), "Quality differs from Qt's");
static_assert(int(AudioRecorder::TwoPassEncoding) == int(QMultimedia::TwoPassEncoding), "Mode differs from Qt's");
static_assert(int(AudioRecorder::ResourceMissing) == int(QMultimedia::ResourceError), "Availability differs");

namespace {

template <typename Describe>
QVariantList namedList(const QStringList& names, Describe describe)
{
    QVariantList list;
    for (const QString& name : names)
        list.append(
            QVariantMap { { QStringLiteral("name"), name }, { QStringLiteral("description"), describe(name) } });
    return list;
}

} // namespace

AudioRecorder::AudioRecorder(QObject* parent)
    : QObject(parent)
{
    connect(&m_recorder, &QMediaRecorder::volumeChanged, this, &AudioRecorder::volumeChanged);
    connect(&m_recorder, &QMediaRecorder::durationChanged, this, &AudioRecorder::durationChanged);
    connect(&m_recorder, &QMediaRecorder::actualLocationChanged, this, &AudioRecorder::actualLocationChanged);
    connect(&m_recorder, &QMediaRecorder::actualLocationChanged, this, &AudioRecorder::outputLocationChanged);
    connect(&m_recorder, QOverload<QMediaRecorder::Error>::of(&QMediaRecorder::error), this,
        &AudioRecorder::onErrorChanged);
    connect(&m_recorder, &QMediaRecorder::stateChanged, this, &AudioRecorder::onStateChanged);
    connect(&m_recorder, &QMediaRecorder::statusChanged, this, &AudioRecorder::onStatusChanged);
    connect(&m_recorder, QOverload<QMultimedia::AvailabilityStatus>::of(&QMediaRecorder::availabilityChanged), this,
        &AudioRecorder::onAvailablityChanged);
    connect(
        &m_recorder, QOverload<bool>::of(&QMediaRecorder::availabilityChanged), this, &AudioRecorder::availableChanged);
}

QString AudioRecorder::defaultInput() const
{
    return m_recorder.defaultAudioInput();
}

QVariantList AudioRecorder::availableInputs() const
{
    return namedList(
        m_recorder.audioInputs(), [this](const QString& name) { return m_recorder.audioInputDescription(name); });
}

QVariantList AudioRecorder::availableCodecs() const
{
    return namedList(m_recorder.supportedAudioCodecs(),
        [this](const QString& name) { return m_recorder.audioCodecDescription(name); });
}

QVariantList AudioRecorder::availableContainerFormats() const
{
    return namedList(m_recorder.supportedContainers(),
        [this](const QString& name) { return m_recorder.containerDescription(name); });
}

QList<int> AudioRecorder::availableSampleRates() const
{
    return m_recorder.supportedAudioSampleRates(m_recorder.audioSettings());
}

bool AudioRecorder::continuousSampleRates() const
{
    bool continuous = false;
    m_recorder.supportedAudioSampleRates(m_recorder.audioSettings(), &continuous);
    return continuous;
}

QString AudioRecorder::input() const
{
    return m_recorder.audioInput();
}

void AudioRecorder::setInput(const QString& input)
{
    qCDebug(lcMultimedia) << Q_FUNC_INFO << input;
    if (input == m_recorder.audioInput())
        return;
    m_recorder.setAudioInput(input);
    emit inputChanged();
}

QString AudioRecorder::inputDescription() const
{
    return m_recorder.audioInputDescription(m_recorder.audioInput());
}

QString AudioRecorder::containerFormat() const
{
    return m_recorder.containerFormat();
}

void AudioRecorder::setContainerFormat(const QString& containerFormat)
{
    qCDebug(lcMultimedia) << Q_FUNC_INFO << containerFormat;
    if (containerFormat == m_recorder.containerFormat())
        return;
    m_recorder.setContainerFormat(containerFormat);
    emit containerFormatChanged();
}

QString AudioRecorder::containerFormatDescription() const
{
    return m_recorder.containerDescription(m_recorder.containerFormat());
}

qreal AudioRecorder::volume() const
{
    return m_recorder.volume();
}

// The change signal comes from the recorder, only when it takes the value.
void AudioRecorder::setVolume(qreal volume)
{
    m_recorder.setVolume(volume);
}

qint64 AudioRecorder::duration() const
{
    return m_recorder.duration();
}

QUrl AudioRecorder::actualLocation() const
{
    return m_recorder.actualLocation();
}

QUrl AudioRecorder::outputLocation() const
{
    return m_recorder.outputLocation();
}

void AudioRecorder::setOutputLocation(const QUrl& location)
{
    qCDebug(lcMultimedia) << Q_FUNC_INFO << location;
    if (location == m_recorder.outputLocation())
        return;
    // A location the recorder refuses changes nothing, so it is not
    // announced: the property keeps reading the recorder's own value.
    if (m_recorder.setOutputLocation(location))
        emit outputLocationChanged(m_recorder.outputLocation());
}

AudioRecorder::Error AudioRecorder::error() const
{
    return static_cast<Error>(m_recorder.error());
}

QString AudioRecorder::errorString() const
{
    return m_recorder.errorString();
}

AudioRecorder::State AudioRecorder::state() const
{
    return static_cast<State>(m_recorder.state());
}

AudioRecorder::Status AudioRecorder::status() const
{
    return static_cast<Status>(m_recorder.status());
}

AudioRecorder::AvailabilityStatus AudioRecorder::availability() const
{
    return static_cast<AvailabilityStatus>(m_recorder.availability());
}

bool AudioRecorder::isAvailable() const
{
    return m_recorder.isAvailable();
}

QString AudioRecorder::codec() const
{
    return m_recorder.audioSettings().codec();
}

void AudioRecorder::setCodec(const QString& codec)
{
    QAudioEncoderSettings settings = m_recorder.audioSettings();
    if (settings.codec() == codec)
        return;
    settings.setCodec(codec);
    updateAudioSettings(settings);
}

QString AudioRecorder::codecDescription() const
{
    return m_recorder.audioCodecDescription(codec());
}

int AudioRecorder::bitRate() const
{
    return m_recorder.audioSettings().bitRate();
}

void AudioRecorder::setBitRate(int bitRate)
{
    QAudioEncoderSettings settings = m_recorder.audioSettings();
    if (settings.bitRate() == bitRate)
        return;
    settings.setBitRate(bitRate);
    updateAudioSettings(settings);
}

int AudioRecorder::sampleRate() const
{
    return m_recorder.audioSettings().sampleRate();
}

void AudioRecorder::setSampleRate(int sampleRate)
{
    QAudioEncoderSettings settings = m_recorder.audioSettings();
    if (settings.sampleRate() == sampleRate)
        return;
    settings.setSampleRate(sampleRate);
    updateAudioSettings(settings);
}

int AudioRecorder::channelCount() const
{
    return m_recorder.audioSettings().channelCount();
}

void AudioRecorder::setChannelCount(int channelCount)
{
    QAudioEncoderSettings settings = m_recorder.audioSettings();
    if (settings.channelCount() == channelCount)
        return;
    settings.setChannelCount(channelCount);
    updateAudioSettings(settings);
}

AudioRecorder::EncodingMode AudioRecorder::encodingMode() const
{
    return static_cast<EncodingMode>(m_recorder.audioSettings().encodingMode());
}

void AudioRecorder::setEncodingMode(EncodingMode encodingMode)
{
    QAudioEncoderSettings settings = m_recorder.audioSettings();
    if (int(settings.encodingMode()) == int(encodingMode))
        return;
    settings.setEncodingMode(static_cast<QMultimedia::EncodingMode>(encodingMode));
    updateAudioSettings(settings);
}

AudioRecorder::EncodingQuality AudioRecorder::quality() const
{
    return static_cast<EncodingQuality>(m_recorder.audioSettings().quality());
}

void AudioRecorder::setQuality(EncodingQuality quality)
{
    QAudioEncoderSettings settings = m_recorder.audioSettings();
    if (int(settings.quality()) == int(quality))
        return;
    settings.setQuality(static_cast<QMultimedia::EncodingQuality>(quality));
    updateAudioSettings(settings);
}

void AudioRecorder::record()
{
    m_recorder.record();
}

void AudioRecorder::pause()
{
    m_recorder.pause();
}

void AudioRecorder::stop()
{
    m_recorder.stop();
}

void AudioRecorder::onErrorChanged(QMediaRecorder::Error error)
{
    emit errorChanged(static_cast<Error>(error));
}

void AudioRecorder::onStateChanged(QMediaRecorder::State state)
{
    emit stateChanged(static_cast<State>(state));
}

void AudioRecorder::onStatusChanged(QMediaRecorder::Status status)
{
    emit statusChanged(static_cast<Status>(status));
}

void AudioRecorder::onAvailablityChanged(QMultimedia::AvailabilityStatus status)
{
    emit availabilityChanged(static_cast<AvailabilityStatus>(status));
}

void AudioRecorder::updateAudioSettings(const QAudioEncoderSettings& settings)
{
    qCDebug(lcMultimedia) << Q_FUNC_INFO << settings.codec() << settings.bitRate() << settings.sampleRate()
                          << settings.channelCount() << settings.encodingMode() << settings.quality();
    m_recorder.setAudioSettings(settings);
    emit audioSettingsChanged();
}
