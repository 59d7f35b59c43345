#include "CAlarmLinkWidget.h"

#include "CFileChooser.h"
#include "TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

namespace {
constexpr int MinPtzNumber = 1;
constexpr int MaxPtzNumber = 255;
constexpr int PtzNone = 0;

QTime timeOfDay(int seconds)
{
    return QTime(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

int secondsOfDay(const QTime &time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

QString number(int value)
{
    return QStringLiteral("%1").arg(value);
}
} // namespace

CAlarmLinkWidget::CAlarmLinkWidget(QWidget *parent) : QWidget(parent)
{
    // The working copy starts all zeros, whatever the record's own defaults.
    std::memset(static_cast<void *>(&m_working), 0, sizeof m_working);
    setObjectName(QStringLiteral("CAlarmLinkWidget"));
    setWindowTitle(tr("CAlarmLinkWidget"));
    resize(842, 647);
    createWidgets();
    connectSignals();
}

QLabel *CAlarmLinkWidget::rowLabel(const char *name, const QString &text, int row)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    m_grid->addWidget(label, row, 0);
    return label;
}

QCheckBox *CAlarmLinkWidget::rowCheckBox(const char *name, int row)
{
    auto *box = new QCheckBox(this);
    box->setObjectName(QString::fromLatin1(name));
    m_grid->addWidget(box, row, 1);
    return box;
}

QLineEdit *CAlarmLinkWidget::rowEdit(const char *name, int row, int column)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    m_grid->addWidget(edit, row, column);
    return edit;
}

QLabel *CAlarmLinkWidget::unitLabel(const char *name, const QString &text, int row, int column)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    m_grid->addWidget(label, row, column);
    return label;
}

void CAlarmLinkWidget::createWidgets()
{
    m_outer = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    m_outer->addLayout(m_grid);
    createRows();
    m_grid->setColumnStretch(5, 1);
    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);
    m_outer->addWidget(m_line);
    createButtons();
    m_outer->addStretch();
}

void CAlarmLinkWidget::createRows()
{
    rowLabel("labelEnable", tr("Enable"), 0);
    m_enable = rowCheckBox("checkBoxEnable", 0);
    rowLabel("labelAlamSound", tr("Alam Sound"), 1);
    m_sound = rowCheckBox("checkBoxAlamSound", 1);
    rowLabel("labelSoundPath", tr("Sound Path"), 2);
    m_soundPath = new QLineEdit(this);
    m_soundPath->setObjectName(QStringLiteral("lineEditSoundPath"));
    m_grid->addWidget(m_soundPath, 2, 1, 1, 4);
    m_browse = new QToolButton(this);
    m_browse->setText(tr("Browse"));
    m_browse->setObjectName(QStringLiteral("CommonToolButton"));
    m_grid->addWidget(m_browse, 2, 5, Qt::AlignLeft);
    m_maxWindowLabel = rowLabel("labelMaxWindow", tr("Max Window"), 3);
    m_maxWindow = rowCheckBox("checkBoxMaxWindow", 3);
    m_tipRow = {rowLabel("labelWindowAlarmTip", tr("Window Alarm Tip"), 4)};
    m_windowAlarmTip = rowCheckBox("checkBoxWindowAlarmTip", 4);
    m_tipRow << m_windowAlarmTip;

    m_showRow = {rowLabel("labelShow", tr("Show Video"), 5)};
    m_show = rowCheckBox("checkBoxShow", 5);
    m_showTime = rowEdit("lineEditShowTime", 5, 2);
    m_showRow << m_show << m_showTime << unitLabel("labelShowTime", QStringLiteral("s"), 5, 3);
    m_catchRow = {rowLabel("labelCatchPic", tr("Catch Pic"), 7)};
    m_catchPic = rowCheckBox("checkBoxCatchPic", 7);
    m_catchPicNum = rowEdit("lineEditCatchPicNum", 7, 2);
    m_catchRow << m_catchPic << m_catchPicNum << unitLabel("labelCatchPicNumTip", tr("Leaf"), 7, 3);
    m_recordRow = {rowLabel("labelRecord", tr("Record"), 8)};
    m_record = rowCheckBox("checkBoxRecord", 8);
    m_recordTime = rowEdit("lineEditRecordTime", 8, 2);
    m_recordRow << m_record << m_recordTime << unitLabel("labelRecordTime", QStringLiteral("s"), 8, 3);

    m_ptzRow = {rowLabel("labelPTZLink", tr("PTZ Activation"), 9)};
    m_ptz = new QComboBox(this);
    m_ptz->setObjectName(QStringLiteral("comboBoxPTZ"));
    m_ptz->addItems({tr("None"), tr("Preset"), tr("Cruise")});
    m_grid->addWidget(m_ptz, 9, 1);
    m_ptzParam = rowEdit("lineEditPTZ", 9, 2);
    m_ptzParam->setValidator(new QIntValidator(MinPtzNumber, MaxPtzNumber, m_ptzParam));
    m_ptzRow << m_ptz << m_ptzParam;

    rowLabel("labelAlarmTime", tr("Alarm Time"), 10);
    m_begin = new QTimeEdit(this);
    m_begin->setObjectName(QStringLiteral("timeEditAlarmTimeBegin"));
    m_begin->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_grid->addWidget(m_begin, 10, 1);
    auto *dash = unitLabel("labelAlarmTimeTip", QStringLiteral("-"), 10, 2);
    dash->setAlignment(Qt::AlignCenter);
    m_end = new QTimeEdit(this);
    m_end->setObjectName(QStringLiteral("timeEditAlarmTimeEnd"));
    m_end->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_grid->addWidget(m_end, 10, 3);
    m_ignoredRow = {rowLabel("labelIgnoredSecond", tr("Ignored Time"), 11)};
    m_ignoredSecond = rowEdit("lineEditIgnoredSecond", 11, 1);
    m_ignoredRow << m_ignoredSecond << unitLabel("labelIgnoredSecondTip", QStringLiteral("s"), 11, 2);
}

