#include "PlaybackRecords.h"
#include "TavrinTypes.h"
#include "TextField.h"

#include <QtTest>
#include <cstring>

// Sizes and offsets are checked at compile time in TavrinTypes.h; these cases
// cover what the compiler cannot: default contents, text fields that stay
// inside their bytes, and whole-record copies.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaultDeviceRecordsHoldTheirStatedValues();
    void otherRecordsStartAllZero();
    void textFieldsStayInsideTheirBytes();
    void recordsSurviveByteCopies();
    void playbackRecordsCopyTheirFileList();
};

namespace {

template <typename T>
int32_t intAt(const T &record, size_t offset)
{
    int32_t value;
    std::memcpy(&value, reinterpret_cast<const char *>(&record) + offset, sizeof value);
    return value;
}

template <typename T>
QByteArray bytesOf(const T &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), sizeof record);
}

template <typename T>
bool isAllZero(const T &record)
{
    return bytesOf(record).count('\0') == int(sizeof record);
}

} // namespace

void TestRecords::defaultDeviceRecordsHoldTheirStatedValues()
{
    Tavrin_DeviceInfo device;
    QByteArray expected(sizeof device, '\0');
    std::memcpy(expected.data() + 136, "admin", 5);
    const auto putInt = [&expected](int offset, int32_t value) {
        std::memcpy(expected.data() + offset, &value, sizeof value);
    };
    putInt(360, 34567);     // port
    putInt(392, 2);         // device type: IP camera
    putInt(408, 1);         // reference count
    QCOMPARE(bytesOf(device), expected);

    Tavrin_LanDeviceInfo lan;
    QCOMPARE(intAt(lan, 208), 34567);
    lan.TCPPort = 0;
    QVERIFY(isAllZero(lan));

    Tavrin_ModifyIPInfo request;
    QCOMPARE(request.LanInfo.TCPPort, 34567);

    RecordSettingsInfo settings;
    QCOMPARE(settings.LeaveSpace, 5000);
    QCOMPARE(settings.PackageTime, 0);
    QVERIFY(!settings.IsCover);
    QVERIFY(settings.Disks.empty());
}

void TestRecords::otherRecordsStartAllZero()
{
    // Declared without an initialiser, as callers fill them.
    Tavrin_UserInfo user;
    Tavrin_LogInfo log;
    Tavrin_RecordInfo record;
    Tavrin_DownloadByTimeInfo download;
    Tavrin_ProjectInfo project;
    Tavrin_ViewProjectInfo view;
    Tavrin_ChronotabDeviceInfo scheduled;
    Tavrin_ChronotabTimeInfo plan;
    Tavrin_WindowPlanInfo windowPlan;
    Tavrin_ChannelAlarmSettings alarms;
    Tavrin_AIFaceInfo_CV_Face face;
    Tavrin_DeviceStatusInfo status;
    QVERIFY(isAllZero(user));
    QVERIFY(isAllZero(log));
    QVERIFY(isAllZero(record));
    QVERIFY(isAllZero(download));
    QVERIFY(isAllZero(project));
    QVERIFY(isAllZero(view));
    QVERIFY(isAllZero(scheduled));
    QVERIFY(isAllZero(plan));
    QVERIFY(isAllZero(windowPlan));
    QVERIFY(isAllZero(alarms));
    QVERIFY(isAllZero(face));
    QVERIFY(isAllZero(status));
}

