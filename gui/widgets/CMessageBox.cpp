#include "CMessageBox.h"

#include "CMainIni.h"
#include "RoundedMask.h"
#include "SkinColor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QWindow>

namespace {

QPixmap standardIcon(int icon, const QWidget *widget)
{
    QStyle *style = widget->style();
    const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, widget);
    QIcon picture;
    switch (icon) {
    case 1: picture = style->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, widget); break;
    case 2: picture = style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, widget); break;
    case 3: picture = style->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, widget); break;
    case 4: picture = style->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, widget); break;
    default: break;
    }
    return picture.isNull() ? QPixmap() : picture.pixmap(size, size);
}

} // namespace

CMessageBox::CMessageBox(int icon, const QString &title, const QString &text,
                         QDialogButtonBox::StandardButtons buttons, QWidget *parent, bool centre)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    buildPanel();
    if (!title.isEmpty() || !text.isEmpty()) {
        setWindowTitle(title);
        setText(text);
    }
    setModal(true);
    setIcon(icon);
    m_buttonBox->setStandardButtons(buttons);
    m_placement = centre ? Placement::Centred : Placement::OverParent;
}

CMessageBox::CMessageBox(QWidget *parent) : QDialog(parent)
{
    buildPanel();
    if (parent)
        setGeometry(parent->geometry());
}

void CMessageBox::buildPanel()
{
    m_panel = new QFrame(this, Qt::Window | Qt::FramelessWindowHint);
    m_panel->setObjectName("CMessageBox");
    m_panel->setMinimumWidth(250);
    m_panel->installEventFilter(this);

    m_textLabel = new QLabel(m_panel);
    m_textLabel->setObjectName("qt_msgbox_label");
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setOpenExternalLinks(true);
    m_textLabel->setContentsMargins(2, 0, 30, 0);
    m_textLabel->setIndent(9);

    m_iconLabel = new QLabel(m_panel);
    m_iconLabel->setObjectName("msgboxex_icon_label");
    m_iconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    m_buttonBox = new QDialogButtonBox(m_panel);
    m_buttonBox->setObjectName("msgbox_buttonbox");
    m_buttonBox->setCenterButtons(true);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &CMessageBox::_q_buttonClicked);

    auto *line = new QFrame(m_panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *grid = new QGridLayout;
    grid->addWidget(m_iconLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_textLabel, 0, 1);
    grid->setRowStretch(1, 100);
    grid->addWidget(line, 2, 0, 1, 2);
    grid->addWidget(m_buttonBox, 3, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    m_panel->setLayout(grid);
}

// Text and buttons come after construction (the statics add the buttons to
// a built box), so the panel is measured only when the box opens. While the
// panel is hidden its children do not tell its layout that they changed: a
// layout measured earlier kept the button row of an empty box, and the
// question showed without its buttons, answerable only with Escape.
void CMessageBox::fitPanel()
{
    m_panel->layout()->invalidate();
    m_panel->adjustSize();
}

void CMessageBox::place(QWidget *parent, bool centre)
{
    fitPanel();
    const QRect panel = m_panel->geometry();
    // Screen coordinates: the parent need not be a window of its own.
    const QRect area = parent ? QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()) : QRect();
    if (parent && !centre) {
        setGeometry(area);
    } else if (parent) {
        setGeometry(panel);
        move(area.x() + (area.width() - panel.width()) / 2, area.y() + (area.height() - panel.height()) / 2);
    } else {
        setGeometry(panel);
        const QRect desktop = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                                : QRect(0, 0, 1024, 768);
        move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    }
}

int CMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                             const QString &button0, const QString &button1, const QString &button2,
                             int defaultNumber, int escapeNumber, bool centre)
{
    return showMessageBox(parent, 1, title, text, button0, button1, button2, defaultNumber, escapeNumber, centre);
}

int CMessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                         const QString &button0, const QString &button1, const QString &button2,
                         int defaultNumber, int escapeNumber, bool centre)
{
    return showMessageBox(parent, 2, title, text, button0, button1, button2, defaultNumber, escapeNumber, centre);
}

int CMessageBox::question(QWidget *parent, const QString &title, const QString &text,
                          const QString &button0, const QString &button1, const QString &button2,
                          int defaultNumber, int escapeNumber, bool centre)
{
    return showMessageBox(parent, 4, title, text, button0, button1, button2, defaultNumber, escapeNumber, centre);
}

namespace {
CMessageBox::AnswerHook &answerHook()
{
    static CMessageBox::AnswerHook hook;
    return hook;
}
} // namespace

void CMessageBox::setAnswerHook(AnswerHook hook)
{
    answerHook() = std::move(hook);
}

int CMessageBox::showMessageBox(QWidget *parent, int icon, const QString &title, const QString &text,
                                const QString &button0, const QString &button1, const QString &button2,
                                int, int escapeNumber, bool centre)
{
    if (answerHook()) {
        QStringList labels;
        for (const QString &label : {button0, button1, button2})
            if (!label.isEmpty())
                labels << label;
        return answerHook()(title, text, labels);
    }
    CMessageBox box(icon, title, text, QDialogButtonBox::NoButton, parent, centre);
    const QString first = button0.isEmpty()
                              ? QCoreApplication::translate("QDialogButtonBox", "OK")
                              : button0;
    for (const QString &label : {first, button1, button2}) {
        if (!label.isEmpty())
            box.addButton(label, QDialogButtonBox::ActionRole)->setObjectName("PushButtonMessage");
    }
    box.m_escapeIndex = escapeNumber;
    return box.exec();
}

