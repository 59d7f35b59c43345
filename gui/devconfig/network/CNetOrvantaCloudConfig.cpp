#include "CNetOrvantaCloudConfig.h"

#include "GuiLogging.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

// NET_CLOUD_CONFIG_INFO: the switch, then the MTU; the rest goes back as read.
constexpr int kEnabled = 0;
constexpr int kMtu = 4;
constexpr int kMaxMtu = 65535;
const QSize kStatusLabelSize(115, 20);
const QSize kCodePictureSize(145, 145);

} // namespace

CNetOrvantaCloudConfig::CNetOrvantaCloudConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetOrvantaCloudConfig"));
    resize(785, 564);
    createWidgets();
    lineEditMTU->setValidator(new QIntValidator(0, kMaxMtu, this));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnabe, &QCheckBox::stateChanged, this, &CNetOrvantaCloudConfig::onCheckEnabledChanged);
}

void CNetOrvantaCloudConfig::createWidgets()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setContentsMargins(40, 40, 9, 9);
    grid->setVerticalSpacing(15);
    checkBoxEnabe = namedChild<QCheckBox>("checkBoxEnabe", tr("Enable"));
    checkBoxEnabe->setLayoutDirection(Qt::LeftToRight);
    label = namedChild<QLabel>("label", tr("MTU"));
    lineEditMTU = namedChild<QLineEdit>("lineEditMTU", QString());
    lineEditMTU->setMinimumWidth(150);
    lineEditMTU->setMaximumWidth(150);
    lineEditMTU->setContextMenuPolicy(Qt::NoContextMenu);
    label_2 = namedChild<QLabel>("label_2", tr("Bytes"));
    grid->addWidget(checkBoxEnabe, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(lineEditMTU, 1, 1);
    grid->addWidget(label_2, 1, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 3);
    createServiceRows(grid);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 0);
}

// The IGMP and SNMP switches, the cloud status and the three code pictures
// are part of the form; the constructor hides them and nothing fills them.
void CNetOrvantaCloudConfig::createServiceRows(QGridLayout *grid)
{
    checkBoxIGMP = namedChild<QCheckBox>("checkBoxIGMP", tr("IGMP"));
    checkBoxSNMP = namedChild<QCheckBox>("checkBoxSNMP", tr("SNMP"));
    grid->addWidget(checkBoxIGMP, 2, 0);
    grid->addWidget(checkBoxSNMP, 2, 1);

    auto *status = new QGridLayout;
    status->setObjectName(QStringLiteral("gridLayout_2"));
    labelVelliqStatusText = namedChild<QLabel>("labelVelliqStatusText", tr("Velliq Status:"));
    labelVelliqStatus = namedChild<QLabel>("labelVelliqStatus", tr("Connect"));
    for (QLabel *statusLabel : {labelVelliqStatusText, labelVelliqStatus})
        statusLabel->setMinimumSize(kStatusLabelSize);
    status->addWidget(labelVelliqStatusText, 0, 0);
    status->addWidget(labelVelliqStatus, 0, 1);
    grid->addLayout(status, 3, 0, 1, 3);

    auto *codes = new QGridLayout;
    codes->setObjectName(QStringLiteral("gridLayout"));
    codes->setSpacing(30);
    const auto code = [&](const char *captionName, const QString &caption, const char *pictureName, int column) {
        auto *text = namedChild<QLabel>(captionName, caption);
        text->setAlignment(Qt::AlignCenter);
        auto *picture = namedChild<QLabel>(pictureName, QString());
        picture->setFixedSize(kCodePictureSize);
        codes->addWidget(text, 0, column);
        codes->addWidget(picture, 1, column);
        m_serviceControls << text << picture;
    };
    code("labeliPhoneAPPQRCodeText", tr("iPhone APP"), "labeliPhoneAPPQRCode", 0);
    code("labelAndroidAPPQRCodeText", tr("Android APP"), "labelAndroidAPPQRCode", 1);
    code("labelSnQRCodeText", tr("Velliq ID"), "labelSnQRCode", 2);
    codes->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    grid->addLayout(codes, 4, 0, 1, 4);

    m_serviceControls << checkBoxIGMP << checkBoxSNMP << labelVelliqStatusText << labelVelliqStatus;
    for (QWidget *control : m_serviceControls)
        control->hide();
}

void CNetOrvantaCloudConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "Update Orvanta Cloud Config";
    setControlsEnabled(ok != 0);
    checkBoxEnabe->setChecked(flagAt(kEnabled));
    lineEditMTU->setEnabled(flagAt(kEnabled));
    lineEditMTU->setText(QString::number(int32At(kMtu)));
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetOrvantaCloudConfig::onCheckEnabledChanged(int state)
{
    lineEditMTU->setEnabled(state != 0);
}

void CNetOrvantaCloudConfig::onSaveConfig()
{
    setFlagAt(kEnabled, checkBoxEnabe->isChecked());
    setInt32At(kMtu, qint32(lineEditMTU->text().toUInt()));
    CConfigPageBase::onSaveConfig();
}
