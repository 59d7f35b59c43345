#include "CConfigPageBase.h"

#include "CDeviceConfigTransport.h"
#include "CDeviceConfigWidget.h"
#include "CGlobalLogic.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "FuncWidgetType.h"
#include "IPageNavigator.h"
#include "RecordField.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QToolButton>
#include <QtEndian>
#include <cstring>

namespace {

// These two pages wait for their reply without the busy overlay: the
// function panel and the device user safe-question page.
constexpr int kPanelCommand = 0;
constexpr int kSafeQuestionCommand = 75;
constexpr int kTcpIpCommand = 2;
constexpr int kRecordPlanCommand = 37;
constexpr int kTimeoutResult = -4;
constexpr int kRecordTimeRefused = -40;

struct PageNames
{
    int command;
    const char *read;
    const char *save;
};

const PageNames kPageNames[] = {
    {2, QT_TRANSLATE_NOOP("CConfigPageBase", "TCP/IP"), QT_TRANSLATE_NOOP("CConfigPageBase", "TCP/IP")},
    {3, QT_TRANSLATE_NOOP("CConfigPageBase", "DAS"), QT_TRANSLATE_NOOP("CConfigPageBase", "DAS")},
    {4, QT_TRANSLATE_NOOP("CConfigPageBase", "Cloud"), QT_TRANSLATE_NOOP("CConfigPageBase", "Cloud")},
    {5, QT_TRANSLATE_NOOP("CConfigPageBase", "Email"), QT_TRANSLATE_NOOP("CConfigPageBase", "Email")},
    {7, QT_TRANSLATE_NOOP("CConfigPageBase", "FTP"), QT_TRANSLATE_NOOP("CConfigPageBase", "FTP")},
    {8, QT_TRANSLATE_NOOP("CConfigPageBase", "DDNS"), QT_TRANSLATE_NOOP("CConfigPageBase", "DDNS")},
    {11, QT_TRANSLATE_NOOP("CConfigPageBase", "PPPoE"), QT_TRANSLATE_NOOP("CConfigPageBase", "PPPoE")},
    {12, QT_TRANSLATE_NOOP("CConfigPageBase", "RTSP"), QT_TRANSLATE_NOOP("CConfigPageBase", "RTSP")},
    {32, "", QT_TRANSLATE_NOOP("CConfigPageBase", "SPVMN")},
    {37, "", QT_TRANSLATE_NOOP("CConfigPageBase", "Record Config")},
    {39, QT_TRANSLATE_NOOP("CConfigPageBase", "System"), QT_TRANSLATE_NOOP("CConfigPageBase", "System")},
    {41, QT_TRANSLATE_NOOP("CConfigPageBase", "Encode"), QT_TRANSLATE_NOOP("CConfigPageBase", "Encode")},
    {44, QT_TRANSLATE_NOOP("CConfigPageBase", "PTZ"), QT_TRANSLATE_NOOP("CConfigPageBase", "PTZ")},
    {45, QT_TRANSLATE_NOOP("CConfigPageBase", "Camera"), QT_TRANSLATE_NOOP("CConfigPageBase", "Camera")},
    {46, QT_TRANSLATE_NOOP("CConfigPageBase", "Exception"), QT_TRANSLATE_NOOP("CConfigPageBase", "Exception")},
    {47, QT_TRANSLATE_NOOP("CConfigPageBase", "Motion Detect"), QT_TRANSLATE_NOOP("CConfigPageBase", "Motion Detect")},
    {48, QT_TRANSLATE_NOOP("CConfigPageBase", "Camera Masking"),
     QT_TRANSLATE_NOOP("CConfigPageBase", "Camera Masking")},
    {49, QT_TRANSLATE_NOOP("CConfigPageBase", "Video Loss Detect"),
     QT_TRANSLATE_NOOP("CConfigPageBase", "Video Loss Detect")},
    {54, QT_TRANSLATE_NOOP("CConfigPageBase", "User Manager"), ""},
    {67, QT_TRANSLATE_NOOP("CConfigPageBase", "UART"), QT_TRANSLATE_NOOP("CConfigPageBase", "UART")},
    {68, QT_TRANSLATE_NOOP("CConfigPageBase", "Config"), QT_TRANSLATE_NOOP("CConfigPageBase", "Auto Maintain")},
    {69, QT_TRANSLATE_NOOP("CConfigPageBase", "Export Config"), QT_TRANSLATE_NOOP("CConfigPageBase", "Import Config")},
    {76, QT_TRANSLATE_NOOP("CConfigPageBase", "Video Intelligent Analyse"),
     QT_TRANSLATE_NOOP("CConfigPageBase", "Video Intelligent Analyse")},
    {344, QT_TRANSLATE_NOOP("CConfigPageBase", "Face Detect"), QT_TRANSLATE_NOOP("CConfigPageBase", "Face Detect")},
};

QString pageName(int command, bool save)
{
    for (const PageNames &names : kPageNames) {
        if (names.command != command)
            continue;
        const char *text = save ? names.save : names.read;
        return *text ? QCoreApplication::translate("CConfigPageBase", text) : QString();
    }
    return QString();
}

QString resultToast(const QString &name, bool save, int result)
{
    const QString action = save ? QCoreApplication::translate("CConfigPageBase", "Save Config")
                                : QCoreApplication::translate("CConfigPageBase", "Get Config");
    return name + QLatin1Char(' ') + action + QLatin1Char(' ') + CGlobalLogic::getErrorString(result);
}

} // namespace

