#include "CChronotabWidget.h"

#include "AppPaths.h"
#include "CChronotabDeviceSetWidget.h"
#include "CChronotabDiskSetWidget.h"
#include "CChronotabTimeSetWidget.h"
#include "CChronotabVersionWidget.h"
#include "CGlobalLogic.h"
#include "CIniFile.h"
#include "CMyThread.h"
#include "Clock.h"
#include "FancyMessageBox.h"
#include "PasswordCipher.h"
#include "ProcessLauncher.h"
#include "SkinColor.h"
#include "TextField.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

namespace {
const QString kRunStatusKey = QStringLiteral("Chronotab/RunStatus");

QWidget *spacer(QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setFixedHeight(20);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return widget;
}

QLabel *fixedLabel(QWidget *parent, const QString &text, int width)
{
    auto *label = new QLabel(text, parent);
    label->setFixedSize(width, 20);
    return label;
}
} // namespace

CChronotabWidget::CChronotabWidget(QWidget *parent) : CDropWidget(parent)
{
    setObjectName(QStringLiteral("MainWidget_CChronotabWidget"));
    createWidgets();
    connectSignals();
    applyButtonStyle(QStringLiteral("Status_Off"), QStringLiteral("Status_On"), QString(), QStringLiteral("Status_On"));
    m_poll = new CMyThread;
    m_poll->setCallback(&CChronotabWidget::pollRunStatus, reinterpret_cast<intptr_t>(this));
    m_stop.lower();
    m_poll->start(QThread::InheritPriority);
}

// The poll thread uses the stop flag and the page's signals: it ends before
// the page does. A pass ends within its 50 ms sleep, which the flag cuts short.
CChronotabWidget::~CChronotabWidget()
{
    m_stop.raise();
    m_poll->wait();
    delete m_poll;
}

void CChronotabWidget::createWidgets()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(10);
    outer->addWidget(createStatusRow());
    m_tabs = new QTabWidget(this);
    m_tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_deviceSet = new CChronotabDeviceSetWidget(this);
    m_diskSet = new CChronotabDiskSetWidget(this);
    m_timeSet = new CChronotabTimeSetWidget(this);
    m_version = new CChronotabVersionWidget(this);
    m_tabs->addTab(m_deviceSet, tr("Device Set"));
    m_tabs->addTab(m_diskSet, tr("Disk Set"));
    m_tabs->addTab(m_timeSet, tr("Time Set"));
    m_tabs->addTab(m_version, tr("Version"));
    outer->addWidget(m_tabs);
}

QWidget *CChronotabWidget::createStatusRow()
{
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    auto *group = new QGroupBox(row);
    group->setObjectName(QStringLiteral("ChronotabWidgetGroup"));
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group->setFixedHeight(30);
    rowLayout->addWidget(spacer(row));
    rowLayout->addWidget(group);
    rowLayout->addWidget(spacer(row));

    auto *inside = new QHBoxLayout(group);
    inside->setContentsMargins(20, 0, 20, 0);
    inside->setSpacing(10);
    inside->addWidget(fixedLabel(group, tr("Record Plan"), 120));
    m_recordLabel = fixedLabel(group, tr("Recording"), 240);
    m_recordLabel->hide();
    auto *unused = new QToolButton(group);
    unused->setFixedSize(20, 20);
    unused->hide();
    m_runLabel = fixedLabel(group, tr("Running"), 480);
    m_runButton = new QToolButton(group);
    m_runButton->setFixedSize(20, 20);
    m_runButton->setCheckable(false);
    inside->addWidget(m_recordLabel);
    inside->addWidget(unused);
    inside->addWidget(m_runLabel);
    inside->addWidget(m_runButton);
    return row;
}

void CChronotabWidget::connectSignals()
{
    connect(this, &CChronotabWidget::setRecordText, m_recordLabel, &QLabel::setText);
    connect(this, &CChronotabWidget::setRunText, m_runLabel, &QLabel::setText);
    connect(m_runButton, &QToolButton::clicked, this, &CChronotabWidget::onSetRunStatus);
    connect(this, &CChronotabWidget::setRunStatusStyle, this, &CChronotabWidget::onSetRunStatusStyle);
    connect(this, &CChronotabWidget::setRecordStatus, this, &CChronotabWidget::onSetRecordStatus);
}

QString CChronotabWidget::runText() const
{
    return m_runLabel->text();
}

void CChronotabWidget::applyButtonStyle(const QString &normal, const QString &hover, const QString &unchecked,
                                        const QString &checked)
{
    const QString rule = QStringLiteral("QToolButton%1{border:0px;border-image:url(%2/icons/%3.png)%4}");
    const QString folder = getSkinFolder();
    QString sheet = rule.arg(QString(), folder, normal, QString()) + rule.arg(QStringLiteral(":hover"), folder, hover, QString());
    if (!unchecked.isEmpty())
        sheet += rule.arg(QStringLiteral(":unchecked"), folder, unchecked, QString());
    sheet += rule.arg(QStringLiteral(":checked"), folder, checked, QStringLiteral(";color:rgb(250,250,250)"));
    // The poll reports the state twenty times a second; an unchanged sheet
    // is not parsed again.
    if (m_runButton->styleSheet() != sheet)
        m_runButton->setStyleSheet(sheet);
}

