// The live view's tool panel, saved-view dialog and capture dialog, each
// also rendered into the gallery under the shipped skin.
#include "CAddViewProjectDlg.h"
#include "CCaptureDialog.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CVToolBtnPanel.h"
#include "DeviceTestSupport.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "LivePageTestSupport.h"
#include "SkinColor.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

const int kLiveLayouts[] = {1, 4, 6, 8, 9, 16, 25, 36, 64};

QString picture(const QString &folder, const QString &name, QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(60, 90, 120));
    p.fillRect(QRect(size.width() / 4, size.height() / 3, size.width() / 3, size.height() / 3), QColor(200, 170, 90));
    p.end();
    QDir().mkpath(folder);
    const QString path = folder + "/" + name;
    image.save(path, format);
    return path;
}

} // namespace

class TestLiveTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void splitButtonsOfTheFullForm();
    void reducedFormHasOnlySplitButtons();
    void forbiddenLayoutChangeOnlyWarns();
    void tourGroupsRefillKeepsTheRow();
    void volumeRecordShownAndTaken();
    void viewNameChecks_data();
    void viewNameChecks();
    void captureInformation_data();
    void captureInformation();
    void capturePictureFitsTheLabel();
    void gallery();

private:
    TestAppDir m_appDir;
    QTemporaryDir m_pictures;
};

void TestLiveTools::initTestCase()
{
    QVERIFY(LivePageTest::startLoggedIn(m_appDir));
}

void TestLiveTools::cleanupTestCase()
{
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

void TestLiveTools::splitButtonsOfTheFullForm()
{
    CVToolBtnPanel panel(kLiveLayouts, 9, nullptr, 0);
    QList<int> ids;
    for (QAbstractButton *button : panel.splitButtons()->buttons())
        ids << panel.splitButtons()->id(button);
    QCOMPARE(ids, QList<int>({1, 4, 6, 8, 9, 16, 25, 36, 64}));
    QCOMPARE(panel.splitButtons()->button(36)->toolTip(), QStringLiteral("36 Split"));
    QCOMPARE(panel.splitButtons()->button(1)->toolTip(), QStringLiteral("1 Split"));
    QVERIFY(QFile::exists(getSkinPath() + QStringLiteral("/buttons/split36.png")));
    QSignalSpy functions(&panel, &CVToolBtnPanel::triggerFunction);
    QSignalSpy layouts(&panel, &CVToolBtnPanel::changeWindowMode);
    for (int id : {1, 2, 0})
        panel.functionButtons()->button(id)->click();
    QCOMPARE(functions.size(), 3);
    QCOMPARE(functions.at(0).at(0).toInt(), 1);
    QCOMPARE(functions.at(1).at(0).toInt(), 2);
    QCOMPARE(functions.at(2).at(0).toInt(), 0);
    panel.splitButtons()->button(16)->click();
    QCOMPARE(layouts.size(), 1);
    QCOMPARE(layouts.first().at(0).toInt(), 16);

    // The tour look follows the owner's status.
    emit panel.updateTourStatus(true);
    QVERIFY(!panel.tourChooser()->isEnabled());
    emit panel.updateTourStatus(false);
    QVERIFY(panel.tourChooser()->isEnabled());
}

void TestLiveTools::reducedFormHasOnlySplitButtons()
{
    const int layouts[] = {1, 4, 6, 8, 9, 16, 25, 36};
    CVToolBtnPanel panel(layouts, 8, nullptr, 1);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(!panel.functionButtons());
    QVERIFY(!panel.tourButton());
    QVERIFY(!panel.tourChooser()->isVisible());
    QVERIFY(!panel.volumeGroup()->isVisible());
    QCOMPARE(panel.splitButtons()->buttons().size(), 8);
}

void TestLiveTools::forbiddenLayoutChangeOnlyWarns()
{
    CVToolBtnPanel panel(kLiveLayouts, 9, nullptr, 0);
    QSignalSpy layouts(&panel, &CVToolBtnPanel::changeWindowMode);
    CMainIni::setForbidChange(true);
    FancyMessageBox::Instance()->clear();
    panel.splitButtons()->button(9)->click();
    CMainIni::setForbidChange(false);
    QVERIFY(layouts.isEmpty());
    QCOMPARE(DeviceTest::toast(), QStringLiteral("Cannot change window mode"));
}

void TestLiveTools::tourGroupsRefillKeepsTheRow()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    QList<int> ids;
    for (const char *name : {"Day", "Night"}) {
        Tavrin_TourGroupInfo group;
        qstrncpy(group.Name, name, sizeof group.Name);
        ids << gateway->appendTourGroup(&group);
        QVERIFY(ids.last() > 0);
    }
    CVToolBtnPanel panel(kLiveLayouts, 9, nullptr, 0);
    QCOMPARE(panel.selectedTourGroup(), 0);
    panel.updateTourTask();
    QCOMPARE(panel.tourChooser()->count(), 3);
    QCOMPARE(panel.tourChooser()->itemText(0), QStringLiteral("ALL"));
    QCOMPARE(panel.selectedTourGroup(), -1);
    panel.tourChooser()->setCurrentIndex(2);
    QCOMPARE(panel.selectedTourGroup(), ids.at(1));
    panel.updateTourTask();
    QCOMPARE(panel.selectedTourGroup(), ids.at(1));
    // The third row is gone: the chooser falls back to "ALL".
    QVERIFY(gateway->removeTourGroup(ids.at(1)) > 0);
    QVERIFY(gateway->removeTourGroup(ids.at(0)) > 0);
    panel.updateTourTask();
    QCOMPARE(panel.tourChooser()->count(), 1);
    QCOMPARE(panel.selectedTourGroup(), -1);
}