CConfigPageBase::CConfigPageBase(QWidget *parent) : CLoadingWidget(parent) {}

CConfigPageBase::~CConfigPageBase()
{
    delete[] m_buffer;
    m_buffer = nullptr;
}

void CConfigPageBase::initConfigBuffer(int cmd, char **out, int len)
{
    if (!out || m_buffer || len <= 0)
        return;
    m_buffer = new char[size_t(len)]();
    m_command = cmd;
    m_length = len;
    *out = m_buffer;
}

// Only the shows that the program asks for read the record again. The
// window system's own shows (a minimized window restored) are spontaneous:
// a read then would overwrite what the operator has typed.
void CConfigPageBase::showEvent(QShowEvent *event)
{
    CLoadingWidget::showEvent(event);
    if (event->spontaneous())
        return;
    forgetRead();
    restoreControlsOfAFailedRead();
    setDisabled(true);
    if (m_command == kPanelCommand || m_command == kSafeQuestionCommand)
        emit hideLoading();
    linkToContainer();
    emit getConfig(m_command, m_buffer, m_length);
}

bool CConfigPageBase::readIsOfTheBinding() const
{
    return m_read.device == g_configDeviceContext.deviceId && m_read.channel == g_configDeviceContext.channel;
}

bool CConfigPageBase::holdsRead() const
{
    return m_read.ok && (m_keepsItsBinding || readIsOfTheBinding());
}

// The read going out replaces what the page held. A record of another
// device or channel leaves the form at once: while the read is pending, or
// after it failed, the form must not show it as this binding's.
void CConfigPageBase::forgetRead()
{
    if (m_read.ok && !readIsOfTheBinding())
        clearForm();
    m_read.ok = false;
    emit readStateChanged();
}

// The form of a failed read: the page fills itself from an empty record
// with its inputs disabled. The panel's buffer is the binding's ability
// block, which other pages read meanwhile; the panel keeps it.
void CConfigPageBase::clearForm()
{
    if (m_command == kPanelCommand || !m_buffer)
        return;
    std::memset(m_buffer, 0, size_t(m_length));
    onUpdateConfig(m_command, g_configDeviceContext.deviceId, g_configDeviceContext.channel, QByteArray(), 0);
}

// Each link once, however often the page is shown; they stay while the page
// is hidden, so a hidden page still hears the results of its command.
void CConfigPageBase::linkToContainer()
{
    IPageNavigator *navigator = IPageNavigator::instance();
    auto *container =
        navigator ? qobject_cast<CDeviceConfigWidget *>(navigator->getFuncWidget(FuncWidget_DeviceConfig)) : nullptr;
    if (!container)
        return;
    disconnect(this, &CConfigPageBase::getConfig, container, &CDeviceConfigWidget::onGetDeviceConfig);
    disconnect(this, &CConfigPageBase::saveConfig, container, &CDeviceConfigWidget::onSaveDeviceConfig);
    disconnect(this, &CConfigPageBase::saveConfigTo, container, &CDeviceConfigWidget::onSaveDeviceConfigTo);
    disconnect(container, &CDeviceConfigWidget::updateConfig, this, &CConfigPageBase::onUpdateConfig);
    disconnect(container, &CDeviceConfigWidget::notifySaveConfigResult, this, &CConfigPageBase::onNotifySavedResult);
    disconnect(container, &CDeviceConfigWidget::notifyUpdateConfigResult, this,
               &CConfigPageBase::onNotifyUpdateResult);
    connect(this, &CConfigPageBase::getConfig, container, &CDeviceConfigWidget::onGetDeviceConfig);
    connect(this, &CConfigPageBase::saveConfig, container, &CDeviceConfigWidget::onSaveDeviceConfig);
    connect(this, &CConfigPageBase::saveConfigTo, container, &CDeviceConfigWidget::onSaveDeviceConfigTo);
    connect(container, &CDeviceConfigWidget::updateConfig, this, &CConfigPageBase::onUpdateConfig);
    connect(container, &CDeviceConfigWidget::notifySaveConfigResult, this, &CConfigPageBase::onNotifySavedResult);
    connect(container, &CDeviceConfigWidget::notifyUpdateConfigResult, this, &CConfigPageBase::onNotifyUpdateResult);
}

