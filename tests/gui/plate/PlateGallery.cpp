#include "CLPRAutoConrolGateWidget.h"
#include "CLPRBlackListOpertionWidget.h"
#include "CLPRBlackWhiteListImportOrExportWidget.h"
#include "CLPREntryExitSetWidget.h"
#include "CLPRLedShowConfigWidget.h"
#include "CLPRLedShowWidget.h"
#include "CLPRRealPlayConfigWidget.h"
#include "CLprBlackWhiteListConfigWidget.h"
#include "CLprConfigDialog.h"
#include "KitTestSupport.h"
#include "ManualClock.h"
#include "PanelTransport.h"
#include "PlateTestSupport.h"
#include "TestAppDir.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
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
    void ledShowWidget();
    void livePanel();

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

// The LED show editor as a camera's answer fills it: an amount on line 2.
void PlateGallery::ledShowWidget()
{
    CLPRLedShowWidget widget(nullptr);
    widget.setDevice(7, 0);
    widget.show();
    LPRLedShowConfig record{1, 2, 15, 0, 3200};
    answerRead(7, 0, LprFunction::LPRLedShowConfig, bytesOf(record), 1);
    QTRY_COMPARE_WITH_TIMEOUT(widget.lineEditData->text(), QString("3200"), 30000);
    shoot(&widget, "CLPRLedShowWidget");
}

// The live panel of a named camera with the light open at level 6 and a
// few recognised plates.
void PlateGallery::livePanel()
{
    PanelTransport transport;
    transport.windows.insert(0, {7, 0});
    transport.names.insert(7, "Gate North");
    CDeviceConfigTransport::setInstance(&transport);
    CLPRRealPlayConfigWidget panel(nullptr);
    panel.setWindow(0);
    answerRead(7, 0, LprFunction::LPRLightControl, QByteArray("\x01\x06\x00\x00", 4), 1);
    answerRead(7, 0, LprFunction::LPRRecognizeMode, QByteArray("\x02\x00\x00\x00", 4), 1);
    const QStringList plates{"a_b_20241218091502120_京A12345.jpg", "a_b_20241218091733480_沪S6P210.jpg",
                             "a_b_20241218092011007_粤B88888.jpg"};
    for (const QString &plate : plates)
        panel.addPlateInfo(7, "/data/plates/" + plate);
    panel.resize(330, 530);
    shoot(&panel, "CLPRRealPlayConfigWidget");
    // At the panel's fixed width every text reads whole, the table's too.
    QCOMPARE(KitTest::clippedTexts(&panel), QStringList());
    QTableView *table = panel.findChild<QTableView *>();
    QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
    for (int row = 0; row < panel.plateModel()->rowCount(); ++row)
        for (int column : {1, 2}) {
            const QString text = panel.plateModel()->item(row, column)->text();
            QVERIFY2(table->fontMetrics().horizontalAdvance(text) < table->columnWidth(column), qPrintable(text));
        }
    CDeviceConfigTransport::setInstance(&m_transport);
}

QTEST_MAIN(PlateGallery)
#include "PlateGallery.moc"
