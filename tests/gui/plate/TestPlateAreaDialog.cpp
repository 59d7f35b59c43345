#include "CCheckCombox.h"
#include "CLPRPlateAreaSetDialog.h"
#include "CLabelPlateArea.h"
#include "KitTestSupport.h"
#include "PlateAreaFixture.h"
#include "PlateProvinceTable.h"
#include "PlateTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace PlateTest;

namespace {

constexpr long kDevice = 21;
constexpr int kChannel = 1;

// A whole plate record as a camera answers it: every byte patterned, the
// plate area block at 24 filled with the values the cases read.
PLATE_CHECK_ALARM_CONFIG_INFO cameraRecord(const PlateAreaConfig &block)
{
    PLATE_CHECK_ALARM_CONFIG_INFO record;
    for (size_t i = 0; i < sizeof record.bytes; ++i)
        record.bytes[i] = static_cast<unsigned char>(i * 7 % 251);
    std::memcpy(record.bytes + PLATE_AREA_CONFIG_OFFSET, &block, sizeof block);
    return record;
}

// The standard area with the prefix 沪S, plate types, vehicle filters and
// every byte the dialog does not edit set to 0x33.
PlateAreaConfig seededBlock()
{
    PlateAreaConfig block = standardPlateArea();
    block.reserved11 = 0x33;
    std::memset(block.reserved48, 0x33, sizeof block.reserved48);
    std::memset(block.reserved152, 0x33, sizeof block.reserved152);
    block.city = 16;
    block.province = 2;
    block.plateTypes = 0x0A;
    block.vehicleColors = 0x05;
    block.vehicleSizes = 0x02;
    block.vehicleBrands = 0x800001;
    return block;
}

QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QList<int> checkedIds(const CCheckCombox *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toString().endsWith(QLatin1String(":1")))
            ids << i;
    return ids;
}

PlateAreaConfig blockOf(const QByteArray &record)
{
    return recordOf<PlateAreaConfig>(record.mid(PLATE_AREA_CONFIG_OFFSET, sizeof(PlateAreaConfig)));
}

} // namespace

// The plate area dialog over a capturing transport: the prefix it offers
// and writes, the plate types and vehicle lists as masks, the widths it
// accepts, the whole record it sends back, and its answers.
class TestPlateAreaDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void newDialogOffersBeijing();
    void prefixChoice_data();
    void prefixChoice();
    void provinceCities_data();
    void provinceCities();
    void unlistedPrefixIsWrittenAsRead_data();
    void unlistedPrefixIsWrittenAsRead();
    void snapshotAndCaptionsFit_data();
    void snapshotAndCaptionsFit();
    void plateTypesReadUnsigned_data();
    void plateTypesReadUnsigned();
    void armyPlateTypesCannotBeTicked();
    void masksWritten();
    void widthRule_data();
    void widthRule();
    void typedWidthMovesTheBoxesAtOnce();
    void readPlacesALevelLineAcrossTheArea();
    void writeSendsTheRecordAsRead();
    void answersAndToasts();
    void cancelWritesNothing();

private:
    // Shows the dialog (which reads) and answers the read with the record.
    void showAndAnswer(CLPRPlateAreaSetDialog &dialog, const PLATE_CHECK_ALARM_CONFIG_INFO &record);

    TestAppDir m_app;
    PlateTransport m_transport;
};

void TestPlateAreaDialog::initTestCase()
{
    // The skin's font and padding decide whether the captions fit.
    QVERIFY(KitTest::loadShippedSkin(m_app));
    QVERIFY(KitTest::applyShippedStyleSheet());
    CDeviceConfigTransport::setInstance(&m_transport);
}

void TestPlateAreaDialog::cleanupTestCase()
{
    CDeviceConfigTransport::setInstance(nullptr);
    CGlobalLogic::UnInstance();
}

void TestPlateAreaDialog::init()
{
    m_transport.clear();
    FancyMessageBox::showMessage(QStringLiteral("-"));
}

void TestPlateAreaDialog::showAndAnswer(CLPRPlateAreaSetDialog &dialog, const PLATE_CHECK_ALARM_CONFIG_INFO &record)
{
    dialog.setDevice(kDevice, kChannel);
    dialog.show();
    QCOMPARE(m_transport.requests(LprFunction::LPRAreaSetConfig).size(), 1);
    answerRead(kDevice, kChannel, LprFunction::LPRAreaSetConfig, bytesOf(record), 1);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Get Area Set Config Success"), 30000);
}

