#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The LAN table's in-cell editor of a found device's address, mask, gateway
// and port: it changes them without logging in, in one blocking call, and
// reports a change that succeeded with ipSaved.
class CModifyIPWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CModifyIPWidget(QWidget *parent);

    void setRow(int row) { m_row = row; }
    // Remembers the address as it was before editing.
    void setIP(const QString &address);
    void setPort(int port);
    void setDeviceKey(const QString &key) { m_deviceKey = key; }
    void setGateway(const QString &gateway);
    void setSubMask(const QString &mask);

    int row() const { return m_row; }
    QString ip() const;
    // 0 when the field holds no number.
    int port() const;
    QString deviceKey() const { return m_deviceKey; }
    QString gateway() const;
    QString subMask() const;
    QString originalIP() const { return m_originalIP; }

signals:
    void ipSaved(int row, QString ip, int port, QString subMask, QString gateway);

public slots:
    void onSave();

private:
    QLineEdit *addField(const char *name, const char *labelName, const QString &label, int maxLength);

    QString m_deviceKey;
    int m_row = -1;
    QString m_originalIP;

    QLineEdit *m_ip = nullptr;
    QLineEdit *m_subMask = nullptr;
    QLineEdit *m_gateway = nullptr;
    QLineEdit *m_port = nullptr;
    QLineEdit *m_userName = nullptr;
    QLineEdit *m_password = nullptr;
    QToolButton *m_ok = nullptr;
};
