#include "CAddGroupDlg.h"

#include "CGlobalLogic.h"
#include "FancyMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <vector>

namespace {
const int kGroupNameLimitBytes = 64; // the record's name field with its terminating zero
const int kGroupListSize = 128;

QToolButton *addButton(QWidget *parent, QHBoxLayout *row, const QString &text, int width)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setText(text);
    button->setFixedHeight(35);
    if (width > 0)
        button->setFixedWidth(width);
    row->addWidget(button);
    return button;
}
} // namespace

CAddGroupDlg::CAddGroupDlg(QWidget *parent) : CBoxDialog(QStringLiteral("CAddGroupDlg"), parent)
{
    setFixedSize(400, 200);
    setWindowTitle(tr("Add Group"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 10);
    layout->setSpacing(10);
    auto *nameRow = new QHBoxLayout;
    m_label = new QLabel(tr("Name:"), this);
    m_label->setFixedHeight(30);
    m_name = new QLineEdit(this);
    m_name->setFixedHeight(30);
    m_name->setPlaceholderText(tr("Input group name please"));
    nameRow->addWidget(m_label);
    nameRow->addWidget(m_name);
    layout->addLayout(nameRow);
    auto *buttonRow = new QHBoxLayout;
    connect(addButton(this, buttonRow, tr("Save"), 80), &QToolButton::clicked, this, &CAddGroupDlg::onSave);
    connect(addButton(this, buttonRow, tr("Save and Continue"), 0), &QToolButton::clicked, this,
            &CAddGroupDlg::onSaveAndContinue);
    connect(addButton(this, buttonRow, tr("Cancel"), 80), &QToolButton::clicked, this, &CAddGroupDlg::onCancel);
    layout->addLayout(buttonRow);
}

QString CAddGroupDlg::checkName(const QString &name)
{
    const QByteArray bytes = name.toLocal8Bit();
    if (bytes.isEmpty())
        return tr("Input group name!");
    if (bytes.size() >= kGroupNameLimitBytes)
        return QStringLiteral("%1 %2 %3").arg(tr("Group name"), tr("Maximum character limit is")).arg(kGroupNameLimitBytes);
    if (name.contains(QLatin1Char('\'')))
        return tr("Group name can't contains American single quotes!");
    return QString();
}

bool CAddGroupDlg::groupExists(const QString &name) const
{
    std::vector<Tavrin_DeviceGroupInfo> groups(kGroupListSize);
    int count = kGroupListSize;
    if (CGlobalLogic::Instance()->getGroupList(groups.data(), &count) <= 0)
        return false;
    for (int i = 0; i < count && i < kGroupListSize; ++i) {
        const char *stored = groups[size_t(i)].Name;
        if (QString::fromLocal8Bit(stored, int(qstrnlen(stored, sizeof groups[0].Name))) == name)
            return true;
    }
    return false;
}

void CAddGroupDlg::onSaveAndContinue()
{
    const QString name = m_name->text();
    const QString refusal = checkName(name);
    if (!refusal.isEmpty()) {
        FancyMessageBox::showMessage(refusal);
        return;
    }
    if (groupExists(name)) {
        FancyMessageBox::showMessage(tr("Group name exist!"));
        return;
    }
    const int result = CGlobalLogic::Instance()->addGroup(name);
    // A refused add (the name taken meanwhile by another program, the store
    // failing) says why and keeps the name for another try.
    if (result <= 0) {
        FancyMessageBox::showMessage(tr("Add group failed!") + QLatin1Char(',')
                                     + (result == TAVRIN_ERR_GROUP_EXISTS ? tr("Group name exist!")
                                                                          : CGlobalLogic::getErrorString(result)));
        return;
    }
    FancyMessageBox::showMessage(tr("Added Success!"));
    m_name->clear();
}

void CAddGroupDlg::onSave()
{
    const QString refusal = checkName(m_name->text());
    if (!refusal.isEmpty()) {
        FancyMessageBox::showMessage(refusal);
        return;
    }
    onSaveAndContinue();
    close();
}

void CAddGroupDlg::onCancel()
{
    close();
}