// The page has filled its controls; a failed read leaves its inputs
// disabled whatever the record's own switches say, the way back usable.
void CConfigPageBase::onUpdateConfig(int cmd, long device, int channel, const QByteArray &, int ok)
{
    if (cmd != m_command)
        return;
    if (acceptsReply(cmd, device, channel)) {
        m_read = {ok != 0, device, channel};
        if (!ok)
            disableControlsOfAFailedRead();
    }
    setEnabled(true);
    emit readStateChanged();
}

// Only a record read from the device is written back, and only to where it
// came from.
void CConfigPageBase::onSaveConfig()
{
    if (!holdsRead())
        return;
    if (readIsOfTheBinding())
        emit saveConfig(m_command, m_buffer, m_length);
    else
        emit saveConfigTo(m_read.device, m_read.channel, m_command, m_buffer, m_length);
}

void CConfigPageBase::onApply()
{
    if (holdsRead() && checkControls())
        onSaveConfig();
}

// Without a read there is nothing to save, and OK is the way back.
void CConfigPageBase::onOK()
{
    if (holdsRead()) {
        if (!checkControls())
            return;
        onSaveConfig();
    }
    emit returnToMainPanel();
}

// Only what was usable is noted: a control the page itself keeps disabled
// (a switch that is off) stays so.
void CConfigPageBase::disableControlsOfAFailedRead()
{
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != overlay() && !child->isWindow() && !m_excluded.contains(child) && child->isEnabledTo(this)) {
            m_disabledByFailedRead.append(child);
            child->setEnabled(false);
        }
    }
}

// Before a new read: the page's own fill then sets what depends on the
// record, and a failure disables again. Without this a page that leaves its
// enabling to the base (a window shown again for another device, the panel)
// would stay disabled for good after one failed or cleared fill.
void CConfigPageBase::restoreControlsOfAFailedRead()
{
    for (const QPointer<QWidget> &control : std::as_const(m_disabledByFailedRead))
        if (control)
            control->setEnabled(true);
    m_disabledByFailedRead.clear();
}

bool CConfigPageBase::acceptsReply(int cmd, long device, int channel) const
{
    return cmd == m_command && device == g_configDeviceContext.deviceId && channel == g_configDeviceContext.channel;
}

// A child window (a drawing or period dialog) is no control of the page: a
// modal dialog opened disabled could be neither pressed nor left.
void CConfigPageBase::setControlsEnabled(bool enabled)
{
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != overlay() && !child->isWindow() && !m_excluded.contains(child))
            child->setEnabled(enabled);
    }
}

QString CConfigPageBase::toastName(bool save) const
{
    const QString name = pageName(m_command, save);
    const QString page = name.isEmpty() ? m_functionCaption : name;
    if (m_command != kPanelCommand && !m_keepsItsBinding)
        return page;
    // A window's save goes where its read came from; the panel's read is the bound device's.
    const long device = m_keepsItsBinding && save ? m_read.device : g_configDeviceContext.deviceId;
    const QString named = deviceName(device);
    return named.isEmpty() ? page : page + QStringLiteral(" (") + named + QLatin1Char(')');
}

QString CConfigPageBase::deviceName(long device) const
{
    Tavrin_DeviceInfo record;
    if (device <= 0 || CDeviceConfigTransport::instance()->getDeviceInfo(device, &record) <= 0)
        return QString();
    return QString::fromLocal8Bit(record.Name, int(qstrnlen(record.Name, sizeof record.Name)));
}

