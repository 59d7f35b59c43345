#include "AppPaths.h"
#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "CSingleInstance.h"
#include "Chronotab.h"
#include "RunStatus.h"
#include "SkinColor.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTranslator>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

struct LoginData {
    QString user;
    QString passwordHex; // enciphered, upper-case hex
};

// Bastrel hands the enciphered password over on standard input (a command
// line is readable by other local users); a second argument still counts.
LoginData startParameters(int argc, char *argv[])
{
    LoginData data;
    if (argc < 2)
        return data;
    data.user = QString::fromLocal8Bit(argv[1]);
    if (argc >= 3) {
        data.passwordHex = QString::fromLocal8Bit(argv[2]);
    } else if (!data.user.isEmpty() && !isatty(STDIN_FILENO)) {
        std::string line;
        std::getline(std::cin, line);
        data.passwordHex = QString::fromLocal8Bit(line.c_str()).trimmed();
    }
    return data;
}

void applyStyleSheet(QApplication &app)
{
    loadSkin();
    QFile file(getSkinPath() + QStringLiteral("/style.ss"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString sheet = QString::fromUtf8(file.readAll());
    applySkinStyleSheet(sheet);
    app.setStyleSheet(sheet);
}

// Lets the library's reports of the stopped recordings arrive before the
// gateway goes.
void drainEvents()
{
    for (int pass = 0; pass < 200; ++pass) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QString executable = QCoreApplication::applicationFilePath();
    app.setWindowIcon(QIcon(QStringLiteral(":/Chronotab/Chronotab.png")));
    CIniFile config(AppPaths::globalConfigPath());
    const QString language = config.value(QStringLiteral("Local/Language"));
    QTranslator translator;
    (void)translator.load(AppPaths::appDir() + QStringLiteral("/translations/Chronotab/") + language + QStringLiteral(".qm"));
    app.installTranslator(&translator);
    QCoreApplication::addLibraryPath(AppPaths::appDir() + QStringLiteral("/plugins"));
    applyStyleSheet(app);
    LoginData login = startParameters(argc, argv);

    // A lock left by a killed instance names a dead process and is taken over.
    auto instance = std::make_unique<CSingleInstance>(QStringLiteral("Chronotab"));
    if (!instance->acquire()) {
        if (login.user.isEmpty())
            CSingleInstance::showAlreadyRunning(QStringLiteral("Chronotab"));
        return 0;
    }
    // Only the instance that runs says "starting": a refused second start
    // leaves the running one's status alone. Written before the poll starts,
    // so a 7 left by an earlier run does not end this one.
    config.writeValue(QLatin1String(RunStatus::kKey), QString::number(RunStatus::Starting));

    CGlobalLogic::Instance();
    auto window = std::make_unique<Chronotab>();
    qDebug().noquote() << "Chronotab :" << executable << login.user;
    if (login.user.isEmpty()) {
        login.user = config.value(QStringLiteral("Chronotab/UserName"), QStringLiteral("admin"));
        login.passwordHex = config.value(QStringLiteral("Chronotab/Password"));
    }
    window->setLoginFields(login.user, Chronotab::decipheredPassword(login.passwordHex));
    window->login();
    window->hide();

    const int exitCode = app.exec();
    CGlobalLogic::Instance()->stopAllRecord();
    drainEvents();
    CGlobalLogic::UnInstance();
    config.writeValue(QLatin1String(RunStatus::kKey), QString::number(RunStatus::Exited));
    window.reset();
    // The new instance must find the lock free.
    instance.reset();
    if (exitCode == Chronotab::kRestartCode)
        QProcess::startDetached(executable, QStringList());
    return exitCode;
}
