#pragma once

#include <QWidget>

class CMyIpPartLineEdit;
class QLabel;

// IPv4 address input: four one-byte fields with a dot between each pair.
class CMyIpAddrEdit : public QWidget
{
    Q_OBJECT
public:
    explicit CMyIpAddrEdit(QWidget *parent);

    // Fills the fields from a dotted address; anything else clears them.
    void setText(const QString &text);
    // "%1.%2.%3.%4" of the four fields as they stand ("..." when empty).
    QString text() const;
    void setEditEnabled(bool enabled);
    void setPartsStyleSheet(const QString &styleSheet);

    CMyIpPartLineEdit *part(int index) const { return m_parts[index]; }
    QLabel *dot(int index) const { return m_dots[index]; }

signals:
    void textchanged(const QString &text);
    void textedited(const QString &text);

public slots:
    void onKeyPressLeftOrRight(int key, int index);
    void textchangedslot(const QString &text);
    void texteditedslot(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CMyIpPartLineEdit *m_parts[4];
    QLabel *m_dots[3];
};