QHBoxLayout *CConfigPageBase::createButtonRow(const QString &objectName, const ButtonRowShape &shape)
{
    const auto button = [&](const QString &text) {
        auto *made = new QToolButton(this);
        made->setText(text);
        made->setMinimumSize(shape.buttonSize);
        made->setObjectName(objectName);
        return made;
    };
    toolButtonApply = button(tr("Apply"));
    toolButtonOK = button(tr("OK"));
    toolButtonCancel = button(tr("Cancel"));
    connect(toolButtonApply, &QToolButton::clicked, this, &CConfigPageBase::onApply);
    connect(toolButtonOK, &QToolButton::clicked, this, &CConfigPageBase::onOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CConfigPageBase::returnToMainPanel);
    excludeFromControlsEnabled(toolButtonCancel);
    auto *row = new QHBoxLayout;
    if (shape.spacing >= 0)
        row->setSpacing(shape.spacing);
    row->addStretch(1);
    row->addWidget(toolButtonApply);
    row->addWidget(toolButtonOK);
    row->addWidget(toolButtonCancel);
    if (shape.trailingSpace > 0)
        row->addSpacing(shape.trailingSpace);
    return row;
}

qint32 CConfigPageBase::int32At(int offset) const
{
    return RecordField::int32At(m_buffer, m_length, offset);
}

void CConfigPageBase::setInt32At(int offset, qint32 value)
{
    RecordField::setInt32At(m_buffer, m_length, offset, value);
}

quint8 CConfigPageBase::byteAt(int offset) const
{
    return RecordField::byteAt(m_buffer, m_length, offset);
}

void CConfigPageBase::setByteAt(int offset, quint8 value)
{
    RecordField::setByteAt(m_buffer, m_length, offset, value);
}

bool CConfigPageBase::flagAt(int offset) const
{
    return RecordField::flagAt(m_buffer, m_length, offset);
}

void CConfigPageBase::setFlagAt(int offset, bool on)
{
    RecordField::setFlagAt(m_buffer, m_length, offset, on);
}

QString CConfigPageBase::textAt(int offset, int width) const
{
    return RecordField::textAt(m_buffer, m_length, offset, width);
}

void CConfigPageBase::setTextAt(int offset, int width, const QString &text)
{
    RecordField::setTextAt(m_buffer, m_length, offset, width, text);
}

QString CConfigPageBase::textAt(int offset, int width, TextField::Encoding encoding) const
{
    return RecordField::textAt(m_buffer, m_length, offset, width, encoding);
}

void CConfigPageBase::setTextAt(int offset, int width, const QString &text, TextField::Tail tail,
                                TextField::Encoding encoding)
{
    RecordField::setTextAt(m_buffer, m_length, offset, width, text, tail, encoding);
}

void CConfigPageBase::onNotifyUpdateResult(int cmd, int result)
{
    if (cmd != m_command)
        return;
    setEnabled(true);
    FancyMessageBox::showMessage(resultToast(toastName(false), false, result));
}

void CConfigPageBase::onNotifySavedResult(int cmd, int result)
{
    if (cmd != m_command)
        return;
    QString text = resultToast(toastName(true), true, result);
    // A new address makes the device drop the link before it answers: the
    // time-out is no success, but it is likely what the operator asked for.
    if (m_command == kTcpIpCommand && result == kTimeoutResult)
        text += QLatin1Char(' ') + tr("The device may be applying its new address.");
    if (result == kRecordTimeRefused && m_command == kRecordPlanCommand)
        text = tr("this time  must be greater than 0 seconds");
    FancyMessageBox::showMessage(text);
}

bool CConfigPageBase::getCheckedChannelMask(char *mask, QComboBox *list)
{
    std::memset(mask, 0, kChannelMaskSize);
    if (!list)
        return false;
    bool any = false;
    const int count = std::min(list->count(), kChannelMaskSize);
    for (int i = 0; i < count; ++i) {
        mask[i] = char(mask[i] | char(list->itemData(i, Qt::UserRole).toInt() & 0xff));
        any = any || static_cast<signed char>(mask[i]) > 0;
    }
    return any;
}

int swapIpv4ByteOrder(int value)
{
    uchar bytes[4];
    qToBigEndian<quint32>(quint32(value), bytes);
    return int(qFromLittleEndian<quint32>(bytes));
}
