#include "CDeviceBackup.h"

#include "StorePasswords.h"
#include "TextField.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace tavrin {

namespace {
const QString kHeader = QStringLiteral("TavrinDevicesBackup");
const QChar kTab = QLatin1Char('\t');
constexpr int DeviceFieldCount = 17;
constexpr int GroupFieldCount = 3;
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;   // far above 1000 devices

bool toInt(const QString &text, int32_t *out)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        *out = value;
    return ok;
}

} // namespace

QString CDeviceBackup::escape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

bool CDeviceBackup::unescape(const QString &text, QString *out)
{
    out->clear();
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\')) {
            *out += text[i];
            continue;
        }
        if (++i >= text.size())
            return false;
        switch (text[i].unicode()) {
        case '\\': *out += QLatin1Char('\\'); break;
        case 't': *out += QLatin1Char('\t'); break;
        case 'n': *out += QLatin1Char('\n'); break;
        case 'r': *out += QLatin1Char('\r'); break;
        default: return false;
        }
    }
    return true;
}

bool CDeviceBackup::write(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << kHeader << kTab << FormatVersion << '\n';
    for (const Tavrin_DeviceGroupInfo &g : groups)
        out << "G" << kTab << g.ID << kTab << escape(fieldText(g.Name)) << '\n';
    const QByteArray key = StorePasswords::keyBytes(StorePasswords::Key::Password);
    for (const Tavrin_DeviceInfo &d : devices) {
        const QString password = StorePasswords::encipherWith(key, fieldText(d.Password));
        out << "D" << kTab << d.ID << kTab << d.GroupID << kTab << escape(fieldText(d.Name)) << kTab
            << escape(fieldText(d.Address)) << kTab << d.Port << kTab << escape(fieldText(d.UserName)) << kTab
            << password << kTab << escape(fieldText(d.MAC)) << kTab << escape(fieldText(d.CloudID)) << kTab
            << d.AnalogChannels << kTab << d.DigitalChannels << kTab << d.AlarmIn << kTab << d.AlarmOut << kTab
            << d.LoginType << kTab << d.DeviceType << kTab << d.Vendor << '\n';
    }
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

bool CDeviceBackup::read(const QString &path, QString *error)
{
    groups.clear();
    devices.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open the backup file");
        return false;
    }
    if (file.size() > MaxFileBytes) {
        *error = QStringLiteral("backup file too large");
        return false;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines[0] != kHeader + kTab + QString::number(FormatVersion)) {
        *error = QStringLiteral("not a device backup of a known version");
        return false;
    }
    m_key = StorePasswords::keyBytes(StorePasswords::Key::Password);
    for (int i = 1; i < lines.size(); ++i) {
        if (!parseLine(lines[i], error)) {
            *error = QStringLiteral("line %1: %2").arg(i + 1).arg(*error);
            groups.clear();
            devices.clear();
            return false;
        }
    }
    return true;
}

bool CDeviceBackup::parseLine(const QString &line, QString *error)
{
    const QStringList f = line.split(kTab);
    QString t[6];
    if (f[0] == QLatin1String("G")) {
        Tavrin_DeviceGroupInfo group;
        if (f.size() != GroupFieldCount || !toInt(f[1], &group.ID) || !unescape(f[2], &t[0])) {
            *error = QStringLiteral("malformed group");
            return false;
        }
        setField(group.Name, t[0]);
        groups.append(group);
        return true;
    }
    Tavrin_DeviceInfo d;
    QString password;
    const bool ok = f[0] == QLatin1String("D") && f.size() == DeviceFieldCount && toInt(f[1], &d.ID)
        && toInt(f[2], &d.GroupID) && unescape(f[3], &t[0]) && unescape(f[4], &t[1]) && toInt(f[5], &d.Port)
        && unescape(f[6], &t[2]) && StorePasswords::decipherWith(m_key, f[7], &password)
        && unescape(f[8], &t[3]) && unescape(f[9], &t[4]) && toInt(f[10], &d.AnalogChannels)
        && toInt(f[11], &d.DigitalChannels) && toInt(f[12], &d.AlarmIn) && toInt(f[13], &d.AlarmOut)
        && toInt(f[14], &d.LoginType) && toInt(f[15], &d.DeviceType) && toInt(f[16], &d.Vendor);
    if (!ok || d.ID <= 0) {
        *error = QStringLiteral("malformed device");
        return false;
    }
    setField(d.Name, t[0]);
    setField(d.Address, t[1]);
    setField(d.UserName, t[2]);
    setField(d.Password, password);
    setField(d.MAC, t[3]);
    setField(d.CloudID, t[4]);
    devices.append(d);
    return true;
}

} // namespace tavrin