void TestPlateAreaDialog::newDialogOffersBeijing()
{
    CLPRPlateAreaSetDialog dialog(nullptr);
    QCOMPARE(dialog.objectName(), QString("CLPRPlateAreaSetDialog"));
    QCOMPARE(dialog.windowTitle(), QString("Plate Area and Config"));
    QCOMPARE(dialog.comboBoxProvinceName->currentText(), QString("北京市_京"));
    QCOMPARE(itemTexts(dialog.comboBoxCityName),
             QStringList({"北京市_A", "出租车以及营运车辆_B", "北京市_C", "北京市_E", "北京市_F", "远郊区县_G"}));
    QCOMPARE(dialog.labellabelLicensePlatePrefixShow->text(), QString("京A"));
    QCOMPARE(dialog.lineEditMaxWidth->text(), QString("160"));
    QCOMPARE(dialog.lineEditMinWidth->text(), QString("100"));
    for (const CCheckCombox *list : {dialog.comboBoxPlateType, dialog.comboBoxVehicleBrondType,
                                     dialog.comboBoxVehicleSizeType, dialog.comboBoxVehicleColorType})
        QVERIFY2(checkedIds(list).isEmpty(), qPrintable(list->objectName()));
    QCOMPARE(dialog.comboBoxVehicleBrondType->count(), 24);
    QCOMPARE(dialog.comboBoxVehicleBrondType->itemText(23), QString("Chery"));
    QCOMPARE(dialog.comboBoxProvinceName->count(), 31);
    QVERIFY(dialog.toolButtonApply->isHidden() && dialog.checkBoxEnable->isHidden()
            && dialog.comboBoxPlateColorType->isHidden());
}

void TestPlateAreaDialog::prefixChoice_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("cityRow");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("city");
    // The letters leave out I and O and the grid skips cells, so a city's
    // row is not its letter index.
    QTest::newRow("Beijing's fourth city is E") << 0 << 3 << "京E" << 4;
    QTest::newRow("Shanghai's last city is S") << 2 << 4 << "沪S" << 16;
    QTest::newRow("Xinjiang's last city is R") << 14 << 15 << "新R" << 15;
    QTest::newRow("Ningxia's fourth city is D") << 30 << 3 << "宁D" << 3;
    QTest::newRow("Guangdong's twentieth city is V") << 6 << 19 << "粤V" << 19;
}

// The prefix shown is the one written: province and letter indices.
void TestPlateAreaDialog::prefixChoice()
{
    QFETCH(int, province);
    QFETCH(int, cityRow);
    QFETCH(int, city);
    CLPRPlateAreaSetDialog dialog(nullptr);
    dialog.setDevice(kDevice, kChannel);
    dialog.comboBoxProvinceName->setCurrentIndex(province);
    dialog.comboBoxCityName->setCurrentIndex(cityRow);
    QTEST(dialog.labellabelLicensePlatePrefixShow->text(), "prefix");
    dialog.toolButtonOK->click();
    QCOMPARE(m_transport.requests(LprFunction::LPRAreaSetConfig).size(), 1);
    const PlateAreaConfig written = blockOf(m_transport.last().record);
    QCOMPARE(written.province, province);
    QCOMPARE(written.city, city);
}

void TestPlateAreaDialog::provinceCities_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("first");
    QTest::newRow("新: sixteen, A to R") << 14 << "ABCDEFGHJKLMNPQR" << "乌鲁木齐市_A";
    QTest::newRow("藏: seven, A to G") << 28 << "ABCDEFG" << "拉萨市_A";
    QTest::newRow("青: eight") << 27 << "ABCDEFGH" << "西宁市_A";
    QTest::newRow("宁: four") << 30 << "ABCD" << "银川市_A";
    QTest::newRow("津: D skipped") << 1 << "ABCE" << "天津市_A";
}

void TestPlateAreaDialog::provinceCities()
{
    QFETCH(int, province);
    QFETCH(QString, letters);
    CLPRPlateAreaSetDialog dialog(nullptr);
    dialog.comboBoxProvinceName->setCurrentIndex(province);
    QString shown;
    for (const QString &item : itemTexts(dialog.comboBoxCityName))
        shown += item.right(1);
    QCOMPARE(shown, letters);
    QTEST(dialog.comboBoxCityName->currentText(), "first");
    for (int row = 0; row < letters.size(); ++row)
        QCOMPARE(dialog.comboBoxCityName->itemData(row).toInt(),
                 int(QByteArray(PlateProvinceTable::kPlateLetters).indexOf(letters.at(row).toLatin1())));
}

