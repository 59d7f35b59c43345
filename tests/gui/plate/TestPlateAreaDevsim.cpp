#include "CCheckCombox.h"
#include "CDeviceConfigTransport.h"
#include "CLPRPlateAreaSetDialog.h"
#include "CLabelPlateArea.h"
#include "CModelManager.h"
#include "DevsimConfigSession.h"
#include "QueuedSignalSpy.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// The plate record of device command 72, read by function 12.
constexpr int kPlateCommand = 72;
constexpr int kPlateRecordSize = 2736;
// A snapshot travels through the core library and the player.
constexpr int kCaptureTimeoutMs = 30000;

PlateAreaConfig blockOf(const QByteArray &record)
{
    PlateAreaConfig block;
    std::memcpy(&block, record.constData() + PLATE_AREA_CONFIG_OFFSET, sizeof block);
    return block;
}

QByteArray blockBytes(const PlateAreaConfig &block)
{
    return QByteArray(reinterpret_cast<const char *>(&block), sizeof block);
}

void drag(QWidget *label, const QPoint &from, const QPoint &to)
{
    QTest::mouseMove(label, from);
    QTest::mousePress(label, Qt::LeftButton, {}, from);
    QTest::mouseMove(label, to);
    QTest::mouseRelease(label, Qt::LeftButton, {}, to);
}

} // namespace

// The plate area dialog with the real gateway, core library and a simulated
// plate camera: on a snapshot of the camera's channel it reads the plate
// record (function 12), the operator moves the area's right edge and the
// plate line, and OK writes the record back; the camera then holds the new
// area and line and every other byte as before.
class TestPlateAreaDevsim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void areaAndLineReachTheCamera();

private:
    QString captureSnapshot();

    TestAppDir m_appDir;
    DevsimFixture m_sim{{"id=cam,type=ipc,channels=1,password=secret,address=127.0.0.174"}};
    int m_camera = 0;
};

void TestPlateAreaDevsim::initTestCase()
{
    QVERIFY2(m_sim.start(), m_sim.error().c_str());
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(KitTest::applyShippedStyleSheet());
    QVERIFY(DeviceTest::loginAdmin());
    m_camera = DevsimConfigSession::addDevice(m_sim, "cam", 1, DEVICE_KIND_IPC);
    QVERIFY(m_camera > 0);
    QVERIFY(DevsimConfigSession::waitForLogin(m_camera));
}

void TestPlateAreaDevsim::cleanupTestCase()
{
    CModelManager::UnInstance();
    CGlobalLogic::UnInstance();
}

// The snapshot the plate pages ask for; empty when none arrives.
QString TestPlateAreaDevsim::captureSnapshot()
{
    QueuedSignalSpy captured(CGlobalLogic::Instance(), &CGlobalLogic::capturePictureByPlateFunction);
    CDeviceConfigTransport::instance()->capturePlatePicture(m_camera, 0);
    if (!QTest::qWaitFor([&] { return !captured.isEmpty(); }, kCaptureTimeoutMs))
        return QString();
    const QList<QVariant> arguments = captured.first();
    return arguments.at(0).toLongLong() == m_camera && arguments.at(1).toInt() == 0 ? arguments.at(3).toString()
                                                                                     : QString();
}

