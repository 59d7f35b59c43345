#include "CFancyDialog.h"

#include "CWindow.h"
#include "RoundedMask.h"

#include <QEvent>
#include <QPainter>

CFancyDialog::CFancyDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_window(new CWindow(this))
{
    setWindowOpacity(0.5);
    m_window->installEventFilter(this);
    m_window->setMinimumSize(400, 300);
    m_window->resize(400, 30);
    resize(400, 300);
}

void CFancyDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
}

void CFancyDialog::showEvent(QShowEvent *event)
{
    m_window->show();
    QDialog::showEvent(event);
}

void CFancyDialog::resizeEvent(QResizeEvent *event)
{
    m_window->move(x() + (width() - m_window->width()) / 2, y() + (height() - m_window->height()) / 2);
    QDialog::resizeEvent(event);
}

bool CFancyDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        m_window->setMask(makeRoundedMask(m_window->size(), 15));
    return QDialog::eventFilter(watched, event);
}
