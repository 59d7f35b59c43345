#pragma once

#include <QLineEdit>

// One byte of the IPv4 editor: up to three digits 0-255; the caret moves to
// the neighbouring fields with the arrow keys and the dot key, and typing
// moves on once no further digit can follow.
class CMyIpPartLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    CMyIpPartLineEdit(QWidget *parent, int index);

    void setNextPart(CMyIpPartLineEdit *next) { m_nextPart = next; }
    CMyIpPartLineEdit *nextPart() const { return m_nextPart; }
    int index() const { return m_index; }

signals:
    void keyPressLeftOrRight(int key, int index);

private slots:
    void text_edited(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void focusNextPart();

    CMyIpPartLineEdit *m_nextPart = nullptr;
    int m_index;
};