void TestPlateAreaDialog::unlistedPrefixIsWrittenAsRead_data()
{
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("city");
    QTest::addColumn<QString>("provinceShown");
    QTest::addColumn<QString>("cityShown");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("province 35") << 35 << 0 << "35 (not in the list)" << "A (not in the list)" << "";
    QTest::newRow("Beijing D") << 0 << 3 << "北京市_京" << "D (not in the list)" << "京D";
}

// A prefix the camera holds that the lists lack is shown as a marked item
// and goes back as it came; a later read of a listed prefix drops the mark.
void TestPlateAreaDialog::unlistedPrefixIsWrittenAsRead()
{
    QFETCH(int, province);
    QFETCH(int, city);
    CLPRPlateAreaSetDialog dialog(nullptr);
    PlateAreaConfig block = seededBlock();
    block.province = province;
    block.city = city;
    showAndAnswer(dialog, cameraRecord(block));
    QTEST(dialog.comboBoxProvinceName->currentText(), "provinceShown");
    QTEST(dialog.comboBoxCityName->currentText(), "cityShown");
    QTEST(dialog.labellabelLicensePlatePrefixShow->text(), "prefix");
    dialog.toolButtonOK->click();
    const PlateAreaConfig written = blockOf(m_transport.last().record);
    QCOMPARE(written.province, province);
    QCOMPARE(written.city, city);

    answerRead(kDevice, kChannel, LprFunction::LPRAreaSetConfig, bytesOf(cameraRecord(seededBlock())), 1);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.labellabelLicensePlatePrefixShow->text(), QString("沪S"), 30000);
    QCOMPARE(dialog.comboBoxProvinceName->count(), 31);
    QCOMPARE(dialog.comboBoxCityName->currentText(), QString("崇明、长兴、横沙三岛, 不准上陆地_S"));
}

void TestPlateAreaDialog::snapshotAndCaptionsFit_data()
{
    QTest::addColumn<QSize>("snapshot");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("16:9") << QSize(1280, 720) << QSize(640, 360);
    QTest::newRow("4:3") << QSize(640, 480) << QSize(593, 445);
    QTest::newRow("D1") << QSize(704, 576) << QSize(543, 445);
}

// The snapshot keeps its shape inside the dialog, the buttons stay below it
// and inside the dialog, and every caption shows its whole text.
void TestPlateAreaDialog::snapshotAndCaptionsFit()
{
    QFETCH(QSize, snapshot);
    QTemporaryDir folder;
    const QString picture = folder.filePath("snapshot.png");
    QImage image(snapshot, QImage::Format_RGB32);
    image.fill(QColor(90, 110, 130));
    QVERIFY(image.save(picture));
    CLPRPlateAreaSetDialog dialog(nullptr);
    dialog.setAreaConfig(nullptr, picture);
    showAndAnswer(dialog, cameraRecord(seededBlock()));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTEST(dialog.labelPicture->size(), "shown");
    QTRY_VERIFY_WITH_TIMEOUT(dialog.height() <= dialog.maximumHeight(), 30000);
    const QRect pictureArea = dialog.labelPicture->geometry();
    for (QToolButton *button : {dialog.toolButtonOK, dialog.toolButtonCancel}) {
        QVERIFY2(dialog.rect().contains(button->geometry()), qPrintable(button->objectName()));
        QVERIFY2(button->geometry().top() >= pictureArea.bottom(), qPrintable(button->objectName()));
    }
    for (QLabel *caption : {dialog.labelProvince, dialog.label_2, dialog.labelLicensePlatePrefix, dialog.labelPlateType,
                            dialog.labelVehicleBrondType, dialog.labelVehicleSizeType, dialog.labelVehicleColorType,
                            dialog.label, dialog.label_3})
        QVERIFY2(caption->width() >= caption->sizeHint().width(), qPrintable(caption->text()));
}

void TestPlateAreaDialog::plateTypesReadUnsigned_data()
{
    QTest::addColumn<int>("plateTypes");
    QTest::addColumn<QList<int>>("checked");
    QTest::newRow("bit 7 alone: Individuality, not the army types") << 0x80 << QList<int>{7};
    QTest::newRow("every bit") << 0xFF << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("blue and yellow") << 0x0A << QList<int>{1, 3};
    QTest::newRow("none") << 0x00 << QList<int>{};
}

void TestPlateAreaDialog::plateTypesReadUnsigned()
{
    QFETCH(int, plateTypes);
    CLPRPlateAreaSetDialog dialog(nullptr);
    PlateAreaConfig block = seededBlock();
    block.plateTypes = static_cast<unsigned char>(plateTypes);
    showAndAnswer(dialog, cameraRecord(block));
    QTEST(checkedIds(dialog.comboBoxPlateType), "checked");
}

