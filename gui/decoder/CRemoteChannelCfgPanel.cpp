#include "CRemoteChannelCfgPanel.h"

#include "AppPaths.h"
#include "CDialogTitle.h"
#include "SkinColor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *formButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setFixedSize(60, 21);
    return button;
}

QComboBox *namedCombo(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->addItems(items);
    return combo;
}

} // namespace

CRemoteChannelCfgPanel::CRemoteChannelCfgPanel(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CRemoteChannelCfgPanel"));
    setWindowTitle(tr("CRemoteChannelCfgPanel"));
    resize(300, 280);
    m_titlebar = new CDialogTitle(this);
    m_titlebar->setObjectName(QStringLiteral("m_titlebar"));
    m_titlebar->setMinimumHeight(20);
    m_titlebar->setMaximumHeight(22);
    m_titlebar->setSkinPath(AppPaths::appDir() + QStringLiteral("/skin"));
    m_titlebar->setTitleColor(getTitleTextColor());
    m_titlebar->hideMaxButton();
    m_titlebar->setTitle(QString());
    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("widget"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 1);
    outer->addWidget(m_titlebar);
    outer->addWidget(m_form);
    auto *grid = new QGridLayout(m_form);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    addRow(0, QStringLiteral("m_leCfgName"), tr("CofigureName"), 2);
    m_cmbDevType = namedCombo(m_form, QStringLiteral("m_cmbDevType"), {"IPC", "DVR", "HVR"});
    grid->addWidget(new QLabel(tr("DeviceType"), m_form), 1, 0);
    grid->addWidget(m_cmbDevType, 1, 1);
    auto *protocolLabel = new QLabel(tr("Protocal"), m_form);
    m_cmbProtocol = namedCombo(m_form, QStringLiteral("m_cmbProtocol"), {"NETIP", "ONVIF"});
    grid->addWidget(protocolLabel, 1, 2);
    grid->addWidget(m_cmbProtocol, 1, 3);
    protocolLabel->hide();
    m_cmbProtocol->hide();
    m_leChannel = addRow(2, QStringLiteral("m_leChannel"), tr("RemoteChannel"), 1);
    m_leChannel->setValidator(new QIntValidator(1, 32, m_leChannel));
    m_cmbStreamType = namedCombo(m_form, QStringLiteral("m_cmbStreamType"), {tr("Main Stream"), tr("Extern Stream")});
    grid->addWidget(new QLabel(tr("Stream"), m_form), 2, 2);
    grid->addWidget(m_cmbStreamType, 2, 3);
    addRow(3, QStringLiteral("m_leIp"), tr("IP"), 2);
    m_lePort = addRow(4, QStringLiteral("m_lePort"), tr("Port"), 2);
    m_lePort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_lePort));
    addRow(5, QStringLiteral("m_leUserName"), tr("UserName"), 2);
    addRow(6, QStringLiteral("m_lePassword"), tr("PassWord"), 2)->setEchoMode(QLineEdit::Password);

    m_btnOk = formButton(m_form, QStringLiteral("m_btnOk"), tr("Ok"));
    m_btnCancel = formButton(m_form, QStringLiteral("m_btnCancel"), tr("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);
    grid->addLayout(buttons, 7, 0, 1, 4);

    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("QDialog{border:1px solid black;}"));
    connect(m_btnOk, &QToolButton::clicked, this, &CRemoteChannelCfgPanel::onOk);
    connect(m_btnCancel, &QToolButton::clicked, this, &CRemoteChannelCfgPanel::onCancel);
}

QLineEdit *CRemoteChannelCfgPanel::addRow(int row, const QString &name, const QString &label, int span)
{
    auto *grid = static_cast<QGridLayout *>(m_form->layout());
    auto *edit = new QLineEdit(m_form);
    edit->setObjectName(name);
    grid->addWidget(new QLabel(label, m_form), row, 0);
    grid->addWidget(edit, row, 1, 1, span);
    return edit;
}

void CRemoteChannelCfgPanel::keyPressEvent(QKeyEvent *event)
{
    // Return goes to OK first; with no default button the dialog stays open.
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return)
        onOk();
    QDialog::keyPressEvent(event);
}
