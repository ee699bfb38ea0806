#pragma once

#include <QAudioEncoderSettings>
#include <QAudioRecorder>
#include <QObject>
#include <QUrl>
#include <QVariantList>

// QML face of Qt's audio recorder. Every property reads from or writes to the
// owned recorder or its audio encoder settings; the wrapper keeps no state of
// its own.
class AudioRecorder : public QObject
{
    Q_OBJECT

public:
    // Numbers equal Qt Multimedia's, so a value passes between the two as is.
    enum State { StoppedState, RecordingState, PausedState };
    Q_ENUM(State)
    enum Status {
        UnavailableStatus,
        UnloadedStatus,
        LoadingStatus,
        LoadedStatus,
        StartingStatus,
        RecordingStatus,
        PausedStatus,
        FinalizingStatus
    };
    Q_ENUM(Status)
    enum Error { NoError, ResourceError, FormatError, OutOfSpaceError };
    Q_ENUM(Error)
    enum EncodingQuality { VeryLowQuality, LowQuality, NormalQuality, HighQuality, VeryHighQuality };
    Q_ENUM(EncodingQuality)
    enum EncodingMode { ConstantQualityEncoding, ConstantBitRateEncoding, AverageBitRateEncoding, TwoPassEncoding };
    Q_ENUM(EncodingMode)
    enum AvailabilityStatus { Available, Unavailable, Busy, ResourceMissing };
    Q_ENUM(AvailabilityStatus)

    Q_PROPERTY(QString defaultInput READ defaultInput CONSTANT)
    Q_PROPERTY(QVariantList availableInputs READ availableInputs CONSTANT)
    Q_PROPERTY(QVariantList availableCodecs READ availableCodecs CONSTANT)
    Q_PROPERTY(QVariantList availableContainerFormats READ availableContainerFormats CONSTANT)
    Q_PROPERTY(QList<int> availableSampleRates READ availableSampleRates NOTIFY audioSettingsChanged)
    Q_PROPERTY(bool continuousSampleRates READ continuousSampleRates NOTIFY audioSettingsChanged)
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(QString inputDescription READ inputDescription NOTIFY inputChanged)
    Q_PROPERTY(QString containerFormat READ containerFormat WRITE setContainerFormat NOTIFY containerFormatChanged)
    Q_PROPERTY(QString containerFormatDescription READ containerFormatDescription NOTIFY containerFormatChanged)
    Q_PROPERTY(qreal volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QUrl actualLocation READ actualLocation NOTIFY actualLocationChanged)
    Q_PROPERTY(QUrl outputLocation READ outputLocation WRITE setOutputLocation NOTIFY outputLocationChanged)
    Q_PROPERTY(Error error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(AvailabilityStatus availability READ availability NOTIFY availabilityChanged)
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)
    Q_PROPERTY(QString codec READ codec WRITE setCodec NOTIFY audioSettingsChanged)
    Q_PROPERTY(QString codecDescription READ codecDescription NOTIFY audioSettingsChanged)
    Q_PROPERTY(int bitRate READ bitRate WRITE setBitRate NOTIFY audioSettingsChanged)
    Q_PROPERTY(int sampleRate READ sampleRate WRITE setSampleRate NOTIFY audioSettingsChanged)
    Q_PROPERTY(int channelCount READ channelCount WRITE setChannelCount NOTIFY audioSettingsChanged)
    Q_PROPERTY(EncodingMode encodingMode READ encodingMode WRITE setEncodingMode NOTIFY audioSettingsChanged)
    Q_PROPERTY(EncodingQuality quality READ quality WRITE setQuality NOTIFY audioSettingsChanged)

    explicit AudioRecorder(QObject* parent = nullptr);

    QString defaultInput() const;
    QVariantList availableInputs() const;
    QVariantList availableCodecs() const;
    QVariantList availableContainerFormats() const;
    QList<int> availableSampleRates() const;
    bool continuousSampleRates() const;

    QString input() const;
    void setInput(const QString& input);
    QString inputDescription() const;
    QString containerFormat() const;
    void setContainerFormat(const QString& containerFormat);
    QString containerFormatDescription() const;
    qreal volume() const;
    void setVolume(qreal volume);
    qint64 duration() const;
    QUrl actualLocation() const;
    QUrl outputLocation() const;
    void setOutputLocation(const QUrl& location);
    Error error() const;
    QString errorString() const;
    State state() const;
    Status status() const;
    AvailabilityStatus availability() const;
    bool isAvailable() const;

    QString codec() const;
    void setCodec(const QString& codec);
    QString codecDescription() const;
    int bitRate() const;
    void setBitRate(int bitRate);
    int sampleRate() const;
    void setSampleRate(int sampleRate);
    int channelCount() const;
    void setChannelCount(int channelCount);
    EncodingMode encodingMode() const;
    void setEncodingMode(EncodingMode encodingMode);
    EncodingQuality quality() const;
    void setQuality(EncodingQuality quality);

    Q_INVOKABLE void record();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void stop();

signals:
    void inputChanged();
    void volumeChanged(qreal volume);
    void durationChanged(qint64 duration);
    void containerFormatChanged();
    void actualLocationChanged(const QUrl& location);
    void outputLocationChanged(const QUrl& location);
    void audioSettingsChanged();
    void errorChanged(AudioRecorder::Error error);
    void stateChanged(AudioRecorder::State state);
    void statusChanged(AudioRecorder::Status status);
    void availabilityChanged(AudioRecorder::AvailabilityStatus status);
    void availableChanged(bool available);

private slots:
    void onErrorChanged(QMediaRecorder::Error error);
    void onStateChanged(QMediaRecorder::State state);
    void onStatusChanged(QMediaRecorder::Status status);
    void onAvailablityChanged(QMultimedia::AvailabilityStatus status);

private:
    void updateAudioSettings(const QAudioEncoderSettings& settings);

    QAudioRecorder m_recorder;
};
