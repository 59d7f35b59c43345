#pragma once

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "CSqlLogManager.h"
#include "FancyMessageBox.h"
#include "SqliteTool.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <QtTest>

namespace DeviceTest {

// zbarimg's reading of a picture, with a white border of at least four
// modules around it as the symbology asks for.
inline QString decodeQr(const QImage &picture, int modulePixels)
{
    const int border = 4 * modulePixels;
    QImage padded(picture.width() + 2 * border, picture.height() + 2 * border, QImage::Format_RGB32);
    padded.fill(Qt::white);
    QPainter(&padded).drawImage(border, border, picture);
    QTemporaryDir dir;
    const QString file = dir.filePath("code.png");
    if (!padded.save(file))
        return QStringLiteral("<not saved>");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    zbar.waitForFinished(30000);
    return QString::fromLatin1(zbar.readAllStandardOutput()).trimmed();
}

// The library announces the loaded user data after a login; the gateway logs
// it, and only then does it take groups and devices. logins counts the
// logins of the test so far.
inline bool loginSettled(int logins = 1)
{
    return QTest::qWaitFor(
        [logins] {
            QProcess sqlite;
            sqlite.start(QStringLiteral("sqlite3"),
                         sqliteArguments(CSqlLogManager::databasePath(),
                                         {QStringLiteral("select count(*) from operateLogInfo where SubLogType = 1")}));
            sqlite.waitForFinished(30000);
            return sqlite.readAllStandardOutput().trimmed() == QByteArray::number(logins);
        },
        30000);
}

// The models, and admin logged in with the device list loaded.
inline bool loginAdmin()
{
    CModelManager::Instance();
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    if (gateway->userLogin(QStringLiteral("admin"), QString(""), 0, QString()) != 1 || !loginSettled())
        return false;
    gateway->loadLocalDeviceList();
    return true;
}

// The text of the last toast.
inline QString toast()
{
    return FancyMessageBox::Instance()->text();
}

// Closes a modal widget that act left open once it has stayed open for
// thirty seconds (a refused OK keeps a dialog up): its exec() then returns,
// and the case fails on what it checks, at once, rather than at the test
// program's time-out. A dialog that closes later by itself (a device's late
// answer) is left alone until then.
template <typename T>
void closeWhenLeftOpen(T *modal)
{
    QPointer<QWidget> open(modal);
    auto *timer = new QTimer;
    auto *elapsed = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, open] {
        const bool stillOpen = open && open->isVisible();
        if (stillOpen && (*elapsed += 20) < 30000)
            return;
        timer->stop();
        timer->deleteLater();
        delete elapsed;
        if (!stillOpen)
            return;
        qWarning("%s was left open by the test's action; closed", open->metaObject()->className());
        open->close();
    });
    timer->start(20);
}

// Runs act on the first modal widget of type T once it is shown (by an
// exec() that the caller starts next); gives up after ten seconds.
template <typename T>
void whenModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    auto *elapsed = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, act] {
        T *modal = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!modal && (*elapsed += 20) < 10000)
            return;
        timer->stop();
        timer->deleteLater();
        delete elapsed;
        if (!modal)
            return;
        QPointer<T> shown(modal);
        act(modal);
        if (shown && shown->isVisible())
            closeWhenLeftOpen<T>(shown);
    });
    timer->start(20);
}

} // namespace DeviceTest
