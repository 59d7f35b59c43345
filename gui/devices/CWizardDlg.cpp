#include "CWizardDlg.h"

#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CModelManager.h"
#include "CWaitingWidget.h"
#include "PanelFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QToolButton>

namespace {
const int kLoginByAddress = -1;
// Channel count, device type and flag of a device added from the LAN table.
const int kChannelCount = 1;
const int kDeviceType = 0;
const int kAddFlag = 1;
const int kAnswerYes = 0;

QToolButton *makeButton(QWidget *parent, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setMinimumSize(80, 35);
    return button;
}
} // namespace

CWizardDlg::CWizardDlg(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setupUi();
    setObjectName(QStringLiteral("WizardDlg"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    toolButtonNext->setObjectName(QStringLiteral("CommonToolButton"));
    toolButtonCancel->setObjectName(QStringLiteral("CommonToolButton"));
    m_waiting = new CWaitingWidget(CMainIni::getWizardWaitTime(),
                                   tr("Please wait for the program to automatically add nearby devices"), nullptr);
    connect(m_waiting, &CWaitingWidget::sig_timeout, this, &CWizardDlg::onAddAllNearbyDevice);
    connect(toolButtonCancel, &QToolButton::clicked, this, &QDialog::accept);
    connect(toolButtonNext, &QToolButton::clicked, this, &CWizardDlg::onNext);
    connect(checkBoxDontShow, &QCheckBox::stateChanged, this, &CWizardDlg::onNextDontShowStateChanged);
    centreOnPrimaryScreen(this);
}

CWizardDlg::~CWizardDlg()
{
    delete m_waiting;
}

void CWizardDlg::setupUi()
{
    resize(500, 300);
    setMinimumSize(500, 300);
    setMaximumSize(500, 300);
    setWindowTitle(tr("Wizard"));
    auto *grid = new QGridLayout(this);
    labelTip = new QLabel(tr("Select a way to add some devices."), this);
    labelTip->setAlignment(Qt::AlignCenter);
    grid->addWidget(labelTip, 0, 0);
    radioButtonAutoAdd = new QRadioButton(tr("Add devices automatically"), this);
    radioButtonAutoAdd->setChecked(true);
    grid->addWidget(radioButtonAutoAdd, 1, 0);
    radioButtonManualAdd = new QRadioButton(tr("Add devices manually"), this);
    grid->addWidget(radioButtonManualAdd, 2, 0);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    checkBoxDontShow = new QCheckBox(tr("Do not show next time"), this);
    grid->addWidget(checkBoxDontShow, 4, 0);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(15);
    buttons->addStretch();
    toolButtonNext = makeButton(this, tr("Ok"));
    toolButtonCancel = makeButton(this, tr("Cancel"));
    buttons->addWidget(toolButtonNext);
    buttons->addWidget(toolButtonCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 5, 0);
}

void CWizardDlg::onNext()
{
    if (radioButtonAutoAdd->isChecked()) {
        const int answer = CMessageBox::warning(QApplication::activeWindow(), tr("Prompt"),
                                                tr("This operation may modify the device's IP address,whether to "
                                                   "continue?"),
                                                tr("Yes"), tr("No"));
        if (answer == kAnswerYes) {
            // Takes effect at the next start, which hands it to the library.
            CMainIni::setAutoModifyIp(true);
            hide();
            m_waiting->start();
            m_waiting->exec();
        } else {
            accept();
        }
    } else {
        hide();
    }
    emit sig_action(DeviceManagerPage);
}

void CWizardDlg::onAddAllNearbyDevice()
{
    QStandardItemModel *lan = CModelManager::Instance()->getModel(Model_LanDevices);
    int row = 0;
    while (row < lan->rowCount()) {
        // An added row leaves the table: the next row moves into its place.
        if (!lan->item(row) || !addLanRow(row))
            ++row;
    }
}

bool CWizardDlg::addLanRow(int row)
{
    QStandardItemModel *lan = CModelManager::Instance()->getModel(Model_LanDevices);
    const QStandardItem *item = lan->item(row);
    // The group column is the last one; the table's group editor writes it there.
    const QStandardItem *groupItem = lan->item(row, lan->columnCount() - 1);
    const int group = groupItem ? groupItem->data(Role_GroupId).toInt() : 0;
    const QString serial = item->data(Role_Serial).toString();
    const int result = CGlobalLogic::Instance()->addDevice(
        group, kLoginByAddress, item->data(Role_Address).toString(), item->data(Role_Port).toInt(), serial,
        item->data(Role_UserName).toString(), item->data(Role_Password).toString(), serial,
        item->data(Role_Vendor).toInt(), kChannelCount, kDeviceType, kAddFlag);
    if (result <= 0)
        return false;
    lan->removeRow(row);
    // The device manager's "Online Devices" count stays equal to the rows left.
    CModelManager::Instance()->changeDeviceCount(0, -1);
    return true;
}

void CWizardDlg::onNextDontShowStateChanged(int state)
{
    CMainIni::setShowWizard(state != Qt::Checked);
}
