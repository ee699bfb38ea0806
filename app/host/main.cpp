// Start-up of Tallyform for Terrix: application object, application
// information, splash, command line, translations, then one view on the root
// QML file, which holds SurveyApp.

#include "AppInfoFile.h"
#include "HostArguments.h"
#include "HostCommandLine.h"
#include "LaunchImage.h"
#include "ProgramFolders.h"
#include "QmlApplication.h"
#include "TerminationSignals.h"
#include "Translations.h"
#include "WindowPlacement.h"
#include "WindowSettings.h"

#include <QDebug>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSessionManager>
#include <QSettings>
#include <QSplashScreen>
#include <cstdio>
#include <QtWebView/QtWebView>
#include <memory>

namespace {

constexpr int kSplashWidth = 620;
constexpr int kSplashHeight = 300;

std::unique_ptr<QSplashScreen> showSplash(const QVariantMap& appInfo)
{
    const QPixmap image = LaunchImage::create(appInfo, kSplashWidth, kSplashHeight);
    if (image.isNull())
        return nullptr;
    auto splash = std::make_unique<QSplashScreen>(image);
    splash->show();
    splash->showMessage(QStringLiteral("Initializing... "), Qt::AlignLeft, Qt::black);
    QCoreApplication::processEvents();
    return splash;
}

// An open form's answers become a draft (the root's keepUnsavedRecords).
void keepUnsavedRecords(QQuickView& view)
{
    QVariant kept;
    QObject* root = view.rootObject();
    if (root && QMetaObject::invokeMethod(root, "keepUnsavedRecords", Q_RETURN_ARG(QVariant, kept))
        && !kept.toBool())
        qWarning() << "An open record could not be kept";
}

// The program is told to end from outside and cannot ask the user anything:
// an open form's answers become a draft, then the event loop ends, so the
// program's objects go (with its private temporary folder) as at a close.
void endOnTermination(const TerminationSignals& termination, QQuickView& view)
{
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &view, [&view] {
        keepUnsavedRecords(view);
        QCoreApplication::quit();
    });
}

// The session manager asks, before a logout or shutdown, that what is not
// saved be saved; the logout may yet be cancelled, so the program goes on
// with its window open: an open form's answers become a draft, and the form
// stays open on that draft (a later save rewrites it). Qt's fallback, which
// would close every window here as if the user had, stays off: should the
// session end, the termination signal or the session manager's own end
// follows.
void keepOnLogout(QGuiApplication& app, QQuickView& view)
{
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &view,
                     [&view](QSessionManager&) { keepUnsavedRecords(view); });
}

void nameTheApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("TallyformforTerrix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALLYFORM_VERSION));
}

// --help and --version print their answer and nothing else, with no display
// needed: a plain core application is enough for the parser's help text.
int answerHelpOrVersion(int argc, char** argv, const HostCommandLine& commandLine)
{
    QCoreApplication core(argc, argv);
    nameTheApplication();
    std::fputs(qPrintable(commandLine.answer()), stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList arguments = HostArguments::decode(argc, argv);
    HostCommandLine commandLine;
    if (!commandLine.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.errorText()));
        return 1;
    }
    if (commandLine.asksHelpOrVersion())
        return answerHelpOrVersion(argc, argv, commandLine);

    qDebug() << "Initializing application";
    HostArguments::setArguments(arguments);

    // Qt WebEngine, behind the sign-in page's web view, shares OpenGL
    // contexts between threads and must be initialised before the
    // application object exists; Qt WebView's module would do it late (and
    // warn) when the sign-in page first imports it.
    QtWebView::initialize();

    QmlApplication app(argc, argv);
    nameTheApplication();
    QCoreApplication::setOrganizationName(QStringLiteral("MyOrganization"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tallyform.example"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tallyform for Terrix"));
    QSettings::setDefaultFormat(QSettings::IniFormat);

    app.setProperty("Terrix.Runtime.clientId", QStringLiteral("tallyform"));
    app.setProperty("releaseType", QStringLiteral("beta"));

    const QVariantMap appInfo = AppInfoFile::read(QStringLiteral(":/qml/appinfo.json"));
    const QString scheme = appInfo.value(QStringLiteral("urlScheme")).toString();

    QString locale = QLocale::system().uiLanguages().value(0, QLocale::system().name());

    std::unique_ptr<QSplashScreen> splash;
    if (!HostArguments::hasNoSplash(arguments))
        splash = showSplash(appInfo);

    // The chosen locale is also the one numbers and dates are read and
    // written in (a form's "17,5" under German), not only the translations'.
    if (commandLine.isLocaleSet()) {
        locale = commandLine.locale().toLower();
        QLocale::setDefault(QLocale(locale));
    }

    if (!appInfo.isEmpty())
        Translations::load(appInfo, locale);

    QQuickView view;
    for (const QString& folder : ProgramFolders::qmlImportFolders(QCoreApplication::applicationDirPath()))
        view.engine()->addImportPath(folder);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setTitle(QStringLiteral("Tallyform for Terrix"));
    view.setSource(QUrl(QStringLiteral("qrc:/qml/Tallyform.qml"), QUrl::TolerantMode));

    app.setAppObject(view.rootObject());
    if (!scheme.isEmpty())
        app.registerUrlScheme(scheme);
    app.initialize();

    TerminationSignals terminationSignals;
    endOnTermination(terminationSignals, view);
    keepOnLogout(app, view);

    QSettings settings;
    WindowPlacement placement = WindowPlacement::read(settings);
    placement.applyTo(view);
    const WindowSettings windowSettings = appInfo.isEmpty() ? WindowSettings() : WindowSettings::fromAppInfo(appInfo);
    windowSettings.apply(view, commandLine.showOption());

    if (splash)
        splash.release()->deleteLater();

    const int code = QCoreApplication::exec();
    placement.takeFrom(view);
    placement.write(settings);
    return code;
}