// The record's byte has no bit for "Plate Army" and "Plate Army2": they are
// shown, not offered for ticking, so nothing is ticked that is not stored.
void TestPlateAreaDialog::armyPlateTypesCannotBeTicked()
{
    CLPRPlateAreaSetDialog dialog(nullptr);
    QCOMPARE(dialog.comboBoxPlateType->count(), 10);
    for (int type : {8, 9}) {
        const QModelIndex item = dialog.comboBoxPlateType->model()->index(type, 0);
        QVERIFY(!(dialog.comboBoxPlateType->model()->flags(item) & Qt::ItemIsEnabled));
        dialog.comboBoxPlateType->toggleItem(type);
    }
    dialog.comboBoxPlateType->toggleItem(7);
    QCOMPARE(checkedIds(dialog.comboBoxPlateType), QList<int>{7});
}

void TestPlateAreaDialog::masksWritten()
{
    CLPRPlateAreaSetDialog dialog(nullptr);
    dialog.setDevice(kDevice, kChannel);
    dialog.comboBoxPlateType->toggleItem(1);
    dialog.comboBoxPlateType->toggleItem(3);
    dialog.comboBoxVehicleBrondType->toggleItem(0);
    dialog.comboBoxVehicleBrondType->toggleItem(23);
    dialog.comboBoxVehicleSizeType->toggleItem(1);
    dialog.comboBoxVehicleColorType->toggleItem(4);
    dialog.toolButtonOK->click();
    const PlateAreaConfig written = blockOf(m_transport.last().record);
    QCOMPARE(int(written.plateTypes), 10);
    QCOMPARE(written.vehicleBrands, 8388609);
    QCOMPARE(int(written.vehicleSizes), 2);
    QCOMPARE(int(written.vehicleColors), 16);
    // The construction record otherwise: Beijing A, widths 160 and 100.
    QCOMPARE(written.province, 0);
    QCOMPARE(written.city, 0);
    QCOMPARE(written.maxPlateWidth, 160);
    QCOMPARE(written.minPlateWidth, 100);
}

void TestPlateAreaDialog::widthRule_data()
{
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<bool>("sent");
    QTest::newRow("250 and 249") << "250" << "249" << true;
    QTest::newRow("51 and 50") << "51" << "50" << true;
    QTest::newRow("equal") << "250" << "250" << false;
    QTest::newRow("minimum 49") << "200" << "49" << false;
    QTest::newRow("maximum read as 300") << "300" << "100" << false;
    QTest::newRow("minimum above maximum") << "100" << "120" << false;
    QTest::newRow("empty maximum") << "" << "100" << false;
}

// Refused widths leave the dialog open with a toast and send nothing.
void TestPlateAreaDialog::widthRule()
{
    QFETCH(QString, maximum);
    QFETCH(QString, minimum);
    QFETCH(bool, sent);
    CLPRPlateAreaSetDialog dialog(nullptr);
    dialog.setDevice(kDevice, kChannel);
    dialog.lineEditMaxWidth->setText(maximum);
    dialog.lineEditMinWidth->setText(minimum);
    dialog.toolButtonOK->click();
    QCOMPARE(m_transport.requests(LprFunction::LPRAreaSetConfig).size(), sent ? 1 : 0);
    QCOMPARE(toast(), sent ? QString("-") : QString("MaxWidth or MinWidth error."));
    if (sent)
        QCOMPARE(blockOf(m_transport.last().record).maxPlateWidth, maximum.toInt());
}

void TestPlateAreaDialog::typedWidthMovesTheBoxesAtOnce()
{
    CLPRPlateAreaSetDialog dialog(nullptr);
    QSignalSpy sizes(&dialog, &CLPRPlateAreaSetDialog::setMaxOrMinPlateSize);
    dialog.lineEditMaxWidth->clear();
    QTest::keyClicks(dialog.lineEditMaxWidth, "1");
    QCOMPARE(sizes.last(), (QList<QVariant>{1, 100}));
    dialog.lineEditMinWidth->setText("90");
    QCOMPARE(sizes.last(), (QList<QVariant>{1, 90}));
}

