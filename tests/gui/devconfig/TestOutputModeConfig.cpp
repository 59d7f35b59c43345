#include "ConfigPageHarness.h"
#include "FancyMessageBox.h"
#include "KitTestSupport.h"
#include "RecordField.h"
#include "SetwrightRecords.h"
#include "TestAppDir.h"
#include "encode/COutputModeConfig.h"
#include "encode/COverplayOSDWidget.h"
#include "encode/CRegionalCoverageWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>

using namespace OverlayRecord;

namespace {

constexpr long kDevice = 9;

struct Clock
{
    int year, month, day, hour, minute, second;
    int dateFormat, dateSeparator, timeFormat;
};

void setClock(QByteArray &record, const Clock &c)
{
    const QList<QPair<int, int>> fields{{kYear, c.year},           {kMonth, c.month},
                                        {kDay, c.day},             {kHour, c.hour},
                                        {kMinute, c.minute},       {kSecond, c.second},
                                        {kDateFormat, c.dateFormat}, {kDateSeparator, c.dateSeparator},
                                        {kTimeFormat, c.timeFormat}};
    for (const auto &[offset, value] : fields)
        RecordField::setInt32At(record, kGeneral + offset, value);
}

void setArea(QByteArray &record, int area, QList<int> edges, bool enabled)
{
    const int offsets[] = {kLeft, kTop, kRight, kBottom};
    for (int i = 0; i < edges.size(); ++i)
        RecordField::setInt32At(record, area + offsets[i], edges[i]);
    RecordField::setByteAt(record, area + kEnabled, enabled ? 1 : 0);
}

// Four analog channels named "CH01" ..., channel 0 with its title, its time
// and one cover shown.
QByteArray overlayRecord()
{
    QByteArray record(kSize, '\0');
    RecordField::setInt32At(record, kAnalogChannels, 4);
    RecordField::setInt32At(record, kDigitalChannels, 2);
    for (int c = 0; c < 6; ++c) {
        const QByteArray name = QStringLiteral("CH%1").arg(c + 1, 2, 10, QLatin1Char('0')).toUtf8();
        RecordField::setTextAt(record, channelName(c), kNameBytes, name);
        RecordField::setTextAt(record, channelBlock(c) + kTitleText, kTitleTextBytes, name);
    }
    setArea(record, channelBlock(0) + kTitleArea, {512, 512}, true);
    setArea(record, channelBlock(0) + kTimeArea, {4096, 256}, true);
    setArea(record, channelBlock(0) + kCovers, {1024, 2048, 3072, 4096}, true);
    RecordField::setInt32At(record, kTransparency, 180);
    setClock(record, {2024, 3, 5, 14, 7, 9, 0, 1, 0});
    return record;
}

// What a position on the 0-8192 scale reads back as after it was shown on
// a preview side of so many pixels.
qint32 roundTrip(qint32 position, int side, int clampTo)
{
    int pixels = int(std::trunc(double(side) * position / kScale));
    pixels = std::clamp(pixels, 0, clampTo);
    return qint32(qint64(pixels) * kScale / side);
}

} // namespace

// The overlay page over fixture records: the time text from the embedded
// general record, positions through the preview and back, which rows a
// channel has, the name check and what a save writes.
class TestOutputModeConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void timeTexts_data();
    void timeTexts();
    void coordinatesRoundTrip_data();
    void coordinatesRoundTrip();
    void rowsPerChannel_data();
    void rowsPerChannel();
    void wholeDeviceNeverTouchesAChannelEntry();
    void nameCheck_data();
    void nameCheck();
    void storedNameKeptAsRead_data();
    void storedNameKeptAsRead();
    void renamedChannelIsSavedWithItsTitle();
    void resolutions_data();
    void resolutions();
    void coversOffClearsAllFour();

private:
    std::unique_ptr<COutputModeConfig> show(const QByteArray &record, int channel);
    bool showAgain(COutputModeConfig *page, const QByteArray &record, int channel);
    QByteArray applied(COutputModeConfig *page);

    TestAppDir m_appDir;
    FixtureConfigTransport m_transport;
    ConfigPageHarness::Device m_device;
};

void TestOutputModeConfig::initTestCase()
{
    QVERIFY(KitTest::loadShippedSkin(m_appDir));
    QVERIFY(ConfigPageHarness::showContainer(m_transport));
    m_device.id = kDevice;
}

void TestOutputModeConfig::cleanupTestCase()
{
    ConfigPageHarness::closeContainer();
}