void CAlarmLinkWidget::createButtons()
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_default = new QToolButton(this);
    m_default->setText(tr("Default"));
    m_default->setObjectName(QStringLiteral("CommonToolButton"));
    m_apply = new QToolButton(this);
    m_apply->setText(tr("Apply"));
    m_apply->setObjectName(QStringLiteral("CommonToolButton"));
    buttons->addWidget(m_default);
    buttons->addWidget(m_apply);
    buttons->addStretch();
    m_outer->addLayout(buttons);
}

void CAlarmLinkWidget::connectSignals()
{
    connect(m_browse, &QToolButton::clicked, this, &CAlarmLinkWidget::onBtnBrowse);
    connect(m_apply, &QToolButton::clicked, this, &CAlarmLinkWidget::onBtnApply);
    connect(m_default, &QToolButton::clicked, this, &CAlarmLinkWidget::onDefault);
    connect(m_enable, &QCheckBox::stateChanged, this, &CAlarmLinkWidget::onAlarmEnableChanged);
    connect(m_ptz, &QComboBox::currentIndexChanged, this, &CAlarmLinkWidget::onPTZTypeChanged);
}

bool CAlarmLinkWidget::hasVideoRows() const
{
    return m_alarmType != ALARM_TYPE_VIDEO_LOSS && m_alarmType != ALARM_TYPE_CAMERA_MASKING
           && m_alarmType != ALARM_TYPE_DISK_FULL && m_alarmType != ALARM_TYPE_DISK_ERROR;
}

void CAlarmLinkWidget::showEvent(QShowEvent *event)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_line), static_cast<QWidget *>(m_maxWindowLabel),
                            static_cast<QWidget *>(m_maxWindow)})
        widget->hide();
    if (!hasVideoRows()) {
        for (const QList<QWidget *> &row : {m_ignoredRow, m_tipRow, m_recordRow, m_showRow, m_ptzRow})
            for (QWidget *widget : row)
                widget->hide();
    }
    // A video loss leaves no picture to take.
    if (m_alarmType == ALARM_TYPE_VIDEO_LOSS) {
        for (QWidget *widget : m_catchRow)
            widget->hide();
    }
    QWidget::showEvent(event);
}

void CAlarmLinkWidget::loadAlarmSetting(Tavrin_ChannelAlarmSettings *settings)
{
    if (!settings || m_alarmType < 0 || m_alarmType >= TAVRIN_ALARM_SETTING_COUNT)
        return;
    m_working = settings->Settings[m_alarmType];
    showAlarmSetting();
}