void CChronotabWidget::onSetRunStatusStyle(bool running)
{
    if (running != m_running)
        onSetWidgetEnableAndVisible(running);
    m_running = running;
    if (running)
        applyButtonStyle(QStringLiteral("Status_On"), QStringLiteral("Status_Off"), QStringLiteral("Status_On"),
                         QStringLiteral("Status_Off"));
    else
        applyButtonStyle(QStringLiteral("Status_Off"), QStringLiteral("Status_On"), QStringLiteral("Status_Off"),
                         QStringLiteral("Status_On"));
}

// Disabling the tab widget disables the whole tab area, "Version" included.
void CChronotabWidget::onSetWidgetEnableAndVisible(bool running)
{
    m_tabs->setEnabled(!running);
    m_deviceSet->setEnabled(!running);
    m_diskSet->setEnabled(!running);
    m_timeSet->setEnabled(!running);
}

void CChronotabWidget::onSetRunStatus()
{
    onSetRunStatusStyle(!m_running);
    if (m_running) {
        if (!startChronotab()) {
            FancyMessageBox::showMessage(tr("Start Chronotab failed"));
            onSetRunStatusStyle(false);
        }
    } else if (!requestQuit()) {
        FancyMessageBox::showMessage(tr("Stop Chronotab failed"));
    }
}

// The user name is Chronotab's only argument; the enciphered password goes
// as one line on its standard input, since every local user can read a
// command line.
bool CChronotabWidget::startChronotab()
{
    Tavrin_UserInfo user;
    if (CGlobalLogic::Instance()->getLoginedUser(&user) <= 0 || user.Name[0] == 0)
        return false;
    char hex[kPasswordBufferSize] = {};
    const bool enciphered = encryptPassword(user.Password, hex, sizeof hex);
    std::memset(user.Password, 0, sizeof user.Password);
    if (!enciphered)
        return false;
    const QByteArray line = QByteArray(hex) + '\n';
    std::memset(hex, 0, sizeof hex);
    const ProcessLauncher::Started started = ProcessLauncher::startDetached(
        AppPaths::appDir() + QStringLiteral("/Chronotab"), {fieldText(user.Name)}, line);
    if (!started.ok()) {
        qWarning("Chronotab did not start: %s", std::strerror(started.error));
        return false;
    }
    m_startedPid = started.pid;
    return true;
}

bool CChronotabWidget::requestQuit()
{
    return CIniFile(AppPaths::globalConfigPath()).writeValue(kRunStatusKey, QString::number(kQuitRequest));
}

void CChronotabWidget::onSetRecordStatus(int recordStatus, int runStatus)
{
    emit setRecordText(recordStatusText(recordStatus));
    emit setRunText(runStatusText(runStatus));
}

QString CChronotabWidget::runStatusText(int runStatus)
{
    QString state;
    switch (runStatus) {
    case 0: state = tr("is not started"); break;
    case 1: state = tr("start"); break;
    case 2: state = tr("logging in"); break;
    case 3: state = tr("login failed"); break;
    case 4: state = tr("is running") + QStringLiteral("(") + tr("no power") + QStringLiteral(")"); break;
    case 5: state = tr("is running"); break;
    case 6: state = tr("is stopping"); break;
    case 7: state = tr("has stopped"); break;
    // No program writes another value; it shows as it stands.
    default: state = QString::number(runStatus); break;
    }
    return tr("Run status") + QStringLiteral(" ") + state;
}

QString CChronotabWidget::recordStatusText(int recordStatus)
{
    QString state;
    switch (recordStatus) {
    case 0:
    case 1: state = tr("is not started"); break;
    case 2: state = tr("is starting"); break;
    case 3: state = tr("is recording"); break;
    case 4: state = tr("is stopping"); break;
    case 5: state = tr("has stopped"); break;
    default: return QString();
    }
    return tr("Record function") + QStringLiteral(" ") + state;
}

// Each pass reads the file afresh, so it sees what Chronotab wrote since.
void CChronotabWidget::pollRunStatus(intptr_t page)
{
    auto *self = reinterpret_cast<CChronotabWidget *>(page);
    const QString path = AppPaths::globalConfigPath();
    Clock &clock = Clock::instance();
    while (!self->m_stop.raised()) {
        const int value = CIniFile(path).intValue(kRunStatusKey, 0);
        emit self->setRecordStatus(0, value);
        emit self->setRunStatusStyle(value != 0 && value != kQuitRequest);
        Clock::sleepUntil(clock.monotonicMs() + kPollIntervalMs, self->m_stop);
    }
}
