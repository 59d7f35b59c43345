#include "CNetEmailConfig.h"

#include "CDeviceConfigTransport.h"
#include "ConfigDeviceContext.h"
#include "GuiLogging.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>

namespace {

// NET_EMAIL_CONFIG_INFO: texts fill their fields, a NUL only when shorter.
constexpr int kEnabled = 0;
constexpr int kServer = 4;
constexpr int kTextWidth = 64;
constexpr int kPort = 72;
constexpr int kUserName = 76;
constexpr int kPassword = 140;
constexpr int kEncryption = 208; // signed: the position in the list, -1 none
constexpr int kSender = 209;
constexpr int kRecipient = 273;
constexpr int kRecipientWidth = 32;
constexpr int kSubject = 593;

// A recipient the device keeps as this text means none.
const char *const kNoRecipient = "none";

// The usual port of each encryption, by its position in the list.
constexpr int kPlainPort = 25;
constexpr int kSslPort = 465;
constexpr int kTlsPort = 587;
constexpr int kTlsPosition = 2;

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;
constexpr int kMaxPort = 65535;
constexpr int kSuccess = 1;

} // namespace

CNetEmailConfig::CNetEmailConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CNetEmailConfig"));
    resize(707, 449);
    createWidgets();
    createLayout();
    lineEditSMTPPort->setValidator(new QIntValidator(0, kMaxPort, this));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    connectSignals();
    label_5->setText(tr("Sender"));
    labelStatus->clear();
    pushButtonTest->setObjectName(QStringLiteral("PushButtonNormal"));
    checkBoxSafeConnection->hide();
}

void CNetEmailConfig::createWidgets()
{
    const auto field = [this](const char *name) {
        auto *made = namedChild<QLineEdit>(name, QString());
        made->setContextMenuPolicy(Qt::NoContextMenu);
        return made;
    };
    checkBoxEnable = namedChild<QCheckBox>("checkBoxEnable", tr("Enable"));
    pushButtonTest = namedChild<QPushButton>("pushButtonTest", tr("Test"));
    pushButtonTest->setMaximumSize(kButtonWidth, kButtonHeight);
    labelStatus = namedChild<QLabel>("labelStatus", tr("Status"));
    labelStatus->setTextFormat(Qt::PlainText);
    label = namedChild<QLabel>("label", tr("SMTP Server"));
    lineEditSMTPServerAddr = field("lineEditSMTPServerAddr");
    label_2 = namedChild<QLabel>("label_2", tr("Port"));
    lineEditSMTPPort = field("lineEditSMTPPort");
    checkBoxSafeConnection = namedChild<QCheckBox>("checkBoxSafeConnection", tr("This Server Need Safe Connection"));
    label_8 = namedChild<QLabel>("label_8", tr("Mail SSL"));
    comboBoxSSL = new QComboBox(this);
    comboBoxSSL->setObjectName(QStringLiteral("comboBoxSSL"));
    label_3 = namedChild<QLabel>("label_3", tr("UserName"));
    lineEditUserName = field("lineEditUserName");
    label_4 = namedChild<QLabel>("label_4", tr("Password"));
    lineEditPassword = field("lineEditPassword");
    lineEditPassword->setEchoMode(QLineEdit::Password);
    label_5 = namedChild<QLabel>("label_5", tr("Sender"));
    lineEditSender = field("lineEditSender");
    label_6 = namedChild<QLabel>("label_6", tr("Recipient"));
    lineEditRecipient = field("lineEditRecipient");
    label_7 = namedChild<QLabel>("label_7", tr("Subject"));
    lineEditSubject = field("lineEditSubject");
}

void CNetEmailConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setVerticalSpacing(15);
    grid->setContentsMargins(40, 40, 9, 9);
    grid->addWidget(checkBoxEnable, 0, 0);
    grid->addWidget(pushButtonTest, 0, 1);
    grid->addWidget(labelStatus, 0, 2);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    grid->addWidget(label, 1, 0);
    grid->addWidget(lineEditSMTPServerAddr, 1, 1, 1, 2);
    grid->addWidget(label_2, 2, 0);
    grid->addWidget(lineEditSMTPPort, 2, 1, 1, 2);
    grid->addWidget(checkBoxSafeConnection, 3, 0, 1, 3);
    grid->addWidget(label_8, 4, 0);
    grid->addWidget(comboBoxSSL, 4, 1, 1, 2);
    const QList<QPair<QLabel *, QLineEdit *>> rows{{label_3, lineEditUserName},
                                                 {label_4, lineEditPassword},
                                                 {label_5, lineEditSender},
                                                 {label_6, lineEditRecipient},
                                                 {label_7, lineEditSubject}};
    int row = 5;
    for (const auto &[caption, editor] : rows) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(editor, row++, 1, 1, 3);
    }
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0);
}

void CNetEmailConfig::connectSignals()
{
    connect(checkBoxEnable, &QCheckBox::stateChanged, this, &CNetEmailConfig::onCheckEnabledChanged);
    connect(checkBoxSafeConnection, &QCheckBox::stateChanged, this,
            &CNetEmailConfig::onCheckSafeConnectionEnabledChanged);
    connect(pushButtonTest, &QPushButton::clicked, this, &CNetEmailConfig::onbtnTest);
    connect(comboBoxSSL, &QComboBox::currentIndexChanged, this, &CNetEmailConfig::onSSLCurrentChanged);
}

