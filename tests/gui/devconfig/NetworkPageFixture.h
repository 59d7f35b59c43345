#pragma once

// What the network page tests share: records of the device's network
// settings over a background pattern (so a field written at the wrong place,
// or a byte that should go back as read, shows), typing into an address
// editor as the operator does, and Python's ipaddress module as the oracle.
#include "CMyIpAddrEdit.h"
#include "CMyIpPartLineEdit.h"
#include "FancyMessageBox.h"
#include "FixtureConfigTransport.h"
#include "RecordField.h"
#include "network/NetConfigRecord.h"
#include "network/NetIpv4.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace NetworkPageFixture {

inline QByteArray address(const QString &dotted)
{
    quint32 value = 0;
    NetIpv4::parse(dotted, &value);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(value >> (24 - 8 * i));
    return bytes;
}

inline void setAddress(QByteArray &record, int offset, const QString &dotted)
{
    record.replace(offset, 4, address(dotted));
}

inline QString addressAt(const QByteArray &record, int offset)
{
    return NetIpv4::toText(NetIpv4::fromField(RecordField::int32At(record, offset)));
}

// A common network record that passes every check of the TCP/IP page.
inline QByteArray networkRecord()
{
    using namespace NetConfigRecord;
    QByteArray record = RecordBuilder(kSize).pattern();
    for (int flag : {kOffersDhcp, kOffersAdap, kHasOnvifPort, kOffersOnvifProtect, kHighSpeedDownload, kDhcpOn,
                     kAdapOn, kRtspOn, kOnvifProtectOn})
        RecordField::setByteAt(record, flag, 0);
    RecordField::setByteAt(record, kOffersDhcp, 1);
    RecordField::setByteAt(record, kHasOnvifPort, 1);
    setAddress(record, kAddress, "192.168.1.20");
    setAddress(record, kMask, "255.255.255.0");
    setAddress(record, kGateway, "192.168.1.1");
    setAddress(record, kPrimaryDns, "8.8.8.8");
    setAddress(record, kSecondaryDns, "8.8.4.4");
    RecordField::setInt32At(record, kHttpPort, 80);
    RecordField::setInt32At(record, kTcpPort, 34567);
    RecordField::setInt32At(record, kOnvifPort, 8899);
    RecordField::setInt32At(record, kRtspPort, 554);
    RecordField::setInt32At(record, kTransPolicy, 1);
    RecordField::setTextAt(record, kMac, kMacWidth, QByteArray("00:12:34:56:78:9a"));
    RecordField::setByteAt(record, kRtspOn, 1);
    return record;
}

// Types a dotted text into the editor's four parts, as the operator does
// (a missing part stays empty).
inline void type(CMyIpAddrEdit *editor, const QString &dotted)
{
    const QStringList parts = dotted.split('.');
    for (int i = 0; i < 4; ++i)
        editor->part(i)->setText(parts.value(i));
}

inline QString toast()
{
    return FancyMessageBox::Instance()->text();
}

// Runs a Python program with python3 and gives its standard output, trimmed.
inline QString python(const QString &program, const QStringList &arguments)
{
    const QString interpreter = QStandardPaths::findExecutable("python3");
    if (interpreter.isEmpty())
        return QStringLiteral("<no python3>");
    QProcess process;
    process.start(interpreter, QStringList{"-c", program} + arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<python failed: %1>").arg(QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace NetworkPageFixture
