#include "CLogStorage.h"

#include "CGlobalLogic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QToolButton>
#include <cstring>

namespace {
const int kStorageOfWholeDevice = -1;

QToolButton *dialogButton(QWidget *parent, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(text);
    button->setFixedSize(100, 35);
    return button;
}
} // namespace

CLogStorage::CLogStorage(QWidget *parent) : CBoxDialog(QStringLiteral("LogStorageDlg"), parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(tr("Log Storage Ctrl"));
    setFixedSize(340, 200);
    m_memory = new QCheckBox(tr("Memory"), this);
    m_flash = new QCheckBox(tr("Flash"), this);
    m_save = dialogButton(this, tr("Save"));
    m_cancel = dialogButton(this, tr("Cancel"));
    auto *space = new QWidget(this);
    space->setFixedHeight(35);
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(20, 40, 20, 10);
    grid->addWidget(m_memory, 0, 0);
    grid->addWidget(m_flash, 1, 0);
    grid->addWidget(m_save, 2, 0);
    grid->addWidget(space, 2, 1);
    grid->addWidget(m_cancel, 2, 2);
    connect(m_save, &QToolButton::clicked, this, &CLogStorage::onSave);
    connect(m_cancel, &QToolButton::clicked, this, &CLogStorage::close);
    connect(m_memory, &QCheckBox::clicked, this, &CLogStorage::onCheckBoxMemoryClicked);
}

void CLogStorage::setStorageConfig(int device, const char *record)
{
    const bool memory = record[0] != 0;
    m_memory->setChecked(memory);
    m_flash->setEnabled(memory);
    m_flash->setChecked(record[1] != 0);
    m_deviceId = device;
}

// "Flash" can be changed only while "Memory" is on.
void CLogStorage::onCheckBoxMemoryClicked()
{
    if (m_memory->isChecked()) {
        m_flash->setEnabled(true);
        return;
    }
    m_flash->setEnabled(false);
    m_flash->setChecked(false);
}

void CLogStorage::onSave()
{
    std::memset(m_record, 0, sizeof m_record);
    m_record[0] = m_memory->isChecked() ? 1 : 0;
    m_record[1] = m_flash->isChecked() ? 1 : 0;
    CGlobalLogic::Instance()->setDeviceConfig(m_deviceId, kStorageOfWholeDevice, kCommand, m_record, kRecordSize);
    accept();
}