void TestOutputModeConfig::init()
{
    m_transport.saves.clear();
    FancyMessageBox::Instance()->setText(QString());
}

std::unique_ptr<COutputModeConfig> TestOutputModeConfig::show(const QByteArray &record, int channel)
{
    return ConfigPageHarness::showOwn<COutputModeConfig>(m_transport, m_device, channel, record,
                                                         QSize(1100, 700));
}

// The same page bound to another channel and read again, as the operator
// moves from channel to channel.
bool TestOutputModeConfig::showAgain(COutputModeConfig *page, const QByteArray &record, int channel)
{
    if (!ConfigPageHarness::bind(m_transport, m_device, channel))
        return false;
    m_transport.setRecord(m_device.id, channel, COutputModeConfig::kCommand, record);
    page->hide();
    page->show();
    return QTest::qWaitFor([&] { return page->isEnabled(); }, 30000);
}

QByteArray TestOutputModeConfig::applied(COutputModeConfig *page)
{
    m_transport.saves.clear();
    QTest::mouseClick(page->toolButtonApply, Qt::LeftButton);
    if (m_transport.saves.size() != 1 || m_transport.saves.first().command != COutputModeConfig::kCommand)
        return QByteArray();
    return m_transport.saves.first().bytes;
}

void TestOutputModeConfig::timeTexts_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("dateFormat");
    QTest::addColumn<int>("separator");
    QTest::addColumn<int>("timeFormat");
    QTest::addColumn<QString>("text");
    QTest::newRow("year first, dash, 12-hour afternoon") << 14 << 0 << 1 << 1 << "2024-3-5 2:7:9 PM";
    QTest::newRow("year first, dot, 24-hour") << 14 << 0 << 0 << 0 << "2024.3.5 14:7:9";
    QTest::newRow("month first, slash") << 14 << 1 << 2 << 0 << "3/5/2024 14:7:9";
    QTest::newRow("day first, dash") << 9 << 2 << 1 << 0 << "5-3-2024 9:7:9";
    QTest::newRow("12-hour noon stays 12 AM") << 12 << 0 << 0 << 1 << "2024.3.5 12:7:9 AM";
    QTest::newRow("12-hour midnight is 0 AM") << 0 << 0 << 0 << 1 << "2024.3.5 0:7:9 AM";
    QTest::newRow("12-hour 13 is 1 PM") << 13 << 0 << 0 << 1 << "2024.3.5 1:7:9 PM";
    QTest::newRow("unknown separator joins the numbers") << 14 << 0 << 7 << 0 << "202435 14:7:9";
    QTest::newRow("unknown date format, no date") << 14 << 5 << 1 << 0 << " 14:7:9";
    QTest::newRow("unknown clock, no time") << 14 << 0 << 1 << 3 << "2024-3-5 ";
}

void TestOutputModeConfig::timeTexts()
{
    QFETCH(int, hour);
    QFETCH(int, dateFormat);
    QFETCH(int, separator);
    QFETCH(int, timeFormat);
    QFETCH(QString, text);
    QByteArray record = overlayRecord();
    setClock(record, {2024, 3, 5, hour, 7, 9, dateFormat, separator, timeFormat});
    auto page = show(record, 0);
    QVERIFY(page);
    QVERIFY(page->timeLabel() && page->timeLabel()->isVisible());
    QCOMPARE(page->timeLabel()->text(), text);
    // The box is as wide as the text in its font, in steps of 8 pixels.
    QCOMPARE(page->timeLabel()->width(), page->timeLabel()->textWidth(text) / 8 * 8 + 8);
    QCOMPARE(page->timeLabel()->height(), 24);
}

void TestOutputModeConfig::coordinatesRoundTrip_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("origin") << 0 << 0;
    QTest::newRow("inside") << 1000 << 3333;
    QTest::newRow("centre") << 4096 << 4096;
    QTest::newRow("far corner stops inside the preview") << 8192 << 8192;
    QTest::newRow("negative stops at the edge") << -500 << -20;
}

