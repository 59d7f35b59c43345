#include "CUserManagerDeleteGroup.h"

#include "AccountDialogSupport.h"
#include "AccountRecordView.h"
#include "FancyMessageBox.h"
#include "RecordField.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace A = AccountRecord;

CUserManagerDeleteGroup::CUserManagerDeleteGroup(QWidget *parent)
    : CBoxDialog(QStringLiteral("CUserManagerDeleteGroup"), parent)
{
    resize(484, 267);
    createWidgets();
    createLayout();
    labelDescribe->hide();
    lineEditDescribe->hide();
    toolButtonOK->setObjectName(QStringLiteral("NormalControlButton"));
    toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
    connect(toolButtonOK, &QToolButton::clicked, this, &CUserManagerDeleteGroup::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CUserManagerDeleteGroup::onbtnCancel);
    connect(comboBoxGroup, &QComboBox::currentIndexChanged, this, &CUserManagerDeleteGroup::onGroupNameChanged);
    AccountDialogs::centreOnDesktop(this);
}

void CUserManagerDeleteGroup::createWidgets()
{
    comboBoxGroup = new QComboBox(this);
    comboBoxGroup->setObjectName(QStringLiteral("comboBoxGroup"));
    comboBoxGroup->setFixedSize(110, 25);
    lineEditGroupName = new QLineEdit(this);
    lineEditGroupName->setObjectName(QStringLiteral("lineEditGroupName"));
    lineEditGroupName->setFixedSize(110, 25);
    lineEditGroupName->setMaxLength(16);
    labelDescribe = AccountDialogs::fixedLabel(this, "labelDescribe", tr("Memo"), 120);
    lineEditDescribe = new QLineEdit(this);
    lineEditDescribe->setObjectName(QStringLiteral("lineEditDescribe"));
    lineEditDescribe->setFixedSize(200, 25);
    lineEditDescribe->setMaxLength(25);
    toolButtonOK = AccountDialogs::button(this, "toolButtonOK", tr("OK"));
    toolButtonCancel = AccountDialogs::button(this, "toolButtonCancel", tr("Cancel"));
}

void CUserManagerDeleteGroup::createLayout()
{
    auto *main = new QGridLayout(this);
    main->setObjectName(QStringLiteral("gridLayout_2"));
    main->setHorizontalSpacing(10);
    main->setVerticalSpacing(20);
    main->setContentsMargins(40, 60, 40, 40);
    main->addWidget(AccountDialogs::fixedLabel(this, "labelGroup", tr("Group"), 120), 0, 0);
    main->addWidget(comboBoxGroup, 0, 1);
    main->addWidget(AccountDialogs::fixedLabel(this, "labelGroupName", tr("GroupName"), 120), 1, 0);
    main->addWidget(lineEditGroupName, 1, 1);
    main->addWidget(labelDescribe, 2, 0);
    main->addWidget(lineEditDescribe, 2, 1);
    QGridLayout *buttons = AccountDialogs::centredButtonRow(toolButtonOK, toolButtonCancel, "gridLayout");
    main->addLayout(buttons, 3, 0, 1, 2);
}

int CUserManagerDeleteGroup::initDialogData(long device, int channel, int command, const char *record)
{
    if (!record)
        return 0;
    m_request = QByteArray(A::kGroupSize, '\0');
    m_record = QByteArray(record, A::kManageSize);
    m_device = device;
    m_channel = channel;
    m_command = command;
    m_sentGroup = -1;
    const QSignalBlocker quiet(comboBoxGroup);
    comboBoxGroup->clear();
    const AccountRecordView view(m_record);
    for (int g = 0; g < view.groupCount(); ++g)
        comboBoxGroup->addItem(view.groupName(g), view.groupName(g));
    lineEditGroupName->clear();
    lineEditDescribe->clear();
    onGroupNameChanged(0);
    return 1;
}

void CUserManagerDeleteGroup::onGroupNameChanged(int index)
{
    if (index < 0)
        return;
    const AccountRecordView view(m_record);
    lineEditGroupName->setText(view.groupName(index));
    lineEditDescribe->setText(view.groupMemo(index));
}

// While an answer is due a second OK sends nothing: it would ask again for
// the group just sent, or for one the operator only looked at.
void CUserManagerDeleteGroup::onbtnOK()
{
    if (comboBoxGroup->count() == 0 || m_sentGroup >= 0)
        return;
    const int group = comboBoxGroup->currentIndex();
    const AccountRecordView view(m_record);
    m_request = view.groupRecord(group);
    if (m_request.size() != A::kGroupSize)
        return;
    if (AccountDialogs::send(m_device, m_channel, kCommand, m_request) > 0)
        m_sentGroup = group;
}

void CUserManagerDeleteGroup::onbtnCancel()
{
    close();
}

// The later groups of the copy move up one place, up to the first empty
// slot, so that combo item i is group i again once item d is gone.
void CUserManagerDeleteGroup::closeGap(int deleted)
{
    if (deleted < 0)
        return;
    for (int i = deleted; i + 1 < A::kMaxGroups; ++i) {
        m_record.replace(A::groupAt(i), A::kGroupSize, m_record.mid(A::groupAt(i + 1), A::kGroupSize));
        if (RecordField::int32At(m_record, A::groupAt(i) + A::kGroupAuthorityCount) == 0)
            break;
    }
    const QSignalBlocker quiet(comboBoxGroup);
    comboBoxGroup->removeItem(deleted);
    comboBoxGroup->setCurrentIndex(comboBoxGroup->count() > 0 ? 0 : -1);
}

void CUserManagerDeleteGroup::onUpdateDeleteGroupResult(int result)
{
    const int sent = m_sentGroup;
    m_sentGroup = -1;
    if (result > 0) {
        FancyMessageBox::showMessage(tr("Delete Group Success!"));
        closeGap(sent);
        onGroupNameChanged(0);
        if (comboBoxGroup->count() == 0) {
            lineEditGroupName->clear();
            lineEditDescribe->clear();
        }
        return;
    }
    if (result == AccountDialogs::kGroupInUse)
        FancyMessageBox::showMessage(tr("It exists Users in this Group!"));
    else if (result == AccountDialogs::kNoSuchGroup)
        FancyMessageBox::showMessage(tr("This Group is not existing!"));
    else
        FancyMessageBox::showMessage(tr("Delete Group Failed!"));
}