void TestLiveTools::volumeRecordShownAndTaken()
{
    CVToolBtnPanel panel(kLiveLayouts, 9, nullptr, 0);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy save(&panel, &CVToolBtnPanel::saveValumeData);
    DeviceVolumeRecord record{};
    record.Valid = 1;
    record.LeftVolume = 40;
    record.RightVolume = 60;
    // The slider moves from 0 to 40, and the move sets both volumes.
    panel.setVolumeData(record);
    QVERIFY(panel.volumeGroup()->isVisible());
    QCOMPARE(panel.volumeSlider()->value(), 40);
    QCOMPARE(panel.volumeLabel()->text(), QStringLiteral("40"));
    QCOMPARE(panel.volumeData().RightVolume, 40);
    // The slider already stands at 40: the record stays as it came.
    panel.setVolumeData(record);
    QCOMPARE(panel.volumeData().RightVolume, 60);
    emit panel.volumeSlider()->sliderReleased();
    QCOMPARE(save.size(), 1);
    panel.setVolumeData(DeviceVolumeRecord{});
    QVERIFY(!panel.volumeGroup()->isVisible());
}

void TestLiveTools::viewNameChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toast");
    const QString tooLong = QStringLiteral("View name Maximum character limit is 64");
    QTest::newRow("empty") << QString() << QStringLiteral("Input view name!");
    QTest::newRow("blanks are a name") << QStringLiteral("   ") << QString();
    QTest::newRow("63 bytes") << QString(63, QLatin1Char('v')) << QString();
    // The stored field keeps 63 bytes and its terminator: 64 would be cut.
    QTest::newRow("64 bytes") << QString(64, QLatin1Char('v')) << tooLong;
    QTest::newRow("33 two-byte characters") << QString(33, QChar(0x00e9)) << tooLong;
    QTest::newRow("31 two-byte characters") << QString(31, QChar(0x00e9)) << QString();
    QTest::newRow("single quote") << QStringLiteral("Gate's view")
                                  << QStringLiteral("View name can't contains American single quotes!");
}

