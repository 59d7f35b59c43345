#include "CDecoderFuncBar.h"

#include "SkinColor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

const QSize ButtonSize(42, 42);

QToolButton *iconButton(QWidget *parent, const QString &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("NormalFunctionToolButton"));
    button->setFixedSize(ButtonSize);
    button->setIconSize(ButtonSize);
    button->setIcon(QIcon(getSkinPath() + icon));
    return button;
}

} // namespace

CDecoderFuncBar::CDecoderFuncBar(QWidget *parent)
    : QFrame(parent)
    , m_save(iconButton(this, QStringLiteral("/icon/PreProgramSave.png")))
    , m_saveAs(iconButton(this, QStringLiteral("/icon/PreProgramResave.png")))
    , m_tourPlan(iconButton(this, QStringLiteral("/icon/AddTourPlan.png")))
{
    resize(300, 52);
    connect(m_save, &QToolButton::clicked, this, &CDecoderFuncBar::savePreProgram);
    connect(m_saveAs, &QToolButton::clicked, this, &CDecoderFuncBar::saveAsPreProgram);
    connect(m_tourPlan, &QToolButton::clicked, this, &CDecoderFuncBar::addTourPlan);
}

void CDecoderFuncBar::resizeEvent(QResizeEvent *event)
{
    m_save->move(50, 0);
    m_saveAs->move(129, 0);
    m_tourPlan->move(208, 0);
    QFrame::resizeEvent(event);
}

void CDecoderFuncBar::paintEvent(QPaintEvent *)
{
    // A tab: rounded shoulders at the top, rounded feet at the bottom.
    QPainterPath path(QPointF(265, 25));
    path.arcTo(QRectF(245, 20.5, 20, 10), 0, 90);
    path.lineTo(45, 21);
    path.arcTo(QRectF(35, 20, 20, 10), 90, 90);
    path.lineTo(20, 45);
    path.arcTo(QRectF(20, 40, 10, 10), 180, 90);
    path.lineTo(275, 50);
    path.arcTo(QRectF(270, 40, 10, 10), 270, 90);
    path.closeSubpath();
    QLinearGradient gradient(0, 0, 0, 52);
    gradient.setColorAt(0, QColor(42, 68, 63));
    gradient.setColorAt(1, QColor(25, 25, 25));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::red, 2));
    painter.setBrush(gradient);
    painter.drawPath(path);
}
