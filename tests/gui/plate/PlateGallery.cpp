#include "CLPRAutoConrolGateWidget.h"
#include "CLPRBlackListOpertionWidget.h"
#include "CLPRBlackWhiteListImportOrExportWidget.h"
#include "CLPREntryExitSetWidget.h"
#include "CLPRLedShowConfigWidget.h"
#include "CLprBlackWhiteListConfigWidget.h"
#include "CLprConfigDialog.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "PlateTestSupport.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using namespace PlateTest;

// Review pictures of the plate camera's pages, filled from fixture answers,
// to gallery/<Class>.png.
class PlateGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void lprConfigDialogTabs();
    void plateListEditor();

private:
    // Saves the widget as gallery/<name>.png.
    void shoot(QWidget *widget, const QString &name);

    TestAppDir m_appDir;
    PlateTransport m_transport;
    ManualClock m_clock{QDateTime(QDate(2026, 3, 9), QTime(10, 20))};
};

namespace {
constexpr long kDevice = 7;
constexpr int kChannel = 1;

// The camera's answers that fill each tab.
void answerFixtures()
{
    LPREntryExitSetConfig entryExit{};
    entryExit.cameraMode = 1;
    std::strcpy(entryExit.cameraName, "North gate exit");
    answerRead(kDevice, kChannel, LprFunction::LPREntryExitSetConfig, bytesOf(entryExit), 1);
    answerRead(kDevice, kChannel, LprFunction::LPRAutoControlGateConfig, QByteArray("\x01\x00", 2), 1);
    const LPRBlackWhiteListMode listMode{{0, 1, 0x08, 2}, {1, 2, 0x01, 1}};
    answerRead(kDevice, kChannel, LprFunction::LPRBlackWhiteListMode, bytesOf(listMode), 1);
    using Led = CLPRLedShowConfigWidget;
    LPRLedSetConfig led{};
    led.audio = 1;
    auto entry = [](int line, int kind, const char *text) {
        LPRLedItemEntry item{};
        item.enable = 1;
        item.line = static_cast<signed char>(line);
        item.item = static_cast<signed char>(kind);
        std::strcpy(item.text, text);
        return item;
    };
    led.entries[Led::Entrance][Led::Idle][0] = entry(1, Led::Time, "");
    led.entries[Led::Entrance][Led::Idle][1] = entry(2, Led::Custom, "Welcome to the car park");
    led.entries[Led::Entrance][Led::Busy][0] = entry(1, Led::PlateCode, "");
    led.entries[Led::Entrance][Led::Busy][1] = entry(2, Led::Welcome, "");
    answerRead(kDevice, kChannel, LprFunction::LPRLedSetConfig, bytesOf(led), 1);
}
} // namespace

void PlateGallery::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    Clock::install(&m_clock);
    CDeviceConfigTransport::setInstance(&m_transport);
    CGlobalLogic::Instance();
}

void PlateGallery::cleanupTestCase()
{
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
    Clock::install(nullptr);
}

// Each tab inside the dialog, filled from the camera's answers, as
// gallery/<tab class>.png.
void PlateGallery::lprConfigDialogTabs()
{
    CLprConfigDialog dialog(nullptr);
    dialog.setDevice(kDevice, kChannel);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    answerFixtures();
    auto *importExport = dialog.importExportTab();
    importExport->findChild<QLineEdit *>("lineEditImportPathWhite")->setText("/home/operator/lists/white.csv");
    importExport->findChild<QLineEdit *>("lineEditExportPathBlack")->setText("/home/operator/exports");
    QTabWidget *tabs = dialog.tabWidget();
    for (int index = 0; index < tabs->count(); ++index) {
        tabs->setCurrentIndex(index);
        shoot(&dialog, QString::fromLatin1(tabs->widget(index)->metaObject()->className()));
    }
}

void PlateGallery::plateListEditor()
{
    CLPRBlackListOpertionWidget editor(nullptr);
    editor.setDevice(kDevice, kChannel);
    editor.findChild<QLineEdit *>("lineEditPlate")->setText("AB12345");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    shoot(&editor, QStringLiteral("CLPRBlackListOpertionWidget"));
}

void PlateGallery::shoot(QWidget *widget, const QString &name)
{
    QCOMPARE(KitTest::saveGalleryPicture(widget, KitTest::galleryFolder(), name), QString());
}

QTEST_MAIN(PlateGallery)
#include "PlateGallery.moc"
