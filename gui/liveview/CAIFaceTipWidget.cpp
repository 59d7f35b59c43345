#include "CAIFaceTipWidget.h"

#include "CAiFaceLeftInfoWidget.h"
#include "SkinColor.h"

#include <QAction>
#include <QBitmap>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

CAIFaceTipWidget::CAIFaceTipWidget(int mode, QWidget *parent)
    : QWidget(parent), m_mode(mode), m_opacity(mode == 0 ? FadingOpacity : 1.0)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(tr("FaceTip"));
    setWindowTitle(tr("Face Tip"));
    m_background.load(getSkinPath() + QStringLiteral("/image/Loading.png"));
    if (!m_background.isNull()) {
        resize(m_background.size());
        setMask(m_background.mask());
    }
    buildLayout();
    setWindowOpacity(m_opacity);
    if (m_mode == 0) {
        m_fadeTimer = new QTimer(this);
        m_fadeTimer->setInterval(PassMs);
        connect(m_fadeTimer, &QTimer::timeout, this, &CAIFaceTipWidget::fadePass);
        m_fadeTimer->start();
    } else {
        m_ageCaption->hide();
        m_ageLabel->hide();
    }
}

CAIFaceTipWidget::~CAIFaceTipWidget()
{
    if (m_fadeTimer)
        m_fadeTimer->stop();
}

void CAIFaceTipWidget::buildLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 0, 10);
    grid->setSpacing(0);
    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setFixedSize(50, 50);
    grid->addWidget(m_pictureLabel, 0, 0);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 10, 0);
    top->setSpacing(0);
    top->addSpacerItem(new QSpacerItem(0, 15, QSizePolicy::Expanding, QSizePolicy::Fixed));
    auto *close = new QToolButton(this);
    close->setFixedSize(15, 15);
    close->setObjectName(QStringLiteral("SysClose"));
    close->setToolTip(tr("Close"));
    close->setIcon(QIcon(getSkinPath() + QStringLiteral("/buttons/sys_cls.png")));
    top->addWidget(close);
    column->addLayout(top);
    column->addSpacerItem(new QSpacerItem(30, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_ageCaption = new QLabel(tr("Age"), this);
    m_ageCaption->setFixedSize(30, 20);
    column->addWidget(m_ageCaption);
    m_ageLabel = new QLabel(tr("20"), this);
    m_ageLabel->setFixedSize(30, 20);
    column->addWidget(m_ageLabel);
    column->addSpacerItem(new QSpacerItem(30, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    grid->addLayout(column, 0, 1);
    connect(close, &QToolButton::clicked, this, &CAIFaceTipWidget::onBtnClose);
}

QString CAIFaceTipWidget::ageText() const
{
    return m_ageLabel->text();
}

void CAIFaceTipWidget::applyOpacity(double value)
{
    m_opacity = value;
    setWindowOpacity(m_opacity);
}

void CAIFaceTipWidget::fadePass()
{
    if (m_hover)
        return;
    if (++m_passes <= HoldPasses)
        return;
    applyOpacity(qMax(0.0, m_opacity - FadeStep));
}

void CAIFaceTipWidget::showPicture(const QImage &picture, int age)
{
    const QSize size = m_pictureLabel->size();
    m_pictureLabel->setPixmap(QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio)));
    m_pictureLabel->setFixedSize(size);
    m_pictureLabel->setVisible(true);
    m_ageLabel->setText(QString::number(age));
}

void CAIFaceTipWidget::setFaceInfo(int glasses, int male, int smiling, int hat, int age, QImage *picture)
{
    if (picture) {
        m_picture = *picture;
        showPicture(m_picture, age);
        return;
    }
    const QImage icon(CAiFaceLeftInfoWidget::attributeIconPath(male, glasses, smiling, hat));
    if (!icon.isNull())
        showPicture(icon, age);
    m_passes = 0;
    if (m_mode == 0)
        applyOpacity(FadingOpacity);
}

void CAIFaceTipWidget::changeSkin()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    m_background.load(action->data().toString());
    resize(m_background.size());
    clearMask();
    if (!m_background.isNull())
        setMask(m_background.mask());
    update();
}

void CAIFaceTipWidget::onBtnClose()
{
    if (m_fadeTimer)
        m_fadeTimer->stop();
    hide();
}

void CAIFaceTipWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CAIFaceTipWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void CAIFaceTipWidget::enterEvent(QEnterEvent *)
{
    m_hover = true;
    m_passes = 0;
    if (m_mode == 0)
        applyOpacity(FadingOpacity);
}

void CAIFaceTipWidget::leaveEvent(QEvent *)
{
    m_hover = false;
    m_passes = 0;
}

void CAIFaceTipWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(QRect(0, 0, m_background.width(), m_background.height()), m_background);
}
