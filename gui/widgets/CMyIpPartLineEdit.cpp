#include "CMyIpPartLineEdit.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

CMyIpPartLineEdit::CMyIpPartLineEdit(QWidget *parent, int index) : QLineEdit(parent), m_index(index)
{
    static const char *const kBorders[] = {
        "QLineEdit{border-right:0px;}",
        "QLineEdit{border-left:0px;border-right:0px;}",
        "QLineEdit{border-left:0px;border-right:0px;}",
        "QLineEdit{border-left:0px;}",
    };
    setMaxLength(3);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    // Only bytes: an integer validator would let 256-999 stand as
    // "intermediate" input and the address would come out invalid.
    static const QRegularExpression byte(R"(2[0-4]\d|25[0-5]|[01]?\d\d?)");
    setValidator(new QRegularExpressionValidator(byte, this));
    if (index >= 0 && index < 4)
        setStyleSheet(kBorders[index]);
    connect(this, &QLineEdit::textEdited, this, &CMyIpPartLineEdit::text_edited);
}

void CMyIpPartLineEdit::focusNextPart()
{
    if (!m_nextPart)
        return;
    m_nextPart->setFocus();
    m_nextPart->selectAll();
}

void CMyIpPartLineEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Period:
        focusNextPart();
        break;
    case Qt::Key_Left:
        if (cursorPosition() == 0 && m_index != 0)
            emit keyPressLeftOrRight(Qt::Key_Left, m_index - 1);
        break;
    case Qt::Key_Right:
        if (cursorPosition() == text().length() && m_index != 3)
            emit keyPressLeftOrRight(Qt::Key_Right, m_index + 1);
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void CMyIpPartLineEdit::focusInEvent(QFocusEvent *event)
{
    selectAll();
    QLineEdit::focusInEvent(event);
}

void CMyIpPartLineEdit::text_edited(const QString &text)
{
    QIntValidator byte(0, 255);
    QString copy = text;
    int position = 0;
    if (byte.validate(copy, position) != QValidator::Acceptable || text.length() <= 1)
        return;
    if ((text.length() == 2 && text.toInt() > 25) || text.length() == 3)
        focusNextPart();
}
