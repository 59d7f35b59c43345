#include "CAlarmGlobalConfigWidget.h"

#include "CFileChooser.h"
#include "CGlobalData.h"
#include "CMainIni.h"
#include "CSettingsWriteCheck.h"
#include "FancyMessageBox.h"
#include "ISoundPlayer.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int MaxPreRecordSeconds = 10;

// One row of switches: its caption, its two settings, its fixed sound file
// and the object names the skin and the tests know its controls by.
struct AlarmRow
{
    const char *caption;
    bool (*enabled)();
    void (*setEnabled)(bool);
    bool (*sounds)();
    void (*setSounds)(bool);
    const char *file;
    const char *enableName;
    const char *soundName;
    const char *pathName;
};

const AlarmRow kRows[CAlarmGlobalConfigWidget::RowCount] = {
    {QT_TRANSLATE_NOOP("CAlarmGlobalConfigWidget", "Motion Detect"), &CMainIni::getMotionDetect,
     &CMainIni::setMotionDetect, &CMainIni::getSoundMD, &CMainIni::setSoundMD, "motion.wav",
     "checkBoxEnableMotionDetect", "checkBoxEnableMDSound", "lineEditSoundFileMD"},
    {QT_TRANSLATE_NOOP("CAlarmGlobalConfigWidget", "Camera Masking"), &CMainIni::getBlindDetect,
     &CMainIni::setBlindDetect, &CMainIni::getSoundBD, &CMainIni::setSoundBD, "cover.wav", "checkBoxBlindDetect",
     "checkBoxBDSound", "lineEditSoundFileBD"},
    {QT_TRANSLATE_NOOP("CAlarmGlobalConfigWidget", "Video Loss"), &CMainIni::getVideoLoss, &CMainIni::setVideoLoss,
     &CMainIni::getSoundVL, &CMainIni::setSoundVL, "lost.wav", "checkBoxEnableVideoLoss", "checkBoxEnableVLSound",
     "lineEditSoundFileVL"},
    {QT_TRANSLATE_NOOP("CAlarmGlobalConfigWidget", "IO Alarm"), &CMainIni::getIOAlarm, &CMainIni::setIOAlarm,
     &CMainIni::getSoundIOAlarm, &CMainIni::setSoundIOAlarm, "outAlarm.wav", "checkBoxEnableIOAlarm",
     "checkBoxEnableIOASound", "lineEditSoundFileIOA"},
    {QT_TRANSLATE_NOOP("CAlarmGlobalConfigWidget", "Video Analyse"), &CMainIni::getVAalarm, &CMainIni::setVAalarm,
     &CMainIni::getSoundVA, &CMainIni::setSoundVA, "analyze.wav", "checkBoxEnableVideoAnalyse",
     "checkBoxEnableVASound", "lineEditSoundFileVA"},
    {QT_TRANSLATE_NOOP("CAlarmGlobalConfigWidget", "Human Detect"), &CMainIni::getHumanDetect,
     &CMainIni::setHumanDetect, &CMainIni::getSoundHumanDetect, &CMainIni::setSoundHumanDetect, "humanDetect.wav",
     "checkBoxEnableHumanDetect", "checkBoxEnableHumanDetectSound", "lineEditSoundFileHumanDetect"},
    {QT_TRANSLATE_NOOP("CAlarmGlobalConfigWidget", "Face Detect"), &CMainIni::getFaceDetect,
     &CMainIni::setFaceDetect, &CMainIni::getSoundFD, &CMainIni::setSoundFD, "facedetect.wav",
     "checkBoxEnableFaceDetect", "checkBoxEnableFDSound", "lineEditSoundFileFD"},
    {QT_TRANSLATE_NOOP("CAlarmGlobalConfigWidget", "Disk Full"), &CMainIni::getDiskFull, &CMainIni::setDiskFull,
     &CMainIni::getSoundDF, &CMainIni::setSoundDF, "diskfull.wav", "checkBoxEnableDiskFull", "checkBoxEnableDFSound",
     "lineEditSoundFileDF"},
    {QT_TRANSLATE_NOOP("CAlarmGlobalConfigWidget", "Disk Error"), &CMainIni::getDiskError, &CMainIni::setDiskError,
     &CMainIni::getSoundDE, &CMainIni::setSoundDE, "diskerror.wav", "checkBoxEnableDiskError",
     "checkBoxEnableDESound", "lineEditSoundFileDE"},
};

