#include "CDownloadByTimeDialog.h"

#include "FancyMessageBox.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
QToolButton *dialogButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    // 85 x 25 at least, and as wide as the skin's padding and a translation need.
    button->setMinimumSize(85, 25);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    return button;
}

QDateTimeEdit *boundedEdit(const QDateTime &value, const QDateTime &minimum, const QDateTime &maximum,
                           QWidget *parent)
{
    auto *edit = new QDateTimeEdit(parent);
    edit->setDateTimeRange(minimum, maximum);
    edit->setDateTime(value);
    return edit;
}
}

CDownloadByTimeDialog::CDownloadByTimeDialog(Tavrin_RecordInfo *record, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_record(record)
{
    setObjectName(QStringLiteral("CDownloadByTimeDialog"));
    const QDateTime begin = QDateTime::fromSecsSinceEpoch(m_record->Begin);
    const QDateTime end = QDateTime::fromSecsSinceEpoch(m_record->End);
    m_beginEdit = boundedEdit(begin, begin, end, this);
    m_endEdit = boundedEdit(end, begin, end, this);

    auto *layout = new QGridLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(10, 25, 10, 10);
    layout->addWidget(new QLabel(tr("begin time:"), this), 0, 0);
    layout->addWidget(m_beginEdit, 0, 1);
    layout->addWidget(new QLabel(tr("end time:"), this), 1, 0);
    layout->addWidget(m_endEdit, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    QToolButton *download = dialogButton(tr("Download"), this);
    QToolButton *cancel = dialogButton(tr("Cancel"), this);
    buttons->addWidget(download);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 2, 1);
    connect(download, &QToolButton::clicked, this, &CDownloadByTimeDialog::onOK);
    connect(cancel, &QToolButton::clicked, this, &CDownloadByTimeDialog::onCancel);
}

void CDownloadByTimeDialog::onOK()
{
    // The focus leaves the editor being typed in, so that its text is taken.
    if (m_beginEdit->hasFocus())
        m_endEdit->setFocus();
    else
        m_beginEdit->setFocus();
    if (m_endEdit->dateTime().secsTo(m_beginEdit->dateTime()) >= 0) {
        FancyMessageBox::showMessage(tr("Begin time must be earlier end time."));
        return;
    }
    accept();
}

void CDownloadByTimeDialog::onCancel()
{
    reject();
}
