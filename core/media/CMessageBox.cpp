#include "CMessageBox.h"

#include "CErrorLog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTextDocument>
#include <QThread>

namespace tavrin {

namespace {

QMutex g_sinkMutex;
CMessageBox::Sink g_sink;

bool boxOnGuiThread()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

QPixmap standardIcon(int icon)
{
    QStyle::StandardPixmap which;
    switch (icon) {
    case CMessageBox::Information: which = QStyle::SP_MessageBoxInformation; break;
    case CMessageBox::Warning: which = QStyle::SP_MessageBoxWarning; break;
    case CMessageBox::Critical: which = QStyle::SP_MessageBoxCritical; break;
    case CMessageBox::Question: which = QStyle::SP_MessageBoxQuestion; break;
    default: return QPixmap();
    }
    const int size = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    return QApplication::style()->standardIcon(which).pixmap(size, size);
}

QPainterPath rounded(const QRect &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), radius, radius);
    return path;
}

} // namespace

CMessageBox::CMessageBox(int icon, const QString &title, const QString &text, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(true);
    setWindowOpacity(0.5);
    if (parent)
        setGeometry(parent->window()->geometry());
    if (!title.isEmpty() || !text.isEmpty())
        setWindowTitle(title);

    m_panel = new QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_panel->setMinimumWidth(250);
    m_panel->installEventFilter(this);

    auto *iconLabel = new QLabel(m_panel);
    iconLabel->setObjectName(QStringLiteral("msgboxex_icon_label"));
    const QPixmap pixmap = standardIcon(icon);
    iconLabel->setPixmap(pixmap);
    iconLabel->setFixedSize(pixmap.isNull() ? QSize(0, 0) : pixmap.size());

    auto *textLabel = new QLabel(text, m_panel);
    textLabel->setObjectName(QStringLiteral("qt_msgbox_label"));
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel->setOpenExternalLinks(true);
    textLabel->setContentsMargins(2, 0, 30, 0);
    textLabel->setIndent(9);
    textLabel->setWordWrap(Qt::mightBeRichText(text));

    auto *line = new QFrame(m_panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_buttons = new QDialogButtonBox(m_panel);
    m_buttons->setObjectName(QStringLiteral("msgbox_buttonbox"));
    m_buttons->setCenterButtons(true);

    auto *grid = new QGridLayout(m_panel);
    grid->addWidget(iconLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(textLabel, 0, 1);
    grid->setRowStretch(1, 100);
    grid->addWidget(line, 2, 0, 1, 2);
    grid->addWidget(m_buttons, 3, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetNoConstraint);
}

CMessageBox::~CMessageBox()
{
    delete m_panel;
}

void CMessageBox::addButton(const QString &text, int index)
{
    QPushButton *button = m_buttons->addButton(text, QDialogButtonBox::ActionRole);
    connect(button, &QPushButton::clicked, this, [this, index] {
        m_panel->hide();
        done(index);
    });
}

void CMessageBox::reject()
{
    m_panel->hide();
    done(m_buttons->buttons().size() > 1 ? 1 : 0);
}

void CMessageBox::centrePanel()
{
    m_panel->adjustSize();
    QRect area = geometry();
    QRect panel = m_panel->frameGeometry();
    panel.moveCenter(area.center());
    m_panel->move(panel.topLeft());
}

void CMessageBox::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    centrePanel();
}

void CMessageBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centrePanel();
    m_panel->show();
    m_panel->raise();
}

void CMessageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

bool CMessageBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(m_panel);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(rounded(m_panel->rect(), 5), QColor(28, 28, 28));
            return true;
        }
        if (event->type() == QEvent::Resize)
            m_panel->setMask(QRegion(rounded(m_panel->rect(), 6).toFillPolygon().toPolygon()));
    }
    return QDialog::eventFilter(watched, event);
}

void CMessageBox::setSink(Sink sink)
{
    QMutexLocker lock(&g_sinkMutex);
    g_sink = std::move(sink);
}

int CMessageBox::showMessageBox(QWidget *parent, int icon, const QString &title, const QString &text,
                                const QString &button0, const QString &button1, const QString &button2)
{
    {
        QMutexLocker lock(&g_sinkMutex);
        if (g_sink) {
            const Sink sink = g_sink;
            lock.unlock();
            sink(icon, title, text);
            return -1;
        }
    }
    if (!boxOnGuiThread()) {
        CErrorLog::Instance()->write(QStringLiteral("prompt not shown off the GUI thread: %1: %2").arg(title, text));
        return -1;
    }
    CMessageBox box(icon, title, text, parent);
    box.addButton(button0.isEmpty() ? QDialogButtonBox::tr("OK") : button0, 0);
    if (!button1.isEmpty())
        box.addButton(button1, 1);
    if (!button2.isEmpty())
        box.addButton(button2, 2);
    return box.exec();
}

int CMessageBox::information(QWidget *parent, const QString &title, const QString &text, const QString &button0,
                             const QString &button1, const QString &button2, int, int)
{
    return showMessageBox(parent, Information, title, text, button0, button1, button2);
}

int CMessageBox::warning(QWidget *parent, const QString &title, const QString &text, const QString &button0,
                         const QString &button1, const QString &button2, int, int)
{
    return showMessageBox(parent, Warning, title, text, button0, button1, button2);
}

int CMessageBox::critical(QWidget *parent, const QString &title, const QString &text, const QString &button0,
                          const QString &button1, const QString &button2, int, int)
{
    return showMessageBox(parent, Critical, title, text, button0, button1, button2);
}

int CMessageBox::question(QWidget *parent, const QString &title, const QString &text, const QString &button0,
                          const QString &button1, const QString &button2, int, int)
{
    return showMessageBox(parent, Question, title, text, button0, button1, button2);
}

} // namespace tavrin
