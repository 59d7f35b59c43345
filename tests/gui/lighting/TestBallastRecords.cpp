#include "BallastRecords.h"
#include "BallastValues.h"
#include "ChannelName.h"
#include "RecordField.h"

#include <QProcess>
#include <QtTest>
#include <cstring>

using namespace BallastValues;

namespace {

// Converts with the iconv tool, the outside judge of what GBK bytes mean.
QByteArray iconv(const QByteArray &input, const char *from, const char *to, int *exitCode = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QString::fromLatin1(from), QStringLiteral("-t"),
                                            QString::fromLatin1(to)});
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

QByteArray fieldBytes(const char (&field)[ChannelName::kFieldSize])
{
    return QByteArray(field, int(strnlen(field, ChannelName::kFieldSize)));
}

} // namespace

// The controller's records read from byte images written at the documented
// offsets, the mode word and temperature conventions, and channel names in GBK.
class TestBallastRecords : public QObject
{
    Q_OBJECT

private slots:
    void configurationFromByteImage();
    void statusFromByteImage();
    void modeWord_data();
    void modeWord();
    void temperatureRoundTrips_data();
    void temperatureRoundTrips();
    void channelNameRoundTripsAsGbk_data();
    void channelNameRoundTripsAsGbk();
    void controllerClockOffset();
};

void TestBallastRecords::configurationFromByteImage()
{
    QByteArray image(516, char(0x77));
    using RecordField::setInt32At;
    setInt32At(image, 0, 26);
    setInt32At(image, 4, 12);
    setInt32At(image, 8, 17);
    setInt32At(image, 12, 21);
    setInt32At(image, 16, 45);
    image.replace(64, 3, "2A7");
    setInt32At(image, 96, 2);
    RecordField::setByteAt(image, 100, 1);
    const int channel = 104 + 96 * 2;
    RecordField::setTextAt(image, channel, 32, QByteArray("Gate"));
    image[channel + 32] = 19;
    image[channel + 33] = 5;
    image[channel + 36] = 7;
    image[channel + 37] = 40;
    const int32_t values[] = {225, 22, 60, 1500, 90, 70, 40, 10, 6600, 3, 1};
    for (int i = 0; i < 11; ++i)
        setInt32At(image, channel + 40 + 4 * i, values[i]);

    Tavrin_EBM_CfgAll all;
    std::memcpy(&all, image.constData(), sizeof all);
    QCOMPARE((QList<int>{all.clockYear, all.clockMonth, all.clockDay, all.clockHour, all.clockMinute}),
             (QList<int>{26, 12, 17, 21, 45}));
    QCOMPARE(QByteArray(all.version, 3), QByteArray("2A7"));
    QCOMPARE(all.channelIndex, 2);
    QCOMPARE(all.requestFlag, 1);
    const Tavrin_EBM_Cfg &gate = all.channels[2];
    QCOMPARE(QByteArray(gate.name), QByteArray("Gate"));
    QCOMPARE((QList<int>{gate.onHour, gate.onMinute, gate.offHour, gate.offMinute}), (QList<int>{19, 5, 7, 40}));
    QCOMPARE((QList<int>{gate.statusCode, gate.mode, gate.tempSetpoint, gate.illumSetpoint, gate.gearA, gate.gearB,
                         gate.gearC, gate.gearD, gate.power, gate.tempModel, gate.illumModel}),
             (QList<int>(std::begin(values), std::end(values))));
    // The neighbours and the tail keep the fill: nothing overlaps.
    QCOMPARE(uchar(all.channels[1].reserved84[11]), uchar(0x77));
    QCOMPARE(uchar(all.channels[3].name[0]), uchar(0x77));
    QCOMPARE(uchar(all.reserved488[27]), uchar(0x77));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&all), 516), image);
}

void TestBallastRecords::statusFromByteImage()
{
    QByteArray image(168, 0);
    using RecordField::setInt32At;
    const int32_t sensors[] = {420, kBallastNoReading, 21, 23, 56};
    for (int i = 0; i < 5; ++i)
        setInt32At(image, 4 * i, sensors[i]);
    RecordField::setByteAt(image, 20, 1);
    // Per-channel arrays: channel c of array a at 24 + 16 * a + 4 * c.
    for (int array = 0; array < 7; ++array)
        for (int c = 0; c < 4; ++c)
            setInt32At(image, 24 + 16 * array + 4 * c, 1000 * (array + 1) + c);
    const int32_t clock[] = {26, 3, 9, 14, 2};
    for (int i = 0; i < 5; ++i)
        setInt32At(image, 136 + 4 * i, clock[i]);

    Tavrin_EBMSensorInfo status;
    std::memcpy(&status, image.constData(), sizeof status);
    QCOMPARE((QList<int>{status.illum1, status.illum2, status.temp1, status.temp2, status.humidity}),
             (QList<int>(std::begin(sensors), std::end(sensors))));
    QCOMPARE(status.rs485Ok, 1);
    const int32_t *arrays[] = {status.mode, status.power, status.statusCode, status.onTime, status.offTime,
                               status.tempSetpoint, status.illumSetpoint};
    for (int array = 0; array < 7; ++array)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(arrays[array][c], 1000 * (array + 1) + c);
    QCOMPARE((QList<int>{status.clockYear, status.clockMonth, status.clockDay, status.clockHour, status.clockMinute}),
             (QList<int>(std::begin(clock), std::end(clock))));
}

