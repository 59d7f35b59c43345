// Renders the application shell (login dialog, main window with its home
// page, the tab bar with tabs that do not fit, the about dialog and the
// desktop alarm tip) under the shipped skin to PNG files for review, into
// the widget gallery's folder (TAVRIN_GALLERY_DIR).
#include "CAboutDialog.h"
#include "CBastrelMainWidget.h"
#include "CDesktopInfoTipWidget.h"
#include "CFuncWidgetManager.h"
#include "CGlobalLogic.h"
#include "CLoginDlg.h"
#include "CMainTabBar.h"
#include "FuncWidgetType.h"
#include "GalleryFolder.h"
#include "ShellTestSupport.h"

#include <QLabel>
#include <QSet>
#include <QtTest>

class ShellGallery : public QObject
{
    Q_OBJECT

private:
    TestAppDir m_app;
    QString m_out;

    void save(QWidget *widget, const QString &name, const QRect &area = QRect())
    {
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget->window()));
        QCoreApplication::processEvents();
        const QImage image = widget->grab(area.isValid() ? area : QRect(QPoint(0, 0), QSize(-1, -1))).toImage();
        const QString path = m_out + "/" + name + ".png";
        QVERIFY2(image.save(path), qPrintable(path));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 2, qPrintable(name + " looks blank"));
    }

private slots:
    void initTestCase()
    {
        m_out = galleryFolder();
        QVERIFY(ShellTest::prepareAppDir(m_app));
        QCOMPARE(CGlobalLogic::Instance()->userLogin("admin", "", 0, QString()), 1);
    }

    void loginDialog()
    {
        CLoginDlg dialog;
        save(&dialog, "CLoginDlg");
    }

    void mainWindowHome()
    {
        CBastrelMainWidget window(nullptr, Qt::FramelessWindowHint);
        window.resize(1080, 720);
        save(&window, "CBastrelMainWidget");
    }

    void tabBarOverflow()
    {
        CBastrelMainWidget window(nullptr, Qt::FramelessWindowHint);
        window.setMinimumSize(0, 0);
        window.resize(900, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int key : {FuncWidget_DeviceManager, FuncWidget_Playback, FuncWidget_RecordSettings, FuncWidget_Log,
                        FuncWidget_Map, FuncWidget_AlarmInfo})
            window.onSelectedFuction(key);
        QVERIFY(!window.tabBar()->hiddenTabs().isEmpty());
        save(window.tabBar(), "CMainTabBar_overflow");
        window.tabBar()->closeAllTabs(0);
    }

    void aboutDialog()
    {
        CAboutDialog dialog(nullptr);
        save(&dialog, "CAboutDialog");
    }

    void alarmTip()
    {
        auto *tip = qobject_cast<CDesktopInfoTipWidget *>(
            CFuncWidgetManager::Instance()->getFuncWidget(FuncWidget_DesktopAlarmTip));
        QVERIFY(tip);
        tip->onUpdateUnprocessedInfoNum(12, 3);
        save(tip, "CDesktopInfoTipWidget");
        tip->hide();
    }

    void cleanupTestCase()
    {
        CFuncWidgetManager::UnInstance();
        CGlobalLogic::UnInstance();
    }
};

QTEST_MAIN(ShellGallery)
#include "ShellGallery.moc"
