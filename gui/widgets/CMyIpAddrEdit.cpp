#include "CMyIpAddrEdit.h"

#include "CMyIpPartLineEdit.h"

#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

CMyIpAddrEdit::CMyIpAddrEdit(QWidget *parent) : QWidget(parent)
{
    for (int i = 0; i < 4; ++i)
        m_parts[i] = new CMyIpPartLineEdit(this, i);
    for (QLabel *&dot : m_dots) {
        dot = new QLabel(" .", this);
        dot->setAlignment(Qt::AlignCenter);
    }
    for (int i = 0; i < 3; ++i) {
        m_parts[i]->setNextPart(m_parts[i + 1]);
        setTabOrder(m_parts[i], m_parts[i + 1]);
    }
    for (CMyIpPartLineEdit *part : m_parts) {
        connect(part, &QLineEdit::textChanged, this, &CMyIpAddrEdit::textchangedslot);
        connect(part, &QLineEdit::textEdited, this, &CMyIpAddrEdit::texteditedslot);
        connect(part, &CMyIpPartLineEdit::keyPressLeftOrRight, this, &CMyIpAddrEdit::onKeyPressLeftOrRight);
    }
}

void CMyIpAddrEdit::setText(const QString &text)
{
    static const QRegularExpression address(
        R"(((2[0-4]\d|25[0-5]|[01]?\d\d?)\.){3}(2[0-4]\d|25[0-5]|[01]?\d\d?))");
    QRegularExpressionValidator validator(address);
    QString copy = text;
    int position = 0;
    QStringList pieces(4);
    if (validator.validate(copy, position) == QValidator::Acceptable)
        pieces = text.split('.', Qt::KeepEmptyParts, Qt::CaseSensitive);
    for (int i = 0; i < 4; ++i)
        m_parts[i]->setText(pieces.value(i));
}

QString CMyIpAddrEdit::text() const
{
    return QString("%1.%2.%3.%4")
        .arg(m_parts[0]->text(), m_parts[1]->text(), m_parts[2]->text(), m_parts[3]->text());
}

void CMyIpAddrEdit::setEditEnabled(bool enabled)
{
    for (CMyIpPartLineEdit *part : m_parts)
        part->setEnabled(enabled);
    for (QLabel *dot : m_dots)
        dot->setEnabled(enabled);
}

void CMyIpAddrEdit::setPartsStyleSheet(const QString &styleSheet)
{
    for (CMyIpPartLineEdit *part : m_parts)
        part->setStyleSheet(styleSheet);
}

void CMyIpAddrEdit::onKeyPressLeftOrRight(int key, int index)
{
    if (index < 0 || index > 3)
        return;
    CMyIpPartLineEdit *part = m_parts[index];
    part->setFocus();
    part->setCursorPosition(key == Qt::Key_Left ? part->text().length() : 0);
}

void CMyIpAddrEdit::textchangedslot(const QString &)
{
    emit textchanged(text());
}

void CMyIpAddrEdit::texteditedslot(const QString &)
{
    emit textedited(text());
}

void CMyIpAddrEdit::resizeEvent(QResizeEvent *)
{
    const int w = width() / 4;
    const int h = height();
    for (int i = 0; i < 3; ++i)
        m_parts[i]->setGeometry(i * w, 0, w, h);
    m_parts[3]->setGeometry(3 * w, 0, width() - 3 * w, h);
    for (int i = 0; i < 3; ++i)
        m_dots[i]->setGeometry((i + 1) * w - 3, 1, 6, h - 2);
}