// A line that is not level, or narrower than the area, is shown level and
// across the whole area.
void TestPlateAreaDialog::readPlacesALevelLineAcrossTheArea()
{
    CLPRPlateAreaSetDialog dialog(nullptr);
    PlateAreaConfig block = seededBlock();
    block.lineX1 = 2048;
    block.lineY1 = 3000;
    block.lineX2 = 4096;
    block.lineY2 = 5120;
    showAndAnswer(dialog, cameraRecord(block));
    const CLabelPlateArea *label = dialog.labelPicture;
    QCOMPARE(label->lineFirst(), QPoint(label->areaTopLeft().x(), label->lineSecond().y()));
    QCOMPARE(label->lineSecond().x(), label->areaBottomRight().x());
    QCOMPARE(label->lineSecond().y(), CLabelPlateArea::toPixels(5120, label->height()));
    QCOMPARE(dialog.labellabelLicensePlatePrefixShow->text(), QString("沪S"));
    QCOMPARE(checkedIds(dialog.comboBoxVehicleBrondType), (QList<int>{0, 23}));
    QCOMPARE(checkedIds(dialog.comboBoxVehicleColorType), (QList<int>{0, 2}));
    QCOMPARE(checkedIds(dialog.comboBoxVehicleSizeType), QList<int>{1});
}

// OK sends the whole record as the camera gave it, with only the plate
// area block's fields the dialog edits changed.
void TestPlateAreaDialog::writeSendsTheRecordAsRead()
{
    CLPRPlateAreaSetDialog dialog(nullptr);
    const PLATE_CHECK_ALARM_CONFIG_INFO read = cameraRecord(seededBlock());
    showAndAnswer(dialog, read);
    dialog.comboBoxProvinceName->setCurrentIndex(0);
    dialog.comboBoxCityName->setCurrentIndex(3);
    dialog.lineEditMaxWidth->setText("200");
    dialog.toolButtonOK->click();
    const QList<PlateTransport::Request> writes = m_transport.requests(LprFunction::LPRAreaSetConfig);
    QCOMPARE(writes.size(), 2);
    const PlateTransport::Request &write = writes.last();
    QVERIFY(write.write);
    QCOMPARE(write.device, kDevice);
    QCOMPARE(write.channel, kChannel);
    QCOMPARE(write.record.size(), 2736);
    const QByteArray before = bytesOf(read);
    QCOMPARE(write.record.left(PLATE_AREA_CONFIG_OFFSET), before.left(PLATE_AREA_CONFIG_OFFSET));
    QCOMPARE(write.record.mid(180), before.mid(180));
    const PlateAreaConfig written = blockOf(write.record);
    const PlateAreaConfig original = seededBlock();
    QCOMPARE(written.province, 0);
    QCOMPARE(written.city, 4);
    QCOMPARE(written.maxPlateWidth, 200);
    QCOMPARE(written.areaLeft, original.areaLeft);
    QCOMPARE(written.areaHeight, original.areaHeight);
    QCOMPARE(written.lineY1, original.lineY1);
    QCOMPARE(int(written.plateTypes), 0x0A);
    QCOMPARE(int(written.reserved11), 0x33);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(written.reserved48), sizeof written.reserved48),
             QByteArray(sizeof written.reserved48, '\x33'));
}

void TestPlateAreaDialog::answersAndToasts()
{
    CLPRPlateAreaSetDialog dialog(nullptr);
    dialog.setDevice(kDevice, kChannel);
    dialog.show();
    answerRead(kDevice, kChannel, LprFunction::LPRAreaSetConfig, QByteArray(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Get Area Set Config Failed"), 30000);
    QCOMPARE(dialog.labellabelLicensePlatePrefixShow->text(), QString("京A"));
    // A short answer is no record either.
    FancyMessageBox::showMessage(QStringLiteral("-"));
    answerRead(kDevice, kChannel, LprFunction::LPRAreaSetConfig, QByteArray(2000, '\x01'), 1);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Get Area Set Config Failed"), 30000);

    dialog.toolButtonOK->click();
    answerWrite(kDevice, kChannel, LprFunction::LPRAreaSetConfig, 0);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Set Area Set Config Failed"), 30000);
    QVERIFY(dialog.isVisible());
    answerWrite(kDevice, kChannel, LprFunction::LPRAreaSetConfig, 1);
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QString("Set Area Set Config Success"), 30000);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPlateAreaDialog::cancelWritesNothing()
{
    CLPRPlateAreaSetDialog dialog(nullptr);
    dialog.setDevice(kDevice, kChannel);
    dialog.show();
    m_transport.clear();
    dialog.toolButtonCancel->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(m_transport.requests().isEmpty());
    QCOMPARE(toast(), QString("-"));
}

QTEST_MAIN(TestPlateAreaDialog)
#include "TestPlateAreaDialog.moc"
