#include "CNetNTPConfig.h"

#include "CMyIpAddrEdit.h"
#include "GuiLogging.h"
#include "NetAddressEditor.h"
#include "NetIpv4.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>

namespace {

// NET_NTP_CONFIG_INFO: the switch, the server text from byte 4 (the port
// follows at 72), the interval in minutes and the time-zone index.
constexpr int kEnabled = 0;
constexpr int kServer = 4;
constexpr int kServerWidth = 68;
constexpr int kWrittenServerWidth = 16; // a dotted address and its terminator
constexpr int kPort = 72;
constexpr int kInterval = 208;
constexpr int kTimeZone = 212;

constexpr int kCustomId = 0;
constexpr int kAutoId = 1;
constexpr int kFieldWidth = 150;

const char *const kZones[] = {
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+00:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+01:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+02:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+03:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+03:30"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+04:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+04:30"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+05:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+05:30"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+05:45"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+06:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+06:30"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+07:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+08:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+09:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+09:30"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+10:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+11:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+12:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT+13:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-01:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-02:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-03:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-03:30"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-04:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-05:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-06:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-07:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-08:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-09:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-10:00"), QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-11:00"),
    QT_TRANSLATE_NOOP("CNetNTPConfig", "GMT-12:00"),
};

} // namespace

CNetNTPConfig::CNetNTPConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetNTPConfig"));
    resize(607, 426);
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnableNtp, &QCheckBox::stateChanged, this, &CNetNTPConfig::onstateChanged);
    m_serverChoice = new QButtonGroup(this);
    m_serverChoice->setExclusive(true);
    m_serverChoice->addButton(radioButtonCustom, kCustomId);
    m_serverChoice->addButton(radioButtonAuto, kAutoId);
    connect(m_serverChoice, &QButtonGroup::idClicked, this, &CNetNTPConfig::on_radioButton_clicked);
}

void CNetNTPConfig::createWidgets()
{
    checkBoxEnableNtp = namedChild<QCheckBox>("checkBoxEnableNtp", tr("Enable"));
    radioButtonCustom = namedChild<QRadioButton>("radioButtonCustom", tr("Custom"));
    radioButtonAuto = namedChild<QRadioButton>("radioButtonAuto", tr("Auto Select Server"));
    labelHostIP = namedChild<QLabel>("labelHostIP", tr("Address"));
    lineEditHostIP = NetAddressEditor::make(this, "lineEditHostIP");
    const auto number = [this](const char *name, int top) {
        auto *made = namedChild<QLineEdit>(name, QString());
        made->setMaximumWidth(kFieldWidth);
        made->setContextMenuPolicy(Qt::NoContextMenu);
        made->setValidator(new QIntValidator(1, top, made));
        return made;
    };
    labelHostPort = namedChild<QLabel>("labelHostPort", tr("Port"));
    lineEditHostPort = number("lineEditHostPort", 65535);
    labelTimeZone = namedChild<QLabel>("labelTimeZone", tr("Time Zone"));
    comboBoxTimeZone = new QComboBox(this);
    comboBoxTimeZone->setObjectName(QStringLiteral("comboBoxTimeZone"));
    comboBoxTimeZone->setMaximumWidth(kFieldWidth);
    for (const char *zone : kZones)
        comboBoxTimeZone->addItem(tr(zone));
    labelUpdateInterval = namedChild<QLabel>("labelUpdateInterval", tr("Update Interval"));
    lineEditUpdateInterval = number("lineEditUpdateInterval", 99999);
    labelMinter = namedChild<QLabel>("labelMinter", tr("Min"));
    // The zone list only carries the server choice between the record and the buttons.
    comboBoxTimeZone->hide();
    labelTimeZone->hide();
}

void CNetNTPConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(40, 40, 9, 9);
    grid->addWidget(checkBoxEnableNtp, 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addWidget(radioButtonCustom, 1, 0);
    grid->addWidget(radioButtonAuto, 1, 1);
    grid->addWidget(labelHostIP, 2, 0);
    grid->addWidget(lineEditHostIP, 2, 1);
    grid->addWidget(labelHostPort, 3, 0);
    grid->addWidget(lineEditHostPort, 3, 1);
    grid->addWidget(labelTimeZone, 4, 0);
    grid->addWidget(comboBoxTimeZone, 4, 1);
    grid->addWidget(labelUpdateInterval, 5, 0);
    grid->addWidget(lineEditUpdateInterval, 5, 1);
    grid->addWidget(labelMinter, 5, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 6, 1);
}

void CNetNTPConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "updateNTPConfig";
    setControlsEnabled(ok != 0);
    onstateChanged(flagAt(kEnabled) ? Qt::Checked : Qt::Unchecked);
    const int zone = int32At(kTimeZone);
    if (zone == kCustomServer || zone == kAutoServer) {
        (zone == kCustomServer ? radioButtonCustom : radioButtonAuto)->setChecked(true);
        showServerRows(zone == kCustomServer);
    }
    checkBoxEnableNtp->setChecked(flagAt(kEnabled));
    lineEditHostIP->setText(textAt(kServer, kServerWidth));
    m_shownServer = lineEditHostIP->text();
    lineEditHostPort->setText(QString::number(int32At(kPort)));
    lineEditUpdateInterval->setText(QString::number(int32At(kInterval)));
    comboBoxTimeZone->setCurrentIndex(zone >= 0 && zone < comboBoxTimeZone->count() ? zone : -1);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// Partly ticked (1) changes nothing.
void CNetNTPConfig::onstateChanged(int state)
{
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    const bool enabled = state == Qt::Checked;
    lineEditHostIP->setEditEnabled(enabled);
    lineEditHostPort->setEnabled(enabled);
    comboBoxTimeZone->setEnabled(enabled);
    lineEditUpdateInterval->setEnabled(enabled);
}

void CNetNTPConfig::on_radioButton_clicked(int id)
{
    showServerRows(id == kCustomId);
    comboBoxTimeZone->setCurrentIndex(id == kCustomId ? kCustomServer : kAutoServer);
}

void CNetNTPConfig::showServerRows(bool shown)
{
    for (QWidget *row : QList<QWidget *>{labelHostIP, lineEditHostIP, labelHostPort, lineEditHostPort})
        row->setVisible(shown);
}

void CNetNTPConfig::onSaveConfig()
{
    saveServer();
    setFlagAt(kEnabled, checkBoxEnableNtp->isChecked());
    setInt32At(kTimeZone, comboBoxTimeZone->currentIndex());
    setInt32At(kPort, lineEditHostPort->text().toInt());
    setInt32At(kInterval, lineEditUpdateInterval->text().toInt());
    CConfigPageBase::onSaveConfig();
}

// A server the editor could not show (a host name) stays as the device
// sent it until the operator types an address: writing the empty editor's
// "..." would lose the device's setting.
void CNetNTPConfig::saveServer()
{
    const QString typed = lineEditHostIP->text();
    if (!NetIpv4::parse(typed, nullptr) && typed == m_shownServer)
        return;
    setTextAt(kServer, kWrittenServerWidth, typed, TextField::Tail::Kept, TextField::Encoding::Latin1);
}