// The first four rows carry tool buttons, the others push buttons.
constexpr int ToolButtonRows = 4;

QAbstractButton *rowButton(int row, const QString &text, QWidget *parent)
{
    QAbstractButton *button = nullptr;
    if (row < ToolButtonRows)
        button = new QToolButton(parent);
    else
        button = new QPushButton(parent);
    button->setText(text);
    // The skin styles every play and browse button alike.
    button->setObjectName(QStringLiteral("SoundToolButton"));
    return button;
}
} // namespace

CAlarmGlobalConfigWidget::CAlarmGlobalConfigWidget(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(tr("CAlarmGlobalConfigWidget"));
    createWidgets();
    connectSignals();
}

QString CAlarmGlobalConfigWidget::soundFile(int row)
{
    if (row < 0 || row >= RowCount)
        return QString();
    return CGlobalData::Instance()->getSoundPath() + QLatin1String(kRows[row].file);
}

void CAlarmGlobalConfigWidget::createWidgets()
{
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *rows = new QVBoxLayout;
    for (int row = 0; row < RowCount; ++row)
        createRow(row, rows);
    outer->addLayout(rows);
    createHiddenControls(outer);

    auto *applyRow = new QHBoxLayout;
    applyRow->addStretch();
    auto *apply = new QToolButton(this);
    apply->setText(tr("Apply"));
    apply->setObjectName(QStringLiteral("CommonToolButton"));
    m_apply = apply;
    applyRow->addWidget(apply);
    applyRow->addStretch();
    outer->addLayout(applyRow);
}

void CAlarmGlobalConfigWidget::createRow(int row, QVBoxLayout *rows)
{
    const AlarmRow &kind = kRows[row];
    RowWidgets &w = m_rows[row];
    auto *line = new QHBoxLayout;
    w.enable = new QCheckBox(tr(kind.caption), this);
    w.enable->setObjectName(QString::fromLatin1(kind.enableName));
    w.sound = new QCheckBox(tr("Sound"), this);
    w.sound->setObjectName(QString::fromLatin1(kind.soundName));
    w.path = new QLineEdit(this);
    w.path->setObjectName(QString::fromLatin1(kind.pathName));
    w.path->setEnabled(false);
    w.path->setMinimumWidth(260);
    w.browse = rowButton(row, tr("Browse"), this);
    w.browse->hide(); // the sound of a type is fixed; nothing offers another file
    w.play = rowButton(row, tr("Play"), this);
    line->addWidget(w.enable);
    line->addStretch();
    line->addWidget(w.sound);
    line->addWidget(w.path);
    line->addWidget(w.browse);
    line->addWidget(w.play);
    rows->addLayout(line);
}

