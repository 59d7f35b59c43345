#include "CLoadingWidget.h"

#include "FancyMessageBox.h"
#include "SkinColor.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QResizeEvent>
#include <QVBoxLayout>

CLoadingWidget::CLoadingWidget(QWidget *parent) : QWidget(parent)
{
    m_overlay = new QWidget(this, Qt::WindowStaysOnTopHint);
    m_overlay->setObjectName("LoadingOverlay"); // lets the skin veil the page
    m_overlay->raise();
    auto *layout = new QVBoxLayout(m_overlay);
    layout->setAlignment(Qt::AlignCenter);

    m_stepLabel = new QLabel(tr("Upgrade"), m_overlay);
    m_stepLabel->hide();
    m_progressBar = new QProgressBar(m_overlay);
    m_progressBar->setFixedSize(300, 30);
    m_progressBar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_progressBar->setValue(100);
    m_progressBar->hide();

    m_busyLabel = new QLabel(m_overlay);
    m_busyLabel->setObjectName("PageDisabledForwordPic");
    m_busyLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_busyLabel->setFixedSize(124, 124);
    m_busyLabel->setBaseSize(124, 124);
    m_movie = new QMovie(getSkinPath() + "/image/loading_124_124.gif", QByteArray(), m_overlay);
    // The animation runs only while the overlay shows (its Show and Hide
    // events): a hidden page that animated decoded GIF frames on the GUI
    // thread for the rest of the session.
    if (m_movie->isValid())
        m_busyLabel->setMovie(m_movie);
    m_overlay->installEventFilter(this);
    layout->addWidget(m_busyLabel);
    layout->addWidget(m_stepLabel);
    layout->addWidget(m_progressBar);

    connect(this, &CLoadingWidget::showLoading, m_overlay, &QWidget::show);
    connect(this, &CLoadingWidget::hideLoading, m_overlay, &QWidget::hide);
    connect(this, &CLoadingWidget::showUpgrading, m_busyLabel, &QWidget::hide);
    connect(this, &CLoadingWidget::hideUpgrading, m_busyLabel, &QWidget::show);
}

void CLoadingWidget::onShowUpgrading()
{
    m_overlay->show();
    m_stepLabel->show();
    m_progressBar->show();
    emit showUpgrading();
}

void CLoadingWidget::onHideUpgrading()
{
    emit hideUpgrading();
    m_overlay->hide();
    m_stepLabel->hide();
    m_progressBar->hide();
}

void CLoadingWidget::showUpgradeStep(const QString &deviceAddress, int progress, int step)
{
    switch (step) {
    case 0:
    case 1:
        FancyMessageBox::showMessage(tr("Device:") + deviceAddress + " "
                                     + (step == 0 ? tr("Upgrade Failed") : tr("Upgrade Success")));
        emit hideUpgrading();
        onHideUpgrading();
        break;
    case 3:
        showProgressFace(tr("Downloading"), 0, 100, progress);
        break;
    case 4:
        showProgressFace(tr("SendData"), 0, 100, progress);
        break;
    case 5:
        showProgressFace(tr("Upgrading"), 1, 99, progress);
        break;
    default:
        break;
    }
}

CLoadingWidget::DeviceAddressLookup &CLoadingWidget::deviceAddressLookup()
{
    static DeviceAddressLookup lookup;
    return lookup;
}

void CLoadingWidget::setDeviceAddressLookup(DeviceAddressLookup lookup)
{
    deviceAddressLookup() = std::move(lookup);
}

void CLoadingWidget::showUpgradeProgress(long device, long handle, int kind, int progress, int step, int result)
{
    Q_UNUSED(handle);
    Q_UNUSED(kind);
    Q_UNUSED(result);
    const DeviceAddressLookup &lookup = deviceAddressLookup();
    showUpgradeStep(lookup ? lookup(device) : QString(), progress, step);
}

void CLoadingWidget::showProgressFace(const QString &stepText, int minimum, int maximum, int progress)
{
    m_stepLabel->setText(stepText);
    m_progressBar->setMaximum(maximum);
    m_progressBar->setMinimum(minimum);
    m_progressBar->setValue(progress);
    onShowUpgrading();
}

void CLoadingWidget::resizeEvent(QResizeEvent *event)
{
    m_overlay->resize(event->size());
}

void CLoadingWidget::showEvent(QShowEvent *event)
{
    if (event->type() == QEvent::Show)
        m_overlay->raise();
    QWidget::showEvent(event);
}

bool CLoadingWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_overlay && event->type() == QEvent::Show && m_movie->isValid())
        m_movie->start();
    else if (watched == m_overlay && event->type() == QEvent::Hide)
        m_movie->stop();
    return QWidget::eventFilter(watched, event);
}

void CLoadingWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled())
            emit hideLoading();
        else
            emit showLoading();
    }
    QWidget::changeEvent(event);
}
