#include "CAlarmPromptConfig.h"

#include "CFileChooser.h"
#include "CMainIni.h"
#include "CSettingsWriteCheck.h"
#include "FancyMessageBox.h"
#include "ISoundPlayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>

namespace {
const int kFirstSoundRow = 2;
const int kButtonRow = 10;

QLabel *fixedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(150, 25);
    return label;
}

QSpacerItem *expanding()
{
    return new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

CAlarmPromptConfig::CAlarmPromptConfig(QWidget *parent) : QWidget(parent)
{
    createWidgets();
    load();
}

QList<CAlarmPromptConfig::SoundRow> CAlarmPromptConfig::soundRows()
{
    return {{QStringLiteral("CameraMaskingPath"), tr("Camera Masking:"), tr("Camera Masking File")},
            {QStringLiteral("MotionDetectPath"), tr("Motion Detect:"), tr("Motion Detect File")},
            {QStringLiteral("VideoLossPath"), tr("Video Loss:"), tr("Video Loss File")},
            {QStringLiteral("DiskFullPath"), tr("Disk Full:"), tr("Disk Full File")},
            {QStringLiteral("DiskErrorPath"), tr("Disk Error:"), tr("Disk Error File")},
            {QStringLiteral("ExternalPath"), tr("External:"), tr("External File")}};
}

void CAlarmPromptConfig::createWidgets()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(fixedLabel(tr("Link video type:"), this), 0, 0);
    m_stream = new QComboBox(this);
    m_stream->setMinimumSize(100, 35);
    m_stream->addItems({tr("Main Stream"), tr("Sub Stream")});
    grid->addWidget(m_stream, 0, 1);
    grid->addItem(expanding(), 0, 2, 1, 3);

    auto *filler = new QWidget(this);
    filler->setFixedSize(150, 25);
    grid->addWidget(filler, 1, 0);
    m_openVideo = new QCheckBox(tr("Open Video"), this);
    m_loop = new QCheckBox(tr("Loop Play"), this);
    grid->addWidget(m_openVideo, 1, 1);
    grid->addWidget(m_loop, 1, 2);
    grid->addItem(expanding(), 1, 3, 1, 3);

    using Slot = void (CAlarmPromptConfig::*)();
    const Slot browseSlots[kSoundRows] = {
        &CAlarmPromptConfig::onOpenCameraMaskingFilePath, &CAlarmPromptConfig::onOpenMotionDetectFilePath,
        &CAlarmPromptConfig::onOpenVideoLossFilePath,     &CAlarmPromptConfig::onOpenDiskFullFilePath,
        &CAlarmPromptConfig::onOpenDiskErrorFilePath,     &CAlarmPromptConfig::onOpenExternalFilePath};
    const Slot listenSlots[kSoundRows] = {
        &CAlarmPromptConfig::onListenSoundCameraMasking, &CAlarmPromptConfig::onListenSoundMotionDetect,
        &CAlarmPromptConfig::onListenSoundVideoLoss,     &CAlarmPromptConfig::onListenSoundDiskFull,
        &CAlarmPromptConfig::onListenSoundDiskError,     &CAlarmPromptConfig::onListenSoundExternal};
    const QList<SoundRow> rows = soundRows();
    for (int i = 0; i < kSoundRows; ++i) {
        const int row = kFirstSoundRow + i;
        grid->addWidget(fixedLabel(rows.at(i).label, this), row, 0);
        m_paths[i] = new QLineEdit(this);
        grid->addWidget(m_paths[i], row, 1, 1, 2);
        auto *browse = new QPushButton(tr("Browse"), this);
        browse->setFixedSize(80, 35);
        grid->addWidget(browse, row, 3);
        auto *listen = new QToolButton(this);
        listen->setText(tr("Listen"));
        listen->setObjectName(QStringLiteral("CommonToolButton"));
        listen->setFixedSize(80, 35);
        grid->addWidget(listen, row, 4);
        connect(browse, &QPushButton::clicked, this, browseSlots[i]);
        connect(listen, &QToolButton::clicked, this, listenSlots[i]);
    }
    grid->setRowStretch(kButtonRow - 2, 1);
    grid->setRowStretch(kButtonRow - 1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *apply = new QToolButton(this);
    apply->setText(tr("Apply"));
    auto *defaults = new QToolButton(this);
    defaults->setText(tr("Default"));
    for (QToolButton *button : {apply, defaults}) {
        button->setObjectName(QStringLiteral("CommonToolButton"));
        button->setFixedSize(80, 35);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    grid->addLayout(buttons, kButtonRow, 0, 1, 5);
    connect(apply, &QToolButton::clicked, this, &CAlarmPromptConfig::onApply);
    connect(defaults, &QToolButton::clicked, this, &CAlarmPromptConfig::onsettingDefault);
}

void CAlarmPromptConfig::load()
{
    m_stream->setCurrentIndex(CMainIni::getAlarmLinkVideoType() == 1 ? 1 : 0);
    m_loop->setChecked(CMainIni::getAlarmSoundLoop());
    const QList<SoundRow> rows = soundRows();
    for (int i = 0; i < kSoundRows; ++i)
        m_paths[i]->setText(CMainIni::getAlarmSoundPath(rows.at(i).key));
}

void CAlarmPromptConfig::browse(int row)
{
    const QString filter = soundRows().at(row).fileKind + QStringLiteral("(*.wav)");
    const QString path = CFileChooser::openFile(this, tr("Open File"), QString(), filter);
    if (!path.isEmpty())
        m_paths[row]->setText(path);
}

void CAlarmPromptConfig::listen(int row)
{
    const QString path = m_paths[row]->text();
    if (!path.isEmpty())
        ISoundPlayer::instance()->play(path);
}

void CAlarmPromptConfig::onApply()
{
    // A written save says nothing, as it always has; a failed one says why.
    CSettingsWriteCheck writes;
    CMainIni::setAlarmLinkVideoType(m_stream->currentIndex());
    CMainIni::setAlarmSoundLoop(m_loop->isChecked());
    const QList<SoundRow> rows = soundRows();
    for (int i = 0; i < kSoundRows; ++i)
        CMainIni::setAlarmSoundPath(rows.at(i).key, m_paths[i]->text());
    if (!writes.allWritten())
        FancyMessageBox::showMessage(writes.failureText());
}

// The page has no defaults of its own: "Default" changes nothing.
void CAlarmPromptConfig::onsettingDefault() {}