void TestRecords::textFieldsStayInsideTheirBytes()
{
    // Overlong UTF-8 text in one field: cut at a character boundary,
    // terminated, and the neighbouring fields keep their values.
    const QString longText = QString(300, QChar(0x00e9));   // two bytes each

    Tavrin_DeviceInfo device;
    device.GroupID = 7;
    setField(device.UserName, "operator");
    setField(device.Name, longText);
    QCOMPARE(device.Name[63], '\0');
    QCOMPARE(fieldText(device.Name), QString(31, QChar(0x00e9)));
    QCOMPARE(device.GroupID, 7);
    QCOMPARE(fieldText(device.Address), QString());
    QCOMPARE(fieldText(device.UserName), QStringLiteral("operator"));

    Tavrin_LanDeviceInfo lan;
    setField(lan.IPAddress, "192.168.100.200.extra");
    QCOMPARE(fieldText(lan.IPAddress), QStringLiteral("192.168.100.200"));
    QCOMPARE(fieldText(lan.SubMask), QString());

    Tavrin_LogInfo log;
    log.status = 5;
    setField(log.info, longText);
    QCOMPARE(fieldText(log.info).size(), 127);
    QCOMPARE(log.status, 5);

    Tavrin_RecordInfo record;
    record.Begin = 1234567890;
    setField(record.FileName, QString(200, QLatin1Char('a')));
    QCOMPARE(fieldText(record.FileName).size(), 107);
    QCOMPARE(record.Begin, int64_t(1234567890));

    Tavrin_ChannelAlarmSettings alarms;
    alarms.Settings[1].Type = 1;
    setField(alarms.Settings[0].SoundFile, longText);
    QCOMPARE(fieldText(alarms.Settings[0].SoundFile).size(), 127);
    QCOMPARE(alarms.Settings[1].Type, 1);

    // A full field without a NUL is read up to its end, never beyond.
    Tavrin_ProjectInfo project;
    std::memset(project.Name, 'n', sizeof project.Name);
    project.StayTime = 0x41414141;
    QCOMPARE(fieldText(project.Name), QString(64, QLatin1Char('n')));
}

void TestRecords::recordsSurviveByteCopies()
{
    Tavrin_DeviceStatusInfo status;
    status.ConnectionCount = 3;
    setField(status.Version, "V4.02.R11");

    Tavrin_DeviceInfo device;
    device.ID = 42;
    setField(device.Name, "Gate");
    setField(device.Password, "secret");
    device.LoginHandle = 9;
    device.LoginHandle3 = 11;
    device.Vendor = DEVICE_VENDOR_HIKVISION;
    device.RuntimeBlock = &status;

    // The way records cross the interface and travel in signals: bytes.
    const QByteArray wire = bytesOf(device);
    Tavrin_DeviceInfo copy;
    std::memcpy(&copy, wire.constData(), sizeof copy);
    QCOMPARE(bytesOf(copy), wire);
    QCOMPARE(intAt(copy, 388), 9);
    QCOMPARE(intAt(copy, 396), int(DEVICE_VENDOR_HIKVISION));
    QCOMPARE(copy.RuntimeBlock, &status);
    QCOMPARE(fieldText(copy.RuntimeBlock->Version), QStringLiteral("V4.02.R11"));

    // Packed 140-byte requests lie back to back in an array.
    Tavrin_DownloadByTimeInfo requests[3];
    requests[2].Begin = int64_t(1) << 33;
    requests[2].End = requests[2].Begin + 60;
    setField(requests[2].FileName, "/mnt/sda1/2019-03-05/14.07.09-14.37.09[R][@1][0].h264");
    QByteArray raw(reinterpret_cast<const char *>(requests), sizeof requests);
    QCOMPARE(raw.size(), 3 * 140);
    int64_t begin;
    std::memcpy(&begin, raw.constData() + 2 * 140 + 16, sizeof begin);
    QCOMPARE(begin, int64_t(1) << 33);
    QCOMPARE(raw.mid(2 * 140 + 32, 9), QByteArray("/mnt/sda1"));
}

void TestRecords::playbackRecordsCopyTheirFileList()
{
    tavrin::PlaybackSessionInfo session;
    QCOMPARE(session.windowNo, -1);
    tavrin::PlaybackFileEntry entry;
    entry.window = 300;     // playback windows lie above 255
    setField(entry.fileName, "a.h264");
    session.files.push_back(entry);

    tavrin::PlaybackSessionInfo stored = session;
    session.files.clear();
    QCOMPARE(int(stored.files.size()), 1);
    QCOMPARE(stored.files[0].window, 300);
    QCOMPARE(fieldText(stored.files[0].fileName), QStringLiteral("a.h264"));

    tavrin::DownloadByTimeInfo download;
    QCOMPARE(download.windowNo, -1);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "TestRecords.moc"
