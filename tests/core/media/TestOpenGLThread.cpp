// The render thread without a display (offscreen platform): the capability
// decision, the test's answer offscreen, and the commands that gestures and
// info frames queue on a thread that never drew.
#include "COpenGLThread.h"

#include <QApplication>
#include <QtTest>
#include <cstring>

using namespace tavrin;

class TestOpenGLThread : public QObject
{
    Q_OBJECT

private slots:
    void shadingLanguageVersionDecides_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("usable");
        QTest::newRow("1.30 fails") << true << QByteArray("1.30") << false;
        QTest::newRow("4.60 passes") << true << QByteArray("4.60 NVIDIA") << true;
        QTest::newRow("1.50 passes") << true << QByteArray("1.50") << true;
        QTest::newRow("failed GL load fails") << false << QByteArray("4.60") << false;
        QTest::newRow("no version fails") << true << QByteArray() << false;
    }

    void shadingLanguageVersionDecides()
    {
        QFETCH(bool, loaded);
        QFETCH(QByteArray, version);
        QFETCH(bool, usable);
        QCOMPARE(COpenGLThread::isUsable(loaded, version.isNull() ? nullptr : version.constData()), usable);
    }

    void offscreenAnswersNo()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QCOMPARE(COpenGLThread::TestOpenGL(0), 0);
    }

    void flingWithoutDurationQueuesNothing()
    {
        COpenGLThread thread(5, 0);
        thread.onVRMouseEventType(3, 120, 0, 0);
        thread.onVRMouseEventType(3, 120, 0, -4);
        QCOMPARE(thread.pendingCommands(), 0);
        thread.onVRMouseEventType(3, 120, 0, 40);
        thread.onVRMouseEventType(2, 10, 10, 0);
        QCOMPARE(thread.pendingCommands(), 2);
    }

    void infoFramesOfOtherPortsAndShortOnesAreHarmless()
    {
        COpenGLThread thread(5, 0);
        char fisheye[40] = {4, 1};
        thread.OnInfoFrame(6, 0, 4, fisheye, sizeof fisheye);
        thread.OnInfoFrame(-1, 0, 4, fisheye, sizeof fisheye);
        QCOMPARE(thread.pendingCommands(), 0);
        QVERIFY(!thread.isDrawing());
        // A kind of 0 starts nothing; a two-byte payload is read as far as it goes.
        const char shortInfo[2] = {4, 0};
        thread.OnInfoFrame(5, 0, 4, shortInfo, sizeof shortInfo);
        QVERIFY(!thread.isDrawing());
        thread.StopAndWait(); // never started: returns at once
    }
};

QTEST_MAIN(TestOpenGLThread)
#include "TestOpenGLThread.moc"
