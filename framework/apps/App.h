#pragma once

#include <QQmlListProperty>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QUrl>

class AppDependency;
class AppInfo;
class FileFolder;
class Settings;

// The root item of an application's user interface: the application's entry
// to its own folder, information, settings file, dependencies, command line,
// release type and URL-open notifications.
class App : public QQuickPaintedItem
{
    Q_OBJECT

    Q_PROPERTY(FileFolder* folder READ folder CONSTANT)
    Q_PROPERTY(AppInfo* info READ info CONSTANT)
    Q_PROPERTY(Settings* settings READ settings CONSTANT)
    Q_PROPERTY(QQmlListProperty<AppDependency> dependencies READ dependencies CONSTANT)
    Q_PROPERTY(QStringList arguments READ arguments CONSTANT)
    Q_PROPERTY(BackButtonAction backButtonAction READ backButtonAction WRITE setBackButtonAction)
    Q_PROPERTY(QString releaseType READ releaseType CONSTANT)

public:
    enum BackButtonAction {
        BackButtonQuit = 0,
        BackButtonSignal = 1,
        BackButtonIgnore = 2,
    };
    Q_ENUM(BackButtonAction)

    // Only variables whose names begin with this may be set from the app's
    // information: the rest of the process environment (search paths, the
    // loader's preloads, Qt's plugin paths ...) is not the app's to change.
    static constexpr const char* kEnvironmentPrefix = "VELKIT_APP_";

    explicit App(QQuickItem* parent = nullptr);
    ~App() override;

    FileFolder* folder();
    AppInfo* info();
    Settings* settings();
    QQmlListProperty<AppDependency> dependencies();
    QStringList arguments() const;
    BackButtonAction backButtonAction() const { return m_backButtonAction; }
    void setBackButtonAction(BackButtonAction action) { m_backButtonAction = action; }
    QString releaseType() const { return m_releaseType; }

    // The first listed dependency whose property of that name equals the
    // value, ignoring case; null when none does.
    Q_INVOKABLE AppDependency* dependency(const QString& propertyName, const QString& value) const;
    Q_INVOKABLE AppDependency* dependency(const QString& value) const;

    void paint(QPainter* painter) override;
    void classBegin() override;
    void componentComplete() override;

    // The entries of the map that an app may set, by kEnvironmentPrefix.
    static QVariantMap allowedEnvironment(const QVariantMap& environment);

signals:
    void openUrl(const QUrl& url);
    void backButtonClicked();

public slots:
    void onOpenUrl(const QUrl& url);

private:
    void initializeEnvironment();
    QString settingsFileName();

    static int dependencyCount(QQmlListProperty<AppDependency>* list);
    static AppDependency* dependencyAt(QQmlListProperty<AppDependency>* list, int index);

    FileFolder* m_folder = nullptr;
    AppInfo* m_info = nullptr;
    Settings* m_settings = nullptr;
    QList<AppDependency*> m_dependencies;
    BackButtonAction m_backButtonAction = BackButtonQuit;
    QString m_releaseType;
};