void TestPlateAreaDevsim::areaAndLineReachTheCamera()
{
    const QByteArray before = DevsimConfigSession::readRecord(m_camera, 0, kPlateCommand, kPlateRecordSize);
    QCOMPARE(before.size(), kPlateRecordSize);
    const PlateAreaConfig seeded = blockOf(before);
    QVERIFY(seeded.plateTypes != 0 && seeded.lineY1 > seeded.areaTop && seeded.maxPlateWidth == 160);

    const QString snapshot = captureSnapshot();
    QVERIFY2(QFileInfo::exists(snapshot), qPrintable(snapshot));
    CLPRPlateAreaSetDialog dialog(nullptr);
    dialog.setDevice(m_camera, 0);
    dialog.setAreaConfig(nullptr, snapshot);
    dialog.show();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Get Area Set Config Success"), 30000);
    CLabelPlateArea *label = dialog.labelPicture;
    QCOMPARE(label->picturePath(), snapshot);
    QCOMPARE(dialog.labellabelLicensePlatePrefixShow->text(), QString("沪S"));
    QCOMPARE(dialog.comboBoxPlateType->itemData(1).toString(), QString("1:0:1"));
    QCOMPARE(KitTest::saveGalleryPicture(&dialog, KitTest::galleryFolder(), "CLPRPlateAreaSetDialog"), QString());

    // The right edge a quarter of the area inwards, the line halfway up to
    // the highest place the largest plate leaves it.
    const int right = label->areaBottomRight().x();
    const int newRight = right - (right - label->areaTopLeft().x()) / 4;
    drag(label, QPoint(right, (label->areaTopLeft().y() + label->areaBottomRight().y()) / 2),
         QPoint(newRight, (label->areaTopLeft().y() + label->areaBottomRight().y()) / 2));
    QCOMPARE(label->areaBottomRight().x(), newRight);
    const int lineY = label->lineFirst().y();
    const int highest = label->areaTopLeft().y() + (label->maxBox().second.y() - label->maxBox().first.y()) + 1;
    const int newLineY = (lineY + highest) / 2;
    const int lineMiddle = (label->lineFirst().x() + label->lineSecond().x()) / 2;
    drag(label, QPoint(lineMiddle, lineY), QPoint(lineMiddle, newLineY));
    QCOMPARE(label->lineFirst().y(), newLineY);

    dialog.toolButtonOK->click();
    QTRY_COMPARE_WITH_TIMEOUT(DeviceTest::toast(), QString("Set Area Set Config Success"), 30000);
    QVERIFY(!dialog.isVisible());

    const QByteArray after = DevsimConfigSession::readRecord(m_camera, 0, kPlateCommand, kPlateRecordSize);
    QCOMPARE(after.size(), kPlateRecordSize);
    QCOMPARE(after.left(PLATE_AREA_CONFIG_OFFSET), before.left(PLATE_AREA_CONFIG_OFFSET));
    QCOMPARE(after.mid(PLATE_AREA_CONFIG_OFFSET + int(sizeof(PlateAreaConfig))),
             before.mid(PLATE_AREA_CONFIG_OFFSET + int(sizeof(PlateAreaConfig))));
    const PlateAreaConfig stored = blockOf(after);
    const int width = label->width();
    const int height = label->height();
    QCOMPARE(stored.areaWidth, CLabelPlateArea::toUnits(newRight - label->areaTopLeft().x(), width));
    QCOMPARE(stored.lineX2, CLabelPlateArea::toUnits(newRight, width));
    QCOMPARE(stored.lineY1, CLabelPlateArea::toUnits(newLineY, height));
    QCOMPARE(stored.lineY2, stored.lineY1);
    QVERIFY(stored.areaWidth < seeded.areaWidth && stored.lineY1 < seeded.lineY1);
    // What the operator did not touch is the camera's as before.
    PlateAreaConfig expected = seeded;
    expected.areaLeft = stored.areaLeft;
    expected.areaTop = stored.areaTop;
    expected.areaWidth = stored.areaWidth;
    expected.areaHeight = stored.areaHeight;
    expected.lineX1 = stored.lineX1;
    expected.lineX2 = stored.lineX2;
    expected.lineY1 = stored.lineY1;
    expected.lineY2 = stored.lineY2;
    QCOMPARE(blockBytes(stored), blockBytes(expected));
    QVERIFY(qAbs(stored.areaLeft - seeded.areaLeft) <= 16 && qAbs(stored.areaHeight - seeded.areaHeight) <= 32);
}

QTEST_MAIN(TestPlateAreaDevsim)
#include "TestPlateAreaDevsim.moc"