// The password is read in the same character set it is written in, so that
// a password the operator does not touch goes back unchanged.
void CNetEmailConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    m_testDevice = device;
    m_testChannel = channel;
    qCDebug(lcDevConfig) << "Update Email Config";
    setControlsEnabled(ok != 0);
    checkBoxEnable->setChecked(flagAt(kEnabled));
    lineEditSMTPServerAddr->setText(textAt(kServer, kTextWidth));
    const QString recipient = textAt(kRecipient, kRecipientWidth);
    lineEditRecipient->setText(recipient == QLatin1String(kNoRecipient) ? QString() : recipient);
    lineEditSender->setText(textAt(kSender, kTextWidth));
    lineEditSubject->setText(textAt(kSubject, kTextWidth));
    lineEditUserName->setText(textAt(kUserName, kTextWidth));
    lineEditPassword->setText(textAt(kPassword, kTextWidth));
    fillEncryptions();
    setMailFieldsEnabled(flagAt(kEnabled));
    if (!ok) // the Enable box's slot enabled fields on the way
        setControlsEnabled(false);
    labelStatus->clear();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// "TSL" only where the device offers it. A stored encryption that the list
// does not offer leaves no item current; the port field then shows the
// record's port, and a save keeps the stored value.
void CNetEmailConfig::fillEncryptions()
{
    {
        const QSignalBlocker quiet(comboBoxSSL);
        comboBoxSSL->clear();
        comboBoxSSL->addItem(tr("NONE"));
        comboBoxSSL->addItem(tr("SSL"));
        if (hasAbility(kTlsAbility))
            comboBoxSSL->addItem(tr("TSL"));
        const int stored = qint8(byteAt(kEncryption));
        comboBoxSSL->setCurrentIndex(stored >= 0 && stored < comboBoxSSL->count() ? stored : -1);
    }
    lineEditSMTPPort->setText(QString::number(int32At(kPort)));
}

void CNetEmailConfig::setMailFieldsEnabled(bool enabled)
{
    for (QWidget *control : QList<QWidget *>{comboBoxSSL, lineEditPassword, lineEditRecipient, lineEditSender,
                                             lineEditSMTPPort, lineEditSMTPServerAddr, lineEditSubject,
                                             lineEditUserName, pushButtonTest})
        control->setEnabled(enabled);
}

void CNetEmailConfig::onCheckEnabledChanged(int state)
{
    setMailFieldsEnabled(state != 0);
}

// Fed only by the hidden safe-connection box.
void CNetEmailConfig::onCheckSafeConnectionEnabledChanged(int state)
{
    const bool mailOn = checkBoxEnable->isChecked();
    for (QWidget *field : QList<QWidget *>{lineEditUserName, lineEditPassword, lineEditSender, lineEditRecipient,
                                           lineEditSubject})
        field->setEnabled(mailOn && state != 0);
    if (!mailOn)
        checkBoxSafeConnection->setEnabled(false);
}

// Another encryption brings its usual port; the stored one brings the
// stored port back.
void CNetEmailConfig::onSSLCurrentChanged(int index)
{
    int port = kPlainPort;
    if (index == 1)
        port = kSslPort;
    else if (index == kTlsPosition)
        port = kTlsPort;
    if (index == qint8(byteAt(kEncryption)))
        port = int32At(kPort);
    lineEditSMTPPort->setText(QString::number(port));
}

void CNetEmailConfig::storeControls()
{
    using TextField::Tail;
    setFlagAt(kEnabled, checkBoxEnable->isChecked());
    setInt32At(kPort, qint32(lineEditSMTPPort->text().toUInt()));
    setTextAt(kServer, kTextWidth, lineEditSMTPServerAddr->text(), Tail::FullWidth);
    setTextAt(kSender, kTextWidth, lineEditSender->text(), Tail::FullWidth);
    setTextAt(kSubject, kTextWidth, lineEditSubject->text(), Tail::FullWidth);
    setTextAt(kUserName, kTextWidth, lineEditUserName->text(), Tail::FullWidth);
    setTextAt(kRecipient, kRecipientWidth, lineEditRecipient->text(), Tail::FullWidth);
    setTextAt(kPassword, kTextWidth, lineEditPassword->text(), Tail::FullWidth);
    if (comboBoxSSL->currentIndex() >= 0)
        setByteAt(kEncryption, quint8(comboBoxSSL->currentIndex()));
}

// No checks: an empty field is stored as an empty text.
void CNetEmailConfig::onSaveConfig()
{
    storeControls();
    CConfigPageBase::onSaveConfig();
}

// The device tries the settings as they stand in the page; they are not
// saved, and the answer comes back through the container.
void CNetEmailConfig::onbtnTest()
{
    storeControls();
    pushButtonTest->setEnabled(false);
    labelStatus->setText(tr("Checking..."));
    CDeviceConfigTransport::instance()->setDeviceConfig(m_testDevice, m_testChannel, kTestCommand, m_record,
                                                        kRecordSize);
}

void CNetEmailConfig::onUpdateNetEmailTestResult(long device, int channel, int result)
{
    pushButtonTest->setEnabled(true);
    if (device != m_testDevice || channel != m_testChannel)
        labelStatus->setText(tr("Checking Failed!"));
    else
        labelStatus->setText(result == kSuccess ? tr("Test Success!") : tr("Connect Server Failed!"));
}
