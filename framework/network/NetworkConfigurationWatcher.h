#pragma once

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// The platform's network configuration manager behind plain maps: Qt marks its
// bearer classes deprecated, so they stay inside this class's source file.
class NetworkConfigurationWatcher : public QObject
{
    Q_OBJECT

public:
    explicit NetworkConfigurationWatcher(QObject* parent = nullptr);
    ~NetworkConfigurationWatcher() override;

    bool isOnline() const;
    QVariantMap defaultConfiguration() const;
    // Configurations whose state includes every flag of stateFilter.
    QVariantList configurations(int stateFilter) const;
    void update();

signals:
    void onlineStateChanged(bool online);
    void configurationAdded(const QVariantMap& configuration);
    void configurationChanged(const QVariantMap& configuration);
    void configurationRemoved(const QVariantMap& configuration);
    void updateCompleted();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