void TestBallastRecords::modeWord_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("abnormal");
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<bool>("illumination");
    QTest::addColumn<bool>("fahrenheit");
    QTest::newRow("remote, temperature, Fahrenheit") << 21 << false << true << true << false << true;
    QTest::newRow("time, temperature, Fahrenheit") << 22 << false << false << true << false << true;
    QTest::newRow("time, temperature") << 6 << false << false << true << false << false;
    QTest::newRow("remote, illumination") << 9 << false << true << false << true << false;
    QTest::newRow("time, illumination, Fahrenheit") << 26 << false << false << false << true << true;
    QTest::newRow("remote alone") << 1 << false << true << false << false << false;
    QTest::newRow("time alone") << 2 << false << false << false << false << false;
    QTest::newRow("zero is abnormal") << 0 << true << false << false << false << false;
    QTest::newRow("255 is abnormal") << 255 << true << true << true << false << true;
}

void TestBallastRecords::modeWord()
{
    QFETCH(int, mode);
    QFETCH(bool, abnormal);
    const Mode decoded = decodeMode(mode);
    QCOMPARE(decoded.abnormal, abnormal);
    if (abnormal)
        return;
    QFETCH(bool, remote);
    QFETCH(bool, temperature);
    QFETCH(bool, illumination);
    QFETCH(bool, fahrenheit);
    QCOMPARE(decoded.remote, remote);
    QCOMPARE(decoded.temperature, temperature);
    QCOMPARE(decoded.illumination, illumination);
    QCOMPARE(decoded.fahrenheit, fahrenheit);
    // What the dialog writes for these choices reads back as the same word.
    QCOMPARE(encodeMode(!remote, temperature, illumination, fahrenheit), mode);
}

void TestBallastRecords::temperatureRoundTrips_data()
{
    QTest::addColumn<bool>("fromCelsius");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("converted");
    QTest::addColumn<int>("back");
    QTest::newRow("55 C") << true << 55 << 131 << 55;
    QTest::newRow("101 F moves by rounding") << false << 101 << 38 << 100;
    QTest::newRow("100 C") << true << 100 << 212 << 100;
    QTest::newRow("0 C") << true << 0 << 32 << 0;
}

void TestBallastRecords::temperatureRoundTrips()
{
    QFETCH(bool, fromCelsius);
    QFETCH(int, start);
    QFETCH(int, converted);
    QFETCH(int, back);
    const int first = fromCelsius ? toFahrenheit(start) : toCelsius(start);
    QCOMPARE(first, converted);
    QCOMPARE(fromCelsius ? toCelsius(first) : toFahrenheit(first), back);
}

void TestBallastRecords::channelNameRoundTripsAsGbk_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    const QString gate = QStringLiteral("北门路灯");
    QTest::newRow("Chinese") << QStringLiteral("北门路灯 2") << QStringLiteral("北门路灯 2");
    // 1 + 2 * 16 bytes: the sixteenth character has no room left.
    const QString sixteen = gate.repeated(4);
    QTest::newRow("cut after whole characters") << "A" + sixteen << "A" + sixteen.left(15);
    // 2 + 2 * 15 = 32 bytes: one byte too many, and half a character would fit.
    const QString fifteen = sixteen.left(15);
    QTest::newRow("never half a character") << "AB" + fifteen << "AB" + fifteen.left(14);
    QTest::newRow("31 plain bytes fit") << QString(31, QChar('x')) << QString(31, QChar('x'));
}

void TestBallastRecords::channelNameRoundTripsAsGbk()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    char field[ChannelName::kFieldSize];
    std::memset(field, 0x7f, sizeof field);
    ChannelName::encode(field, name);
    QCOMPARE(field[ChannelName::kFieldSize - 1], '\0');
    const QByteArray bytes = fieldBytes(field);
    QVERIFY(bytes.size() <= 31);
    QCOMPARE(ChannelName::decode(field), stored);
    // The bytes are the GBK of the kept text, and nothing after them.
    int exitCode = -1;
    QCOMPARE(QString::fromUtf8(iconv(bytes, "GBK", "UTF-8", &exitCode)), stored);
    QCOMPARE(exitCode, 0);
    QCOMPARE(bytes, iconv(stored.toUtf8(), "UTF-8", "GBK"));
    for (size_t at = size_t(bytes.size()); at < sizeof field; ++at)
        QCOMPARE(field[at], '\0');
}

void TestBallastRecords::controllerClockOffset()
{
    QCOMPARE(controllerClock(26, 1, 5, 8, 30), QDateTime(QDate(2026, 1, 5), QTime(8, 30)));
    // A zeroed record has no clock: no offset rather than one of years.
    QCOMPARE(clockOffsetTo(controllerClock(0, 0, 0, 0, 0)), 0);
    QCOMPARE(timeOfDay(615), QStringLiteral("06:15"));
    QCOMPARE(timeOfDay(18, 5), QStringLiteral("18:05"));
}

QTEST_GUILESS_MAIN(TestBallastRecords)
#include "TestBallastRecords.moc"