// Controls the page keeps but never shows: the alarm-recording switch and its
// pre-record time (loaded and written back as they are), and the alarm
// server's address and ID (neither filled nor saved).
void CAlarmGlobalConfigWidget::createHiddenControls(QVBoxLayout *outer)
{
    auto *record = new QHBoxLayout;
    m_alarmRecord = new QCheckBox(tr("Alarm occurs, start the video record"), this);
    m_alarmRecord->setObjectName(QStringLiteral("checkBoxAlarmRecord"));
    m_preRecordLabel = new QLabel(tr("PreRecord:"), this);
    m_preRecordLabel->setObjectName(QStringLiteral("label"));
    m_preRecord = new QLineEdit(this);
    m_preRecord->setObjectName(QStringLiteral("lineEditPreRecord"));
    m_preRecord->setValidator(new QIntValidator(0, MaxPreRecordSeconds, m_preRecord));
    m_preRecord->setEnabled(false);
    m_secondsLabel = new QLabel(tr("seconds"), this);
    m_secondsLabel->setObjectName(QStringLiteral("label_2"));
    for (QWidget *widget : {static_cast<QWidget *>(m_alarmRecord), static_cast<QWidget *>(m_preRecordLabel),
                            static_cast<QWidget *>(m_preRecord), static_cast<QWidget *>(m_secondsLabel)}) {
        record->addWidget(widget);
        widget->hide();
    }
    record->addStretch();
    outer->addLayout(record);

    auto *address = new QHBoxLayout;
    m_alarmAddressLabel = new QLabel(tr("AlarmAddress:"), this);
    m_alarmAddressLabel->setObjectName(QStringLiteral("label_AlarmAdd"));
    m_alarmAddress = new QLineEdit(this);
    m_alarmAddress->setObjectName(QStringLiteral("lineEditAlarmAddress"));
    address->addWidget(m_alarmAddressLabel);
    address->addWidget(m_alarmAddress);
    outer->addLayout(address);
    auto *id = new QHBoxLayout;
    m_alarmIdLabel = new QLabel(tr("AlarmID:"), this);
    m_alarmIdLabel->setObjectName(QStringLiteral("label_AlarmID"));
    m_alarmId = new QLineEdit(this);
    m_alarmId->setObjectName(QStringLiteral("lineEditAlarmID"));
    id->addWidget(m_alarmIdLabel);
    id->addWidget(m_alarmId);
    outer->addLayout(id);
    m_linkFrame = new QFrame(this);
    m_linkFrame->setObjectName(QStringLiteral("LinkFrame"));
    outer->addWidget(m_linkFrame);
    outer->addStretch();
}

void CAlarmGlobalConfigWidget::connectSignals()
{
    connect(m_alarmRecord, &QCheckBox::stateChanged, this, &CAlarmGlobalConfigWidget::onAlarmRecordStateChanged);
    connect(m_apply, &QAbstractButton::clicked, this, &CAlarmGlobalConfigWidget::onApply);
    using W = CAlarmGlobalConfigWidget;
    const struct
    {
        int row;
        void (W::*play)();
        void (W::*browse)();
    } rowSlots[] = {
        {RowMD, &W::onPlaySoundMD, &W::onBrowseSoundMD},
        {RowBD, &W::onPlaySoundBD, &W::onBrowseSoundBD},
        {RowVL, &W::onPlaySoundVL, &W::onBrowseSoundVL},
        {RowIOAlarm, &W::onPlaySoundIOAlarm, &W::onBrowseSoundIOAlarm},
        {RowVA, &W::onPlaySoundVA, nullptr}, // the Video Analyse row has no browse slot
        {RowHumanDetect, &W::onPlaySoundHumanDetect, &W::onBrowseSoundHumanDetect},
        {RowFD, &W::onPlaySoundFD, &W::onBrowseSoundFD},
        {RowDF, &W::onPlaySoundDF, &W::onBrowseSoundDF},
        {RowDE, &W::onPlaySoundDE, &W::onBrowseSoundDE},
    };
    for (const auto &entry : rowSlots) {
        connect(m_rows[entry.row].play, &QAbstractButton::clicked, this, entry.play);
        if (entry.browse)
            connect(m_rows[entry.row].browse, &QAbstractButton::clicked, this, entry.browse);
    }
}

void CAlarmGlobalConfigWidget::showEvent(QShowEvent *event)
{
    loadSettings();
    QWidget::showEvent(event);
}