// Title and time read from the record, placed on the preview, saved back:
// each lands on the pixel it was shown at, and the rest of the record is
// sent back as it came.
void TestOutputModeConfig::coordinatesRoundTrip()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QByteArray record = overlayRecord();
    setArea(record, channelBlock(0) + kTitleArea, {left, top}, true);
    setArea(record, channelBlock(0) + kTimeArea, {left, top}, true);
    auto page = show(record, 0);
    QVERIFY(page);
    const QRect preview = page->previewRect();
    QCOMPARE(preview.size(), QSize(650, 500));
    const QString title = page->titleLabel()->text();
    QCOMPARE(title, QString("CH01"));
    const int titleBytes = int(title.toUtf8().size());
    const int x = std::clamp(int(std::trunc(650.0 * left / kScale)), 0, 650 - 8 * titleBytes);
    const int y = std::clamp(int(std::trunc(500.0 * top / kScale)), 0, 500 - 24);
    QCOMPARE(page->titleLabel()->pos(), preview.topLeft() + QPoint(x, y));
    const QByteArray saved = applied(page.get());
    QCOMPARE(saved.size(), kSize);
    const int area = channelBlock(0) + kTitleArea;
    QCOMPARE(RecordField::int32At(saved, area + kLeft), roundTrip(left, 650, 650 - 8 * titleBytes));
    QCOMPARE(RecordField::int32At(saved, area + kTop), roundTrip(top, 500, 500 - 24));
    const int timeBytes = int(page->timeLabel()->text().toUtf8().size());
    QCOMPARE(RecordField::int32At(saved, channelBlock(0) + kTimeArea + kLeft), roundTrip(left, 650, 650 - 8 * timeBytes));
    // The cover: every edge back on its pixel.
    const int cover = channelBlock(0) + kCovers;
    const QList<int> edges{1024, 2048, 3072, 4096};
    const int sides[] = {650, 500, 650, 500};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(RecordField::int32At(saved, cover + kLeft + 4 * i), roundTrip(edges[i], sides[i], sides[i]));
    QCOMPARE(RecordField::byteAt(saved, cover + kEnabled), quint8(1));
    // Outside the fields the page writes, nothing changed but the title bitmap.
    QByteArray expected = record;
    for (int offset : {area + kLeft, area + kTop, channelBlock(0) + kTimeArea + kLeft,
                       channelBlock(0) + kTimeArea + kTop, cover + kLeft, cover + kTop, cover + kRight, cover + kBottom,
                       kTitleBitmapWidth, kTitleBitmapHeight})
        RecordField::setInt32At(expected, offset, RecordField::int32At(saved, offset));
    expected.replace(kTitleBitmap, kTitleBitmapBytes, saved.mid(kTitleBitmap, kTitleBitmapBytes));
    QCOMPARE(saved, expected);
}

void TestOutputModeConfig::rowsPerChannel_data()
{
    QTest::addColumn<int>("allControls");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("overlays");
    QTest::addColumn<bool>("deviceRows");
    QTest::addColumn<bool>("setting");
    // Four analog channels, then two digital ones.
    QTest::newRow("analog channel") << 0 << 1 << true << true << false << false;
    QTest::newRow("digital channel: its name only") << 0 << 4 << true << false << false << false;
    QTest::newRow("whole device") << 0 << -1 << false << false << true << true;
    QTest::newRow("every control on a channel") << 1 << 5 << true << true << true << false;
    QTest::newRow("every control, whole device: no channel rows") << 1 << -1 << false << false << true << false;
}

void TestOutputModeConfig::rowsPerChannel()
{
    QFETCH(int, allControls);
    QFETCH(int, channel);
    QFETCH(bool, name);
    QFETCH(bool, overlays);
    QFETCH(bool, deviceRows);
    QFETCH(bool, setting);
    QByteArray record = overlayRecord();
    RecordField::setByteAt(record, kAllControls, quint8(allControls));
    auto page = show(record, channel);
    QVERIFY(page);
    QCOMPARE(page->lineEditChannelName->isVisible(), name);
    QCOMPARE(page->checkBoxEnableChannel->isVisible(), overlays);
    QCOMPARE(page->checkBoxEnableTime->isVisible(), overlays);
    QCOMPARE(page->checkBoxReginMaskOverLay->isVisible(), overlays);
    QCOMPARE(page->horizontalSliderTransparency->isVisible(), deviceRows);
    QCOMPARE(page->checkBoxAntiShake->isVisible(), deviceRows);
    QCOMPARE(page->toolButtonChannelNameSetting->isVisible(), setting);
    if (name)
        QCOMPARE(page->lineEditChannelName->text(), QStringLiteral("CH%1").arg(channel + 1, 2, 10, QLatin1Char('0')));
    QCOMPARE(page->labelTransparencyValue->text(), QString("180"));
}

