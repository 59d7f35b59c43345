#include "CAddViewProjectDlg.h"

#include "FancyMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The stored name field holds 64 bytes with its terminating zero, so a name
// must stay below that to be kept whole.
const int kNameFieldBytes = 64;

QToolButton *addButton(QWidget *parent, QHBoxLayout *row, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(text);
    button->setFixedSize(80, 35);
    row->addWidget(button);
    return button;
}

} // namespace

CAddViewProjectDlg::CAddViewProjectDlg(QWidget *parent) : CBoxDialog(QStringLiteral("CAddViewProjectDlg"), parent)
{
    setFixedSize(350, 200);
    setWindowTitle(tr("Add View"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(60, 30, 60, 30);
    layout->setSpacing(20);
    auto *nameRow = new QHBoxLayout;
    auto *caption = new QLabel(tr("Name:"), this);
    caption->setFixedHeight(30);
    m_name = new QLineEdit(this);
    m_name->setFixedHeight(30);
    m_name->setPlaceholderText(tr("Input view name please"));
    nameRow->addWidget(caption);
    nameRow->addWidget(m_name);
    layout->addLayout(nameRow);
    auto *buttonRow = new QHBoxLayout;
    connect(addButton(this, buttonRow, tr("Save")), &QToolButton::clicked, this, &CAddViewProjectDlg::onSave);
    connect(addButton(this, buttonRow, tr("Cancel")), &QToolButton::clicked, this, &CAddViewProjectDlg::onCancel);
    layout->addLayout(buttonRow);
}

QString CAddViewProjectDlg::checkName(const QString &name)
{
    const QByteArray bytes = name.toLocal8Bit();
    if (bytes.isEmpty())
        return tr("Input view name!");
    if (bytes.size() >= kNameFieldBytes)
        return QStringLiteral("%1 %2 %3").arg(tr("View name"), tr("Maximum character limit is")).arg(kNameFieldBytes);
    if (name.contains(QLatin1Char('\'')))
        return tr("View name can't contains American single quotes!");
    return QString();
}

void CAddViewProjectDlg::onSave()
{
    const QString refusal = checkName(m_name->text());
    if (!refusal.isEmpty()) {
        FancyMessageBox::showMessage(refusal);
        return;
    }
    emit viewSaved(m_name->text());
    accept();
}

void CAddViewProjectDlg::onCancel() { reject(); }
