#include "App.h"

#include "AppDependency.h"
#include "AppFolders.h"
#include "AppInfo.h"
#include "ItemNames.h"
#include "base/Environment.h"
#include "base/VelkitLogging.h"
#include "files/FileFolder.h"
#include "files/FileUtility.h"
#include "files/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>

App::App(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    m_releaseType
        = QCoreApplication::instance() ? QCoreApplication::instance()->property("releaseType").toString() : QString();
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "releaseType:" << m_releaseType;

    setRenderTarget(QQuickPaintedItem::FramebufferObject);
    setFillColor(QColor(QStringLiteral("white")));

    connect(this, &App::openUrl, this, &App::onOpenUrl);
}

App::~App()
{
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO;
}

void App::paint(QPainter* painter)
{
    Q_UNUSED(painter)
}

void App::classBegin()
{
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO;
    QQuickPaintedItem::classBegin();
}

void App::componentComplete()
{
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO;
    initializeEnvironment();
    QQuickPaintedItem::componentComplete();
}

QVariantMap App::allowedEnvironment(const QVariantMap& environment)
{
    static const QRegularExpression allowedName(
        QStringLiteral("^%1[A-Za-z0-9_]+$").arg(QLatin1String(kEnvironmentPrefix)));
    QVariantMap allowed;
    for (auto it = environment.cbegin(); it != environment.cend(); ++it) {
        if (allowedName.match(it.key()).hasMatch())
            allowed.insert(it.key(), it.value());
        else
            qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "Environment variable not set: only names beginning"
                                          << kEnvironmentPrefix << "are allowed:" << it.key();
    }
    return allowed;
}

void App::initializeEnvironment()
{
    AppInfo* appInfo = info();
    if (!appInfo)
        return;
    const QVariantMap environment = appInfo->value(QStringLiteral("environment")).toMap();
    Environment::setVariables(allowedEnvironment(environment), true);
}

FileFolder* App::folder()
{
    if (m_folder)
        return m_folder;
    const QQmlContext* context = qmlContext(this);
    if (!context) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "No context";
        return nullptr;
    }
    const QUrl baseUrl = context->baseUrl();
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << baseUrl;
    const QString path = FileUtility::resolvedUrlPath(baseUrl, true);

    m_folder = new FileFolder(QDir(QFileInfo(path).path()), this);
    m_folder->setConstant(true);
    m_folder->setReadOnly(true);
    return m_folder;
}

AppInfo* App::info()
{
    if (m_info)
        return m_info;
    const QQmlContext* context = qmlContext(this);
    if (!context) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "No context";
        return nullptr;
    }
    m_info = new AppInfo(context->baseUrl(), this);

    const QVariantList entries = m_info->dependencies();
    for (const QVariant& entry : entries) {
        const QVariantMap map = entry.toMap();
        if (map.isEmpty())
            continue;
        auto* dependency = new AppDependency(map, this);
        QQmlEngine::setObjectOwnership(dependency, QQmlEngine::CppOwnership);
        if (dependency->isValid())
            m_dependencies.append(dependency);
    }
    return m_info;
}

QString App::settingsFileName()
{
    const QString itemId = m_info->itemId();
    if (ItemNames::isValidItemId(itemId))
        return itemId + QLatin1String(".json");
    if (!itemId.isEmpty())
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "Invalid item id, using the folder name:" << itemId;

    const QString folderName = QFileInfo(m_info->path()).fileName();
    if (!ItemNames::isSafeFileName(folderName))
        return {};
    return folderName + QLatin1String(".json");
}

Settings* App::settings()
{
    if (m_settings)
        return m_settings;
    if (!info()) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Null info";
        return nullptr;
    }
    const QString fileName = settingsFileName();
    if (fileName.isEmpty()) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Empty fileName";
        return nullptr;
    }

    const QString folderPath = AppFolders::settingsPath();
    if (!FileUtility::ensureFolder(folderPath))
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "Error creating" << folderPath;
    const QString filePath = QDir(folderPath).filePath(fileName);
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << filePath;
    m_settings = new Settings(filePath, Settings::jsonFormat(), this);
    return m_settings;
}

QQmlListProperty<AppDependency> App::dependencies()
{
    info();
    return QQmlListProperty<AppDependency>(this, &m_dependencies, &App::dependencyCount, &App::dependencyAt);
}

int App::dependencyCount(QQmlListProperty<AppDependency>* list)
{
    return static_cast<QList<AppDependency*>*>(list->data)->size();
}

AppDependency* App::dependencyAt(QQmlListProperty<AppDependency>* list, int index)
{
    const auto* dependencies = static_cast<QList<AppDependency*>*>(list->data);
    return index >= 0 && index < dependencies->size() ? dependencies->at(index) : nullptr;
}

QStringList App::arguments() const
{
    const QQmlContext* context = qmlContext(this);
    const QQmlEngine* engine = qmlEngine(this);
    if (context && engine && context->parentContext() == engine->rootContext())
        return QCoreApplication::arguments();
    qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "App is not the root object";
    return {};
}

AppDependency* App::dependency(const QString& propertyName, const QString& value) const
{
    const QByteArray name = propertyName.toUtf8();
    for (AppDependency* dependency : m_dependencies) {
        if (dependency->property(name.constData()).toString().compare(value, Qt::CaseInsensitive) == 0)
            return dependency;
    }
    return nullptr;
}

AppDependency* App::dependency(const QString& value) const
{
    return dependency(QStringLiteral("name"), value);
}

// A link's query may carry personal data (form answers, names, addresses):
// only the rest of it is logged.
void App::onOpenUrl(const QUrl& url)
{
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}
