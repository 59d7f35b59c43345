#include "CWaitingWidget.h"

#include "PanelFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimerEvent>
#include <QToolButton>
#include <algorithm>

namespace {
const int kTickMs = 1000;
}

CWaitingWidget::CWaitingWidget(int seconds, const QString &message, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), m_totalSeconds(seconds), m_remainingSeconds(seconds)
{
    setupUi();
    setObjectName(QStringLiteral("CWaitingWidget"));
    labelContent->setText(message);
    showRemaining();
    // A message that wraps needs more than the form's height.
    resize(width(), std::max(height(), heightForWidth(width())));
    centreOnPrimaryScreen(this);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CWaitingWidget::onCancel);
}

void CWaitingWidget::setupUi()
{
    resize(478, 68);
    setAutoFillBackground(false);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    labelContent = new QLabel(this);
    labelContent->setObjectName(QStringLiteral("labelContent"));
    labelContent->setAlignment(Qt::AlignCenter);
    labelContent->setWordWrap(true);
    grid->addWidget(labelContent, 0, 0, 1, 2);
    labelTimer = new QLabel(QStringLiteral("10(s)"), this);
    labelTimer->setObjectName(QStringLiteral("labelTimer"));
    labelTimer->setMaximumWidth(90);
    grid->addWidget(labelTimer, 0, 2);
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(6);
    toolButtonCancel = new QToolButton(this);
    // Named before anything measures the form: measuring polishes the button,
    // and the skin's rule for this name would no longer reach it (Cancel was
    // drawn black on black).
    toolButtonCancel->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    toolButtonCancel->setText(tr("Cancel"));
    toolButtonCancel->setMinimumSize(80, 25);
    buttons->addWidget(toolButtonCancel);
    grid->addLayout(buttons, 1, 0, 1, 3);
}

void CWaitingWidget::showRemaining()
{
    labelTimer->setText(QStringLiteral("%1(%2)").arg(m_remainingSeconds).arg(tr("Seconds")));
}

void CWaitingWidget::start()
{
    m_remainingSeconds = m_totalSeconds;
    showRemaining();
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = startTimer(kTickMs);
}

void CWaitingWidget::stop()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
    m_remainingSeconds = 0;
}

void CWaitingWidget::onCancel()
{
    stop();
    hide();
}

void CWaitingWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timerId || m_timerId == 0)
        return QDialog::timerEvent(event);
    --m_remainingSeconds;
    showRemaining();
    if (m_remainingSeconds >= 1)
        return;
    stop();
    hide();
    emit sig_timeout();
}
