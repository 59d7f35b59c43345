#include "CDiskPartitionWidget.h"

#include "FancyMessageBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <algorithm>

CDiskPartitionWidget::CDiskPartitionWidget(QWidget *parent)
    : CBoxDialog(QStringLiteral("CDiskPartitionWidget"), parent)
{
    createWidgets();
    createLayout();
    setWindowTitle(tr("Partiton"));
    setFixedSize(365, 180);
    connect(lineEditPicturePartition, &QLineEdit::textChanged, this, &CDiskPartitionWidget::onPicPartitionChanged);
    connect(lineEditRecordPartition, &QLineEdit::textChanged, this, &CDiskPartitionWidget::onRecPartitionChanged);
    connect(btnOK, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnOK);
    connect(btnCancel, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnCancel);
}

void CDiskPartitionWidget::createWidgets()
{
    labelRecordPartition = new QLabel(tr("Record Partition"), this);
    labelRecordPartition->setObjectName(QStringLiteral("labelRecordPartition"));
    labelPicturePartition = new QLabel(tr("Picture Partition"), this);
    labelPicturePartition->setObjectName(QStringLiteral("labelPicturePartition"));
    lineEditRecordPartition = new QLineEdit(this);
    lineEditRecordPartition->setObjectName(QStringLiteral("lineEditRecordPartition"));
    lineEditPicturePartition = new QLineEdit(this);
    lineEditPicturePartition->setObjectName(QStringLiteral("lineEditPicturePartition"));
    const auto button = [this](const QString &text) {
        auto *made = new QToolButton(this);
        made->setText(text);
        made->setMinimumSize(75, 30);
        made->setObjectName(QStringLiteral("NormalControlButton"));
        return made;
    };
    btnOK = button(tr("OK"));
    btnCancel = button(tr("Cancel"));
}

void CDiskPartitionWidget::createLayout()
{
    auto *outer = new QGridLayout(this);
    outer->setSpacing(10);
    outer->setContentsMargins(20, 45, 20, 20);
    auto *sizes = new QGridLayout;
    sizes->setSpacing(10);
    sizes->setContentsMargins(10, 10, 10, 10);
    sizes->addWidget(labelRecordPartition, 0, 0);
    sizes->addWidget(lineEditRecordPartition, 0, 1);
    sizes->addWidget(new QLabel(tr("M"), this), 0, 2);
    sizes->addWidget(labelPicturePartition, 1, 0);
    sizes->addWidget(lineEditPicturePartition, 1, 1);
    sizes->addWidget(new QLabel(tr("M"), this), 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    outer->addLayout(sizes, 0, 0);
    outer->addLayout(buttons, 1, 0);
}

void CDiskPartitionWidget::onPicPartitionChanged(const QString &text)
{
    sizeTyped(text, picturePartitionSize, recordPartitionSize, lineEditPicturePartition, lineEditRecordPartition,
              m_pictureArmed, m_recordArmed);
}

void CDiskPartitionWidget::onRecPartitionChanged(const QString &text)
{
    sizeTyped(text, recordPartitionSize, picturePartitionSize, lineEditRecordPartition, lineEditPicturePartition,
              m_recordArmed, m_pictureArmed);
}

// Text that is no number counts as 0 and stays in the field being typed; a
// size outside the disk is held at its edge and both fields are rewritten.
void CDiskPartitionWidget::sizeTyped(const QString &text, int &typedSize, int &otherSize, QLineEdit *typedField,
                                     QLineEdit *otherField, bool &typedArmed, bool &otherArmed)
{
    if (!typedArmed)
        return;
    otherArmed = false;
    const qint64 typed = text.toLongLong();
    const int disk = std::max(0, diskSize); // a caller's negative size holds nothing
    const bool outside = typed < 0 || typed > disk;
    typedSize = int(std::clamp<qint64>(typed, 0, disk));
    otherSize = disk - typedSize;
    if (outside) {
        // The typed field is rewritten too: disarm its own handler meanwhile.
        typedArmed = false;
        typedField->setText(QString::number(typedSize));
        typedArmed = true;
    }
    otherField->setText(QString::number(otherSize));
    otherArmed = true;
}

void CDiskPartitionWidget::onBtnOK()
{
    if (recordPartitionSize < kSmallestPartitionMB) {
        FancyMessageBox::showMessage(tr("Record partition size can not be less than 1G"));
        return;
    }
    if (picturePartitionSize < kSmallestPartitionMB) {
        FancyMessageBox::showMessage(tr("Snap partition size can not be less than 1G"));
        return;
    }
    accept();
}

void CDiskPartitionWidget::onBtnCancel()
{
    close();
}

void CDiskPartitionWidget::showEvent(QShowEvent *event)
{
    CBoxDialog::showEvent(event);
    if (event->type() != QEvent::Show)
        return;
    m_recordArmed = true;
    m_pictureArmed = true;
    lineEditRecordPartition->setText(QString::number(recordPartitionSize));
    lineEditPicturePartition->setText(QString::number(picturePartitionSize));
}