void CAlarmLinkWidget::storeAlarmSetting(Tavrin_ChannelAlarmSettings *settings)
{
    if (!settings || m_alarmType < 0 || m_alarmType >= TAVRIN_ALARM_SETTING_COUNT)
        return;
    settings->Settings[m_alarmType] = m_working;
}

void CAlarmLinkWidget::showAlarmSetting()
{
    m_enable->setChecked(m_working.Enable);
    m_sound->setChecked(m_working.Sound);
    m_record->setChecked(m_working.RecordEnable);
    m_show->setChecked(m_working.ShowVideo);
    m_catchPic->setChecked(m_working.CatchPicEnable);
    m_maxWindow->setChecked(m_working.MaxWnd);
    m_windowAlarmTip->setChecked(m_working.WndAlarmTip);
    m_showTime->setText(number(m_working.ShowTime));
    m_recordTime->setText(number(m_working.RecordTime));
    m_catchPicNum->setText(number(m_working.CatchPicNum));
    m_ignoredSecond->setText(number(m_working.IgnoredSecond));
    m_soundPath->setText(fieldText(m_working.SoundFile));
    m_begin->setTime(timeOfDay(m_working._nBeginTime));
    m_end->setTime(timeOfDay(m_working._nEndTime));
    m_ptz->setCurrentIndex(m_working.PTZType);
    // A row hidden for this kind of alarm stays hidden.
    m_ptzParam->setVisible(m_working.PTZType != PtzNone && hasVideoRows());
    m_ptzParam->setText(number(m_working.PTZParam));
}

void CAlarmLinkWidget::onBtnApply()
{
    m_working.Enable = m_enable->isChecked();
    m_working.MaxWnd = m_maxWindow->isChecked();
    m_working.Sound = m_sound->isChecked();
    m_working.WndAlarmTip = m_windowAlarmTip->isChecked();
    m_working.CatchPicEnable = m_catchPic->isChecked();
    m_working.RecordEnable = m_record->isChecked();
    m_working.ShowVideo = m_show->isChecked();
    // Text that is no number gives 0.
    m_working.ShowTime = m_showTime->text().toInt();
    m_working.RecordTime = m_recordTime->text().toInt();
    m_working.CatchPicNum = m_catchPicNum->text().toInt();
    m_working.IgnoredSecond = m_ignoredSecond->text().toInt();
    m_working.PTZParam = m_ptzParam->text().toInt();
    m_working._nBeginTime = secondsOfDay(m_begin->time());
    m_working._nEndTime = secondsOfDay(m_end->time());
    // Cut at a character boundary, so a long path never ends in half a character.
    setField(m_working.SoundFile, m_soundPath->text());
    m_working.PTZType = m_ptz->currentIndex();
    emit saveAlarmUnit(m_alarmType);
}

void CAlarmLinkWidget::onDefault()
{
    m_enable->setChecked(true);
    m_sound->setChecked(true);
    m_record->setChecked(false);
    m_show->setChecked(false);
    m_catchPic->setChecked(false);
    m_maxWindow->setChecked(false);
    m_windowAlarmTip->setChecked(true);
    m_showTime->setText(QStringLiteral("20"));
    m_recordTime->setText(QStringLiteral("20"));
    m_catchPicNum->setText(QStringLiteral("0"));
    m_ignoredSecond->setText(QStringLiteral("0"));
    m_soundPath->setText(fieldText(m_working.SoundFile));
    m_begin->setTime(QTime(0, 0, 0));
    m_end->setTime(QTime(23, 59, 59));
    m_ptz->setCurrentIndex(PtzNone);
    m_ptzParam->hide();
    m_ptzParam->setText(QStringLiteral("0"));
}

void CAlarmLinkWidget::onBtnBrowse()
{
    const QString file =
        CFileChooser::openFile(this, tr("Select Sound File"), QString(), tr("Sound File") + QStringLiteral("(*.wav)"));
    if (!file.isEmpty())
        m_soundPath->setText(file);
}

void CAlarmLinkWidget::onAlarmEnableChanged(int state)
{
    const bool on = state > 0;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget == m_enable || widget == m_apply || widget == m_default)
            continue;
        widget->setEnabled(on);
    }
}

void CAlarmLinkWidget::onPTZTypeChanged(int index)
{
    if (index != PtzNone) {
        m_ptzParam->setVisible(hasVideoRows());
        return;
    }
    m_ptzParam->setText(QStringLiteral("1"));
    m_ptzParam->hide();
}