void CAlarmGlobalConfigWidget::loadSettings()
{
    for (int row = 0; row < RowCount; ++row) {
        m_rows[row].enable->setChecked(kRows[row].enabled());
        m_rows[row].sound->setChecked(kRows[row].sounds());
        m_rows[row].path->setText(soundFile(row));
    }
    m_alarmRecord->setChecked(CMainIni::getAlarmRecord());
    m_preRecord->setText(QStringLiteral("%1").arg(CMainIni::getPreRecordTime()));
    for (QWidget *widget : {static_cast<QWidget *>(m_linkFrame), static_cast<QWidget *>(m_alarmId),
                            static_cast<QWidget *>(m_alarmAddress), static_cast<QWidget *>(m_alarmAddressLabel),
                            static_cast<QWidget *>(m_alarmIdLabel)})
        widget->hide();
}

void CAlarmGlobalConfigWidget::onApply()
{
    // A switch that did not reach the file is lost at the next start: the
    // form keeps the edit and says why, so the operator can save again.
    CSettingsWriteCheck writes;
    for (int row = 0; row < RowCount; ++row) {
        kRows[row].setEnabled(m_rows[row].enable->isChecked());
        kRows[row].setSounds(m_rows[row].sound->isChecked());
    }
    CMainIni::setAlarmRecord(m_alarmRecord->isChecked());
    // Text that is no number saves 0.
    CMainIni::setPreRecordTime(m_preRecord->text().toInt());
    FancyMessageBox::showMessage(writes.allWritten() ? tr("Success!") : writes.failureText());
}

void CAlarmGlobalConfigWidget::onAlarmRecordStateChanged(int state)
{
    m_preRecord->setEnabled(state == Qt::Checked);
}

void CAlarmGlobalConfigWidget::playRow(int row)
{
    // A missing file plays nothing and says nothing.
    ISoundPlayer::instance()->play(m_rows[row].path->text());
}

void CAlarmGlobalConfigWidget::browseRow(int row)
{
    const QString file =
        CFileChooser::openFile(this, tr("Select Sound File"), QString(), tr("Sound File") + QStringLiteral("(*.wav)"));
    if (!file.isEmpty())
        m_rows[row].path->setText(file);
}

void CAlarmGlobalConfigWidget::onPlaySoundMD() { playRow(RowMD); }
void CAlarmGlobalConfigWidget::onPlaySoundVL() { playRow(RowVL); }
void CAlarmGlobalConfigWidget::onPlaySoundBD() { playRow(RowBD); }
void CAlarmGlobalConfigWidget::onPlaySoundIOAlarm() { playRow(RowIOAlarm); }
void CAlarmGlobalConfigWidget::onPlaySoundVA() { playRow(RowVA); }
void CAlarmGlobalConfigWidget::onPlaySoundDE() { playRow(RowDE); }
void CAlarmGlobalConfigWidget::onPlaySoundDF() { playRow(RowDF); }
void CAlarmGlobalConfigWidget::onPlaySoundFD() { playRow(RowFD); }
void CAlarmGlobalConfigWidget::onPlaySoundHumanDetect() { playRow(RowHumanDetect); }
void CAlarmGlobalConfigWidget::onBrowseSoundMD() { browseRow(RowMD); }
void CAlarmGlobalConfigWidget::onBrowseSoundVL() { browseRow(RowVL); }
void CAlarmGlobalConfigWidget::onBrowseSoundBD() { browseRow(RowBD); }
void CAlarmGlobalConfigWidget::onBrowseSoundIOAlarm() { browseRow(RowIOAlarm); }
void CAlarmGlobalConfigWidget::onBrowseSoundDF() { browseRow(RowDF); }
void CAlarmGlobalConfigWidget::onBrowseSoundFD() { browseRow(RowFD); }
void CAlarmGlobalConfigWidget::onBrowseSoundDE() { browseRow(RowDE); }
void CAlarmGlobalConfigWidget::onBrowseSoundHumanDetect() { browseRow(RowHumanDetect); }