// With every control offered and the whole device bound there is no
// channel entry: a save changes the device's fields and no channel's.
void TestOutputModeConfig::wholeDeviceNeverTouchesAChannelEntry()
{
    QByteArray record = RecordBuilder(kSize).pattern().bytes();
    RecordField::setByteAt(record, kAllControls, 1);
    RecordField::setInt32At(record, kResolutionCount, 0);
    auto page = show(record, -1);
    QVERIFY(page);
    page->horizontalSliderTransparency->setValue(200);
    const QByteArray saved = applied(page.get());
    QCOMPARE(saved.size(), kSize);
    QCOMPARE(RecordField::int32At(saved, kTransparency), 200);
    QCOMPARE(saved.left(kTransparency), record.left(kTransparency));
    QCOMPARE(saved.mid(kTitleBitmapWidth), record.mid(kTitleBitmapWidth));
}

void TestOutputModeConfig::nameCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toast");
    const QString name42 = QString(40, 'a') + QStringLiteral("é"); // 42 bytes
    QTest::newRow("42 bytes pass") << name42 << name42 << "";
    QTest::newRow("43 bytes fall back silently") << name42 + "b" << "CH01" << "";
    QTest::newRow("backslash refused") << "Gate\\1" << "CH01" << "Unsupport character";
    QTest::newRow("quotation mark refused") << "\"Gate\"" << "CH01" << "Unsupport character";
    QTest::newRow("Chinese name") << QStringLiteral("大门") << QStringLiteral("大门") << "";
}

void TestOutputModeConfig::nameCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, toast);
    auto page = show(overlayRecord(), 0);
    QVERIFY(page);
    page->lineEditChannelName->setText(typed);
    QCOMPARE(page->lineEditChannelName->text(), shown);
    QCOMPARE(page->acceptedName(), shown);
    QCOMPARE(FancyMessageBox::Instance()->text(), toast);
}

// A name the device holds is shown and sent back as read, even one the
// typing check would refuse, and even after another channel was shown. A
// stored name past the typed limit may still be shortened.
void TestOutputModeConfig::storedNameKeptAsRead_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("removed"); // characters the operator deletes from the end
    QTest::addColumn<QByteArray>("saved");
    const QByteArray long45 = QByteArray(45, 'n');
    const QByteArray chinese60 = QString(20, QChar(0x95E8)).toUtf8(); // 20 characters, 60 bytes
    QTest::newRow("45 bytes") << long45 << 0 << long45;
    QTest::newRow("63 bytes") << QByteArray(63, 'x') << 0 << QByteArray(63, 'x');
    QTest::newRow("20 Chinese characters") << chinese60 << 0 << chinese60;
    QTest::newRow("quotation mark") << QByteArray("Gate \"A\"") << 0 << QByteArray("Gate \"A\"");
    QTest::newRow("backslash") << QByteArray("Yard\\2") << 0 << QByteArray("Yard\\2");
    QTest::newRow("bytes that are no UTF-8") << QByteArray("Hof\xfc\xff") << 0 << QByteArray("Hof\xfc\xff");
    QTest::newRow("45 bytes shortened by two") << long45 << 2 << QByteArray(43, 'n');
}

void TestOutputModeConfig::storedNameKeptAsRead()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, removed);
    QFETCH(QByteArray, saved);
    QByteArray record = overlayRecord();
    RecordField::setTextAt(record, channelName(1), kNameBytes, stored);
    auto page = show(record, 0);
    QVERIFY(page);
    QVERIFY(showAgain(page.get(), record, 1));
    QCOMPARE(page->lineEditChannelName->text(), QString::fromLocal8Bit(stored));
    QCOMPARE(FancyMessageBox::Instance()->text(), QString());
    for (int i = 0; i < removed; ++i) {
        page->lineEditChannelName->setFocus();
        page->lineEditChannelName->end(false);
        QTest::keyClick(page->lineEditChannelName, Qt::Key_Backspace);
    }
    const QByteArray sent = applied(page.get());
    QCOMPARE(sent.size(), kSize);
    QCOMPARE(sent.mid(channelName(1), saved.size() + 1), saved + '\0');
    QCOMPARE(RecordField::textAt(sent, channelName(0), kNameBytes), QString("CH01"));
}

