#include "CNetTutkConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

// NET_TUTK_CONFIG_INFO: the switch as an int, bytes 4-71 as the device sent
// them, the UID (320 bytes, NUL-terminated; bytes after it kept).
constexpr int kEnabled = 0;
constexpr int kUid = 72;
constexpr int kUidWidth = 320;
constexpr int kRowHeight = 25;

} // namespace

CNetTutkConfig::CNetTutkConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetTutkConfig"));
    resize(564, 341);
    labelEnable = namedChild<QLabel>("labelEnable", tr("Enable"));
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", QString());
    labelTUTKUUID = namedChild<QLabel>("labelTUTKUUID", tr("UID"));
    lineEditTUTKUUID = namedChild<QLineEdit>("lineEditTUTKUUID", QString());
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetTutkConfig::onStateChanged);
    labelEnable->hide();
    checkBoxEnable->hide();
    lineEditTUTKUUID->setEnabled(false);
}

void CNetTutkConfig::createLayout()
{
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    for (QWidget *widget : std::initializer_list<QWidget *>{labelEnable, checkBoxEnable, labelTUTKUUID})
        widget->setMinimumHeight(kRowHeight);
    lineEditTUTKUUID->setMinimumSize(200, kRowHeight);
    grid->addWidget(labelEnable, 0, 0);
    grid->addWidget(checkBoxEnable, 0, 1);
    grid->addWidget(labelTUTKUUID, 1, 0);
    grid->addWidget(lineEditTUTKUUID, 1, 1);
    outer->addLayout(grid, 0, 0);
    outer->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    outer->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}

void CNetTutkConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(int32At(kEnabled) != 0);
    lineEditTUTKUUID->setText(textAt(kUid, kUidWidth, TextField::Encoding::Local8Bit));
    lineEditTUTKUUID->setEnabled(false);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CNetTutkConfig::onStateChanged(int state)
{
    lineEditTUTKUUID->setEnabled(state != 0);
}

void CNetTutkConfig::onSaveConfig()
{
    setInt32At(kEnabled, checkBoxEnable->isChecked() ? 1 : 0);
    setTextAt(kUid, kUidWidth, lineEditTUTKUUID->text(), TextField::Tail::Kept, TextField::Encoding::Local8Bit);
    CConfigPageBase::onSaveConfig();
}
