#include "CDeviceConfigPanel.h"

#include "CButtonPanel.h"
#include "CDeviceConfigTransport.h"
#include "ConfigDeviceContext.h"
#include "SkinColor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QVBoxLayout>
#include <cstring>

namespace {

const QSize kDefaultButtonSize(100, 100);
constexpr int kIpCameraType = 2;

// Group of every function button.
int groupOf(int id)
{
    switch (id) {
    case 33: case 17: case 18: case 20: case 43: case 19: case 21: case 34: return 3;
    case 23: case 51: case 22: case 24: case 25: case 26: case 27: case 28: case 29: return 4;
    case 30: case 31: case 32: case 52: return 5;
    default: return 6;
    }
}

} // namespace

CDeviceConfigPanel::CDeviceConfigPanel(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigPanel"));
    // Its read toasts stand over whatever page is open: they say whose they are.
    setFunctionCaption(tr("Device Config"));
    initConfigBuffer(0, &g_configDeviceContext.abilities, kAbilityBlockSize);
    m_abilities = buffer();
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    const QString titles[] = {tr("General Config"), tr("Alarm Config"), tr("Storage Config"), tr("System Tool")};
    for (int i = 0; i <= kLastGroup - kFirstGroup; ++i) {
        m_groups[i] = new CButtonPanel(this);
        m_groups[i]->setTitle(titles[i]);
        m_groups[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_groups[i]->setEnabled(false);
        layout->addWidget(m_groups[i], 0);
        connect(m_groups[i], &CButtonPanel::btnClicked, this, &CDeviceConfigPanel::functionSelected);
    }
}

CDeviceConfigPanel::~CDeviceConfigPanel()
{
    if (g_configDeviceContext.abilities == m_abilities)
        g_configDeviceContext.abilities = nullptr;
}

CButtonPanel *CDeviceConfigPanel::group(int group) const
{
    return group >= kFirstGroup && group <= kLastGroup ? m_groups[group - kFirstGroup] : nullptr;
}

int CDeviceConfigPanel::addFunctionButton(int group, const QString &caption, const QString &whatsThis, QIcon icon,
                                          int id, QString imageName)
{
    CButtonPanel *panel = this->group(group);
    if (!panel)
        return -1;
    QSize size = kDefaultButtonSize;
    const QIcon picture(getSkinPath() + QStringLiteral("/buttons/") + imageName + QStringLiteral("_normal.png"));
    const QList<QSize> offered = picture.availableSizes();
    if (!offered.isEmpty())
        size = offered.first();
    return panel->addButton(caption, whatsThis, icon, id, size, imageName);
}

void CDeviceConfigPanel::setFunctionHidden(int group, int id, bool hidden)
{
    if (CButtonPanel *panel = this->group(group))
        panel->setButtonHidden(id, hidden);
}

bool CDeviceConfigPanel::isFunctionShown(int id) const
{
    CButtonPanel *panel = group(groupOf(id));
    QAbstractButton *button = panel ? panel->buttonGroup()->button(id) : nullptr;
    return button && !button->isHidden();
}

void CDeviceConfigPanel::setFunctionHasForm(int id, bool hasForm)
{
    if (hasForm)
        m_withoutForm.remove(id);
    else
        m_withoutForm.insert(id);
    // Some functions no device rule touches; the next binding decides the rest.
    setFunctionHidden(groupOf(id), id, !hasForm);
}

// The device's rules decide only among functions whose page has its form:
// a page without one would open blank, with no way back.
void CDeviceConfigPanel::showFunction(int id, bool shown)
{
    setFunctionHidden(groupOf(id), id, !shown || m_withoutForm.contains(id));
}

void CDeviceConfigPanel::setGroupsEnabled(bool enabled)
{
    for (CButtonPanel *panel : m_groups)
        panel->setEnabled(enabled);
}

bool CDeviceConfigPanel::ability(int index) const
{
    return m_abilities && m_abilities[index] != 0;
}

void CDeviceConfigPanel::onBindDeviceChannel(long device, int channel)
{
    m_lastBoundDevice = device;
    restoreControlsOfAFailedRead();
    setGroupsEnabled(device > 0);
    if (device <= 0)
        return;
    Tavrin_DeviceInfo record;
    const bool known = CDeviceConfigTransport::instance()->getDeviceInfo(device, &record) > 0;
    if (!known || !isMakerProtocolVendor(record.Vendor))
        setGroupsEnabled(false);
    // The rules still see the previous binding's counts and abilities: the
    // context is rewritten only after them.
    applyBindingRules(channel, record.DeviceType == kIpCameraType);
    ConfigDeviceContext &context = g_configDeviceContext;
    context.deviceId = device;
    context.channel = channel;
    context.alarmOutputs = record.AlarmOut;
    context.analogChannels = record.AnalogChannels;
    context.digitalChannels = record.DigitalChannels;
    context.alarmInputs = record.AlarmIn;
    context.deviceType = record.DeviceType;
    std::memset(context.serialNumber, 0, sizeof context.serialNumber);
    std::memcpy(context.serialNumber, record.CloudID,
                std::min(sizeof context.serialNumber, ::strnlen(record.CloudID, sizeof record.CloudID)));
    emit getConfig(command(), buffer(), length());
}

void CDeviceConfigPanel::applyBindingRules(int channel, bool ipc)
{
    const ConfigDeviceContext &c = g_configDeviceContext;
    const bool ch = channel >= 0;
    const int A = c.analogChannels, D = c.digitalChannels, I = c.alarmInputs, O = c.alarmOutputs;
    const bool deviceItself = !(ch && !ipc);
    const bool Y = ability(34) || ability(36) || ability(38);
    showFunction(17, deviceItself);
    showFunction(18, ((ability(145) || channel < A) && ch) || ipc);
    showFunction(19, ch && A != 0 && ability(100));
    showFunction(20, (ability(156) && D != 0) || ipc);
    showFunction(33, deviceItself);
    showFunction(34, deviceItself);
    showFunction(22, deviceItself);
    showFunction(21, ability(101) && (!ch || ipc));
    showFunction(23, !Y && (ch || ipc));
    showFunction(51, Y && (ch || ipc));
    showFunction(27, (ability(16) || ability(17)) && (ch || ipc) && (I > channel || (I < channel && channel >= A)));
    showFunction(28, ability(16) && (!ch || ipc) && O > 0);
    showFunction(24, (ability(29) || ability(23)) && ch && O > 0);
    showFunction(25, ability(204) && ability(40) && ch && !ipc);
    showFunction(26, ability(193) && ch && channel < A);
    showFunction(29, (ch || ipc) && (ability(31) || ability(176) || ability(179)));
    showFunction(30, deviceItself);
    showFunction(32, ch || ipc || !ability(174));
    showFunction(52, ch || ipc || ability(174));
    showFunction(40, !ipc);
    showFunction(41, !ipc);
    showFunction(42, !ipc);
    showFunction(36, deviceItself);
    showFunction(37, deviceItself);
    showFunction(38, deviceItself);
}

void CDeviceConfigPanel::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    applyReplyRules(device);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CDeviceConfigPanel::applyReplyRules(long device)
{
    const ConfigDeviceContext &c = g_configDeviceContext;
    CDeviceConfigTransport *transport = CDeviceConfigTransport::instance();
    const int channel = c.channel;
    const bool ch = channel >= 0;
    const bool ipc = c.deviceType == kIpCameraType;
    const int A = c.analogChannels, D = c.digitalChannels, I = c.alarmInputs, O = c.alarmOutputs;
    const bool u = channel != -1 && !transport->isChannelAvailable(device, channel);
    const bool X = ability(13) || ability(14) || ability(15) || ability(23);
    const bool Y = ability(34) || ability(36) || ability(38);
    const bool deviceItself = !(ch && !ipc);
    showFunction(19, ch && A != 0 && ability(100) && !u);
    showFunction(Y ? 51 : 23, (ch || ipc) && X && !u);
    showFunction(Y ? 23 : 51, false);
    showFunction(24, (ability(29) || ability(23)) && ch && O >= 0);
    showFunction(25, ability(204) && ability(40) && ch && !u && !ipc);
    showFunction(26, ability(193) && ch && !u && channel < A);
    showFunction(27, (ability(16) || ability(17)) && (ch || ipc) && (I > channel || channel >= A) && !u);
    showFunction(28, ability(16) && (!ch || ipc) && O > 0 && !u);
    showFunction(29, (ch || ipc) && (ability(31) || ability(176) || ability(179)));
    showFunction(21, ability(101) && (!ch || ipc));
    const bool R = (((ability(145) && transport->isChannelAvailable(device, channel)) || channel < A) && ch) || ipc;
    showFunction(43, !u);
    showFunction(18, R && !u);
    if (!R) {
        for (int id : {23, 51, 27, 19})
            showFunction(id, false);
    }
    showFunction(32, ability(2) && A != 0 && ch && !u && !ability(174));
    showFunction(52, ch && !u && ability(174));
    const bool M = (ability(156) && D != 0 && !ipc && channel >= A) || ipc;
    showFunction(20, M && ch && !u);
    const bool N = (!ch && D > 0) || (ch && channel >= A);
    showFunction(40, N && !ipc);
    showFunction(41, !ch && !ipc && !u);
    showFunction(42, N);
    showFunction(36, deviceItself && !u);
    showFunction(37, deviceItself && !u);
    showFunction(38, deviceItself && !u);
}

void CDeviceConfigPanel::onUpdateDeviceUpgradeProgress(long device, long handle, int kind, int state, int progress,
                                                       int result)
{
    showUpgradeProgress(device, handle, kind, state, progress, result);
    if (device == m_lastBoundDevice)
        setGroupsEnabled(false);
}