void TestLiveTools::viewNameChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, toast);
    CAddViewProjectDlg dialog;
    QSignalSpy saved(&dialog, &CAddViewProjectDlg::viewSaved);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    dialog.nameEdit()->setText(name);
    FancyMessageBox::Instance()->clear();
    dialog.onSave();
    QCOMPARE(DeviceTest::toast(), toast);
    QCOMPARE(saved.size(), toast.isEmpty() ? 1 : 0);
    QCOMPARE(dialog.isVisible(), !toast.isEmpty());
    if (toast.isEmpty())
        QCOMPARE(saved.first().at(0).toString(), name);
    // Cancel stores nothing.
    dialog.show();
    saved.clear();
    dialog.onCancel();
    QVERIFY(saved.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestLiveTools::captureInformation_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("size");
    const QString folder = m_pictures.filePath(QStringLiteral("pic"));
    QTest::newRow("bitmap") << picture(folder, "dev1_20150112_0101.bmp", QSize(704, 576), "BMP")
                            << "dev1_20150112_0101.bmp" << "BMP" << "704*576";
    // The file's own suffix names the format, not a folder on its path.
    QTest::newRow("JPEG in a bmp folder")
        << picture(m_pictures.filePath(QStringLiteral("bmp")), "gate.jpg", QSize(320, 240), "JPG") << "gate.jpg"
        << "JPG" << "320*240";
    QTest::newRow("upper-case suffix") << picture(folder, "GATE.JPG", QSize(160, 120), "JPG") << "GATE.JPG" << "JPG"
                                       << "160*120";
    QTest::newRow("PNG") << picture(folder, "yard.png", QSize(200, 100), "PNG") << "yard.png" << "PNG" << "200*100";
}

void TestLiveTools::captureInformation()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, format);
    QFETCH(QString, size);
    CCaptureDialog dialog(nullptr);
    QCOMPARE(dialog.setCaptureInfo(12345, 0, 0, path), 0);
    QCOMPARE(dialog.pictureBox()->title(), title);
    QCOMPARE(dialog.formatLabel()->text(), format);
    QCOMPARE(dialog.sizeLabel()->text(), size);
    QCOMPARE(dialog.channelLabel()->text(), QStringLiteral("1"));
    QCOMPARE(dialog.deviceNameLabel()->text(), QString()); // no such device
    QCOMPARE(dialog.savePathEdit()->text(), QFileInfo(path).path());
    QVERIFY(dialog.pictureLoaded());

    // A file that is no picture: -1, and the labels of the last picture stay.
    const QString broken = m_pictures.filePath(QStringLiteral("broken.bmp"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    QCOMPARE(dialog.setCaptureInfo(12345, 3, 0, broken), -1);
    QVERIFY(!dialog.pictureLoaded());
    QCOMPARE(dialog.sizeLabel()->text(), size);
    QCOMPARE(dialog.channelLabel()->text(), QStringLiteral("4"));
}

void TestLiveTools::capturePictureFitsTheLabel()
{
    CCaptureDialog dialog(nullptr);
    const QString path = picture(m_pictures.filePath(QStringLiteral("fit")), "a.bmp", QSize(704, 576), "BMP");
    QCOMPARE(dialog.setCaptureInfo(1, 0, 0, path), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.pictureLabel()->size(), QSize(471, 385));
    dialog.onCancel();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.show();
    dialog.onSavePicure();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(QFile::exists(path)); // the dialog never deletes the picture
}

void TestLiveTools::gallery()
{
    const QString out = KitTest::galleryFolder();
    CAddViewProjectDlg view;
    view.nameEdit()->setText(QStringLiteral("Lobby and gate"));
    QCOMPARE(KitTest::saveGalleryPicture(&view, out, QStringLiteral("CAddViewProjectDlg")), QString());
    CCaptureDialog capture(nullptr);
    const QString path =
        picture(m_pictures.filePath(QStringLiteral("gallery")), "cam1_20261217_074012.bmp", QSize(704, 576), "BMP");
    QCOMPARE(capture.setCaptureInfo(1, 0, 0, path), 0);
    QCOMPARE(KitTest::saveGalleryPicture(&capture, out, QStringLiteral("CCaptureDialog")), QString());
    const int layouts[] = {1, 4, 6, 8, 9, 16, 25, 36};
    CVToolBtnPanel reduced(layouts, 8, nullptr, 1);
    QCOMPARE(KitTest::saveGalleryPicture(&reduced, out, QStringLiteral("CVToolBtnPanel_reduced")), QString());
}

QTEST_MAIN(TestLiveTools)
#include "TestLiveTools.moc"
