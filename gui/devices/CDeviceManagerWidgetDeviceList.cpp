// CDeviceManagerWidget: export and import of the device list.
#include "CDeviceManagerWidget.h"

#include "CDeviceEditDlg.h"
#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "FancyMessageBox.h"
#include "PasswordCipher.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <tinyxml2.h>

namespace {

constexpr int kPasswordFieldBytes = 64;  // the record's field with its terminating zero

// The leading decimal digits of an attribute; 0 when there are none or it is missing.
int leadingNumber(const tinyxml2::XMLElement *element, const char *name)
{
    const char *text = element->Attribute(name);
    if (!text)
        return 0;
    const QByteArray bytes(text);
    qsizetype end = (bytes.startsWith('-') || bytes.startsWith('+')) ? 1 : 0;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
        ++end;
    return bytes.left(end).toInt();
}

QString attributeText(const tinyxml2::XMLElement *element, const char *name)
{
    const char *text = element->Attribute(name);
    return text ? QString::fromLocal8Bit(text) : QString();
}

// The clear password of an exported device; false when the text is not one
// that the export writes or the password would not fit the device record.
bool clearPassword(const tinyxml2::XMLElement *element, QString *password)
{
    const char *hex = element->Attribute("Password");
    char clear[kPasswordBufferSize] = {};
    if (!decryptPassword(hex ? hex : "", clear, kPasswordBufferSize))
        return false;
    const QByteArray bytes(clear, int(qstrnlen(clear, sizeof clear)));
    if (bytes.size() >= kPasswordFieldBytes)
        return false;
    *password = QString::fromLocal8Bit(bytes);
    return true;
}

} // namespace

QString CDeviceManagerWidget::backupFileName(const QDateTime &now)
{
    return QStringLiteral("%1_Device.xml").arg(now.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

void CDeviceManagerWidget::onBackupDevice()
{
    const QString path = QFileDialog::getSaveFileName(nullptr, tr("Backup File"),
                                                      backupFileName(QDateTime::currentDateTime()),
                                                      QStringLiteral("XML Files (*.xml)"));
    if (!path.isEmpty())
        backupDeviceList(path);
}

bool CDeviceManagerWidget::backupDeviceList(const QString &path)
{
    const bool written = CGlobalData::Instance()->exportDevices(path) > 0;
    FancyMessageBox::showMessage(written ? tr("Successfully exported device congfig file!")
                                         : tr("Failure exported device congfig file!"));
    return written;
}

int CDeviceManagerWidget::onImportDevice()
{
    const QString path =
        QFileDialog::getOpenFileName(nullptr, tr("Select XML File"), QString(), tr("XML File") + QStringLiteral("(*.xml)"));
    if (!path.isEmpty())
        importDeviceList(path);
    return 0;
}

int CDeviceManagerWidget::importGroupId(int exportedId, const QString &name)
{
    if (exportedId == 0)
        return 0;
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    Tavrin_DeviceGroupInfo group;
    if (gateway->getGroupInfoByName(name, &group) > 0)
        return group.ID;
    // A group that can be neither found nor made: the device goes to the default group.
    return qMax(0, gateway->addGroup(name));
}

CDeviceManagerWidget::ImportResult CDeviceManagerWidget::importDeviceList(const QString &path)
{
    ImportResult result;
    tinyxml2::XMLDocument doc;
    doc.LoadFile(QFile::encodeName(path).constData());
    const tinyxml2::XMLElement *root = doc.Error() ? nullptr : doc.FirstChildElement("DeviceManager");
    if (!root)
        return result;
    result.read = true;
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    for (const tinyxml2::XMLElement *device = root->FirstChildElement("Device"); device;
         device = device->NextSiblingElement("Device")) {
        if (result.limitReached) {
            ++result.skipped;
            continue;
        }
        QString password;
        if (!clearPassword(device, &password)) {
            ++result.skipped;
            continue;
        }
        const int loginType = leadingNumber(device, "LoginType");
        QString serial = attributeText(device, "SN");
        if (loginType == DEVICE_LOGIN_BY_CLOUD_SERIAL)
            serial = QStringLiteral("%1_000000000000").arg(serial);
        const int groupId = importGroupId(leadingNumber(device, "GroupID"), attributeText(device, "GroupName"));
        const int added = gateway->addDevice(groupId, loginType, attributeText(device, "IP"), leadingNumber(device, "Port"),
                                             serial, attributeText(device, "UserName"), password,
                                             attributeText(device, "Name"), leadingNumber(device, "Vendor"),
                                             leadingNumber(device, "ChanNum"), leadingNumber(device, "DevcType"), 1);
        if (added > 0) {
            ++result.added;
        } else {
            ++result.skipped;
            result.limitReached = added == CDeviceEditDlg::kDeviceLimitResult;
        }
    }
    const QString counts = tr("%1 added, %2 skipped.").arg(result.added).arg(result.skipped);
    if (result.limitReached)
        FancyMessageBox::showMessage(tr("Import failed!") + QLatin1Char(' ') + CDeviceEditDlg::deviceLimitText() +
                                     QLatin1Char(' ') + counts);
    // A list with no devices (what a client without any exports) has
    // nothing to fail on: only refused devices make an import fail.
    else if (result.added == 0 && result.skipped > 0)
        FancyMessageBox::showMessage(tr("Import failed!") + QLatin1Char(' ') + counts);
    else if (result.skipped > 0)
        FancyMessageBox::showMessage(tr("Imported device config file:") + QLatin1Char(' ') + counts);
    else
        FancyMessageBox::showMessage(tr("Successfully imported device config file!"));
    return result;
}