void CMessageBox::setText(const QString &text)
{
    m_textLabel->setText(text);
    const Qt::TextFormat format = m_textLabel->textFormat();
    m_textLabel->setWordWrap(format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text)));
}

void CMessageBox::setIcon(int icon)
{
    setIconPixmap(standardIcon(icon, this));
}

void CMessageBox::setIconPixmap(const QPixmap &pixmap)
{
    m_iconLabel->setPixmap(pixmap);
}

void CMessageBox::addButton(QAbstractButton *button, QDialogButtonBox::ButtonRole role)
{
    if (!button)
        return;
    removeButton(button);
    m_buttonBox->addButton(button, role);
    m_buttons.append(button);
}

QPushButton *CMessageBox::addButton(const QString &text, QDialogButtonBox::ButtonRole role)
{
    auto *button = new QPushButton(text);
    addButton(button, role);
    return button;
}

void CMessageBox::removeButton(QAbstractButton *button)
{
    m_buttons.removeAll(button);
    m_buttonBox->removeButton(button);
}

int CMessageBox::execReturnCode(QAbstractButton *button) const
{
    const int standard = m_buttonBox->standardButton(button);
    return standard != QDialogButtonBox::NoButton ? standard : m_buttons.indexOf(button);
}

void CMessageBox::_q_buttonClicked(QAbstractButton *button)
{
    m_panel->hide();
    m_clickedButton = button;
    done(execReturnCode(button));
}

void CMessageBox::reject()
{
    // Escape or closing the window is never a "Yes": it answers as the last
    // button does (No, Cancel, or the only OK), unless the caller named the
    // button Escape stands for (a choice between two answers, neither a No).
    m_panel->hide();
    if (m_buttons.isEmpty()) {
        QDialog::reject();
        return;
    }
    m_clickedButton = nullptr;
    const bool named = m_escapeIndex >= 0 && m_escapeIndex < m_buttons.size();
    done(execReturnCode(named ? m_buttons.at(m_escapeIndex) : m_buttons.last()));
}

// The panel is no dialog, so its buttons are no default buttons of one: Enter
// answers as the button with the keyboard focus, else as the first button
// (Yes, OK), the one a desktop user expects Enter to press.
bool CMessageBox::answerEnter(int key)
{
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || m_buttons.isEmpty())
        return false;
    QAbstractButton *focused = qobject_cast<QAbstractButton *>(m_panel->focusWidget());
    QAbstractButton *button = m_buttons.contains(focused) ? focused : m_buttons.first();
    button->click();
    return true;
}

bool CMessageBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && m_panelAwaitsBackdrop
        && windowHandle()->isExposed()) {
        m_panelAwaitsBackdrop = false;
        QMetaObject::invokeMethod(this, &CMessageBox::showPanel, Qt::QueuedConnection);
    }
    if (watched == m_panel) {
        const int r = CMainIni::getBoxDialogTitleArcR();
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(m_panel);
            painter.setBrush(getSkinColor(SkinColor_MessageBoxBack));
            painter.drawRoundedRect(m_panel->rect().adjusted(-1, -1, 1, 1), r, r);
            break;
        }
        case QEvent::Resize:
            m_panel->setMask(makeRoundedMask(m_panel->size(), r));
            break;
        case QEvent::KeyPress:
            // The panel is a window of its own, so Escape reaches it, not the dialog.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            if (answerEnter(static_cast<QKeyEvent *>(event)->key()))
                return true;
            break;
        case QEvent::Close:
            if (isVisible()) {
                reject();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The backdrop dims the window behind it by painting that window's picture
// under the half-transparent skin colour. A translucent window would need a
// compositing window manager; without one the operator saw a blank area and
// lost what the question was about.
void CMessageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor dim = getSkinColor(SkinColor_MessageBoxBack);
    if (!m_behind.isNull()) {
        painter.drawPixmap(0, 0, m_behind);
        dim.setAlphaF(0.5);
    }
    painter.fillRect(rect(), dim);
}

void CMessageBox::resizeEvent(QResizeEvent *event)
{
    centrePanel();
    QDialog::resizeEvent(event);
}

void CMessageBox::showEvent(QShowEvent *event)
{
    if (m_placement == Placement::ByCaller)
        fitPanel();
    else
        place(parentWidget(), m_placement == Placement::Centred);
    takePictureBehind();
    centrePanel();
    QDialog::showEvent(event);
    // The backdrop asks to be mapped only after this returns. A window
    // manager stacks windows in the order it is asked to map them, so a
    // panel mapped first ended up under its own backdrop: the screen dimmed
    // and the question could not be seen or answered. The panel waits until
    // the backdrop is on the screen: a modal window asks to be made active
    // only once it is mapped, and on a slow machine that request came after
    // the panel's, so the window manager raised the backdrop over the panel
    // that had just taken the keyboard, and the click meant for it landed
    // on the backdrop.
    m_panelAwaitsBackdrop = true;
    windowHandle()->installEventFilter(this);
}

// The backdrop only dims: whenever it is made active (the window manager
// mapping it, the operator clicking beside the panel), the panel comes back
// on top of it with the keyboard.
void CMessageBox::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_panel->isVisible())
        QMetaObject::invokeMethod(this, &CMessageBox::showPanel, Qt::QueuedConnection);
}

void CMessageBox::showPanel()
{
    if (!isVisible())
        return;
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

// The window the backdrop covers, as it looks before the question opens.
void CMessageBox::takePictureBehind()
{
    QWidget *behind = parentWidget();
    m_behind = behind && behind->size() == size() ? behind->grab() : QPixmap();
}

void CMessageBox::centrePanel()
{
    m_panel->move(x() + (width() - m_panel->width()) / 2, y() + (height() - m_panel->height()) / 2);
}
