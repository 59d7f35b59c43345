#include "FancyMessageBox.h"

#include "CurrentProgram.h"

#include "CMainIni.h"
#include "SkinColor.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QThread>
#include <QWindow>

namespace {

QPointer<FancyMessageBox> &toast()
{
    static QPointer<FancyMessageBox> instance;
    return instance;
}

bool onGuiThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

QFont toastFont(int pointSize)
{
    QFont font;
    font.setBold(true);
    font.setPointSize(pointSize);
    return font;
}

int scaledPointSize()
{
    const int caption = CMainIni::getCaptionHeight();
    return caption > 0 ? 220 / caption : 10;
}

} // namespace

FancyMessageBox::FancyMessageBox(QWidget *parent) : QLabel(parent)
{
    setUp();
}

FancyMessageBox::FancyMessageBox(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setUp();
}

void FancyMessageBox::setUp()
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(50);
    m_effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(m_effect);
    m_animation = new QPropertyAnimation(this, "opacity", this);
    m_animation->setDuration(3000);
    m_animation->setStartValue(0.0);
    m_animation->setKeyValueAt(0.4, 1.0);
    m_animation->setKeyValueAt(0.9, 1.0);
    m_animation->setEndValue(0.0);
    connect(m_animation, &QPropertyAnimation::finished, this, &QWidget::hide);
    connect(this, &FancyMessageBox::signal_message, this, &FancyMessageBox::slot_message);
}

FancyMessageBox *FancyMessageBox::Instance()
{
    // The widget must belong to the GUI thread; elsewhere there is no toast
    // to hand out until the GUI thread has made one.
    if (!toast() && onGuiThread())
        toast() = new FancyMessageBox;
    return toast();
}

void FancyMessageBox::UnInstance()
{
    delete toast().data();
    toast() = nullptr;
}

void FancyMessageBox::showMessage(const QString &text)
{
    if (!onGuiThread()) {
        postMessage(text);
        return;
    }
    FancyMessageBox *box = Instance();
    box->showText(text, 10);
}

void FancyMessageBox::postMessage(const QString &text)
{
    if (onGuiThread()) {
        emit Instance()->signal_message(text);
        return;
    }
    // From another thread the toast is not touched at all: the GUI thread's
    // event queue carries the text over (and creates the toast if needed).
    if (qApp)
        QMetaObject::invokeMethod(qApp, [text] { emit FancyMessageBox::Instance()->signal_message(text); },
                                  Qt::QueuedConnection);
}

void FancyMessageBox::slot_message(const QString &text)
{
    showText(text, scaledPointSize());
}

void FancyMessageBox::showText(const QString &text, int pointSize)
{
    setText(text);
    const int w = QFontMetrics(toastFont(pointSize)).horizontalAdvance(text);
    resize(w + 20, 50);
    // Chronotab's toast is placed by the window system.
    if (!CurrentProgram::isChronotab())
        placeOverActiveWindow();
    startFade();
}

// The toast belongs to the window the operator works in: it opens over its
// middle, and the window system keeps it with that window.
void FancyMessageBox::placeOverActiveWindow()
{
    QWidget *anchor = QApplication::activeWindow();
    if (!anchor || anchor == this)
        return;
    if (!windowHandle())
        create();
    if (windowHandle() && anchor->windowHandle())
        windowHandle()->setTransientParent(anchor->windowHandle());
    move(anchor->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void FancyMessageBox::startFade()
{
    if (m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
    show();
    m_effect->setOpacity(0);
    m_animation->start();
}

double FancyMessageBox::opacity() const
{
    return m_effect->opacity();
}

void FancyMessageBox::setOpacity(double opacity)
{
    m_effect->setOpacity(opacity);
}

void FancyMessageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Chronotab's toast keeps fixed greys; Bastrel's takes the skin's colours.
    const bool chronotab = CurrentProgram::isChronotab();
    const QColor frameColour =
        chronotab ? QColor(127, 127, 127) : getSkinColor(SkinColor_FancyMessageBoxTitleTextColor);
    const QColor textColour =
        chronotab ? QColor(222, 222, 222) : getSkinColor(SkinColor_FancyMessageBoxTitleTextColor);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, chronotab ? QColor(170, 170, 170) : getSkinColor(SkinColor_FancyMessageBoxTitleBackBegin));
    back.setColorAt(1, chronotab ? QColor(100, 100, 100) : getSkinColor(SkinColor_FancyMessageBoxTitleBackEnd));
    painter.setPen(frameColour);
    painter.setBrush(back);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.setPen(textColour);
    painter.setFont(toastFont(scaledPointSize()));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void FancyMessageBox::showEvent(QShowEvent *)
{
}