// The new name goes into the names table, and the title label, which now
// shows it, is drawn into the title bitmap.
void TestOutputModeConfig::renamedChannelIsSavedWithItsTitle()
{
    QByteArray record = overlayRecord();
    RecordField::setTextAt(record, channelName(1) + 10, 20, QByteArray("kept"));
    auto page = show(record, 1);
    QVERIFY(page);
    page->lineEditChannelName->setText(QStringLiteral("Yard"));
    QCOMPARE(page->titleLabel()->text(), QString("Yard"));
    const QByteArray saved = applied(page.get());
    QCOMPARE(saved.size(), kSize);
    QCOMPARE(RecordField::textAt(saved, channelName(1), kNameBytes), QString("Yard"));
    QCOMPARE(saved.mid(channelName(1) + 10, 4), QByteArray("kept")); // bytes after the name's end stay
    QCOMPARE(RecordField::textAt(saved, channelName(0), kNameBytes), QString("CH01"));
    int width = 0;
    const QByteArray raster = COutputModeConfig::renderTitleBitmap(QStringLiteral("Yard"), &width);
    QVERIFY(width > 0);
    QCOMPARE(RecordField::int32At(saved, kTitleBitmapWidth), width);
    QCOMPARE(RecordField::int32At(saved, kTitleBitmapHeight), 24);
    QCOMPARE(saved.mid(kTitleBitmap, raster.size()), raster);
    QVERIFY(raster.count('\0') < raster.size()); // ink drawn
}

void TestOutputModeConfig::resolutions_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("savedWidth");
    QTest::addColumn<int>("savedHeight");
    const QStringList three{"1920*1080", "1280*720", "1024"};
    QTest::newRow("current one chosen") << 3 << three << "1280*720" << "1280*720" << 1280 << 720;
    QTest::newRow("text without a star") << 3 << three << "1280*720" << "1024" << 1024 << 1024;
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("%1*%2").arg(100 + i).arg(i);
    QTest::newRow("a count past the list shows 32") << 40 << many << "131*31" << "131*31" << 131 << 31;
}

void TestOutputModeConfig::resolutions()
{
    QFETCH(int, count);
    QFETCH(QStringList, offered);
    QFETCH(QString, current);
    QFETCH(QString, chosen);
    QFETCH(int, savedWidth);
    QFETCH(int, savedHeight);
    QByteArray record = overlayRecord();
    RecordField::setInt32At(record, kResolutionCount, count);
    for (int i = 0; i < std::min<int>(int(offered.size()), kMaxResolutions); ++i)
        RecordField::setTextAt(record, kResolutions + i * kResolutionBytes, kResolutionBytes, offered[i].toUtf8());
    // Past the 32 entries lie the output height and width.
    RecordField::setInt32At(record, kOutputWidth, current.section('*', 0, 0).toInt());
    RecordField::setInt32At(record, kOutputHeight, current.section('*', 1, 1).toInt());
    auto page = show(record, -1);
    QVERIFY(page);
    QVERIFY(page->comboBoxResolution->isVisible());
    QCOMPARE(page->comboBoxResolution->count(), std::min(count, kMaxResolutions));
    QCOMPARE(page->comboBoxResolution->currentText(), current);
    page->comboBoxResolution->setCurrentText(chosen);
    const QByteArray saved = applied(page.get());
    QCOMPARE(RecordField::int32At(saved, kOutputWidth), savedWidth);
    QCOMPARE(RecordField::int32At(saved, kOutputHeight), savedHeight);
}

// Unticking the region box hides every cover; the save clears all four,
// and "+" shows them again one by one, never a fifth.
void TestOutputModeConfig::coversOffClearsAllFour()
{
    QByteArray record = overlayRecord();
    for (int i = 1; i < 4; ++i)
        setArea(record, channelBlock(0) + kCovers + i * kAreaBytes, {100 * i, 100, 2000, 2000}, true);
    auto page = show(record, 0);
    QVERIFY(page);
    QVERIFY(page->checkBoxReginMaskOverLay->isChecked());
    for (int i = 0; i < 4; ++i)
        QVERIFY(page->cover(i)->isVisible());
    page->checkBoxReginMaskOverLay->setChecked(false);
    for (int i = 0; i < 4; ++i)
        QVERIFY(!page->cover(i)->isVisible());
    QVERIFY(!page->toolButtonAddReginMask->isEnabled());
    QByteArray saved = applied(page.get());
    for (int i = 0; i < 4; ++i)
        QCOMPARE(RecordField::byteAt(saved, channelBlock(0) + kCovers + i * kAreaBytes + kEnabled), quint8(0));
    page->checkBoxReginMaskOverLay->setChecked(true);
    for (int shown = 1; shown <= 5; ++shown) {
        QTest::mouseClick(page->toolButtonAddReginMask, Qt::LeftButton);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(page->cover(i)->isVisible(), i < shown);
    }
}

QTEST_MAIN(TestOutputModeConfig)
#include "TestOutputModeConfig.moc"
