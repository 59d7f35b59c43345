#include "CVDBlindDetect.h"

#include "AlarmLinkageBlock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr int kSwitchGap = 20;

const char *const kSensitivities[] = {QT_TR_NOOP("Lowest"), QT_TR_NOOP("Lower"),     QT_TR_NOOP("Middle"),
                                      QT_TR_NOOP("Higher"), QT_TR_NOOP("Very High"), QT_TR_NOOP("Highest")};

} // namespace

CVDBlindDetect::CVDBlindDetect(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CVDBlindDetect"));
    AlarmLinkageBlock::Options options;
    options.context = "CVDBlindDetect";
    options.areaOffset = kAreaOffset;
    m_linkage = new AlarmLinkageBlock(this, options);
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    label = namedChild<QLabel>("label", tr("Sensitivity"));
    comboBoxSensitivity = new QComboBox(this);
    comboBoxSensitivity->setObjectName(QStringLiteral("comboBoxSensitivity"));
    for (const char *level : kSensitivities)
        comboBoxSensitivity->addItem(tr(level));
    m_linkage->label->setObjectName(QStringLiteral("label_2"));
    createLayout();
}

// The block's rows one lower than on the video-loss page: the sensitivity
// takes row 1.
void CVDBlindDetect::createLayout()
{
    AlarmLinkageBlock &block = *m_linkage;
    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->setContentsMargins(40, 40, 20, 20);
    grid->addWidget(block.checkBoxEnable, 0, 0, 1, 2);
    grid->addWidget(label, 1, 0);
    grid->addWidget(comboBoxSensitivity, 1, 1);
    grid->addWidget(block.label, 2, 0);
    grid->addWidget(block.toolButtoPeriodSetting, 2, 1);
    const QList<QList<QWidget *>> lists = {
        {block.labelAlarmOut, block.comboBoxAlarmOutChannel, block.checkBoxEnableAlarmOut, block.labelDelayAlarmOut,
         block.lineEditAlarmOutDelay, block.labelSecondAlarmOut},
        {block.labelRecord, block.comboBoxRecordChannel, block.checkBoxEnableRecord, block.labelDelayRecord,
         block.lineEditRecordDelay, block.labelSecondRecord},
        {block.labelSnapshot, block.comboBoxSnapshotChannel, block.checkBoxEnableSnapshot},
        {block.labelTour, block.comboBoxTourChannel, block.checkBoxEnableTour},
        {block.labelPTZLink, block.comboBoxPTZActivitionChannel, block.comboBoxPTZActionOpr,
         block.lineEditPTZActivitionParam}};
    int row = 3;
    for (const QList<QWidget *> &line : lists) {
        for (int column = 0; column < line.size(); ++column)
            grid->addWidget(line[column], row, column);
        ++row;
    }
    for (const QList<QPair<QWidget *, QWidget *>> &pairs :
         {QList<QPair<QWidget *, QWidget *>>{{block.labelWriteLog, block.comboBoxWriteLog},
                                             {block.labelShowMessage, block.comboBoxShowMessage},
                                             {block.labelSendEmail, block.comboBoxSendEmail}},
          QList<QPair<QWidget *, QWidget *>>{{block.labelBuzzer, block.comboBoxBuzzer},
                                             {block.labelFTP, block.comboBoxFTP},
                                             {block.labelPMS, block.comboBoxPhoneReport}}}) {
        auto *box = new QHBoxLayout;
        for (const auto &[name, combo] : pairs) {
            if (box->count() > 0)
                box->addSpacing(kSwitchGap);
            box->addWidget(name);
            box->addWidget(combo);
        }
        box->addStretch(1);
        grid->addLayout(box, row++, 0, 1, 6);
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(6, 1);
}

void CVDBlindDetect::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qDebug() << "update VDBlindDetect";
    m_linkage->fill(ok);
    // A level outside 1..6 leaves the combo without a current item.
    const int level = int32At(kSensitivity);
    comboBoxSensitivity->setCurrentIndex(level >= 1 && level <= comboBoxSensitivity->count() ? level - 1 : -1);
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// A refused delay leaves the enable byte and the sensitivity written in the
// buffer; nothing is sent.
void CVDBlindDetect::onSaveConfig()
{
    setInt32At(kSensitivity, comboBoxSensitivity->currentIndex() + 1);
    if (m_linkage->store())
        CConfigPageBase::onSaveConfig();
}
