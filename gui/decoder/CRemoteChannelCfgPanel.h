#pragma once

#include <QDialog>

class CDialogTitle;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The form of one network configuration of a decoder's digital channel:
// name, remote device type and protocol, channel and stream, address, port,
// user and password. A form only: OK changes nothing.
class CRemoteChannelCfgPanel : public QDialog
{
    Q_OBJECT
public:
    explicit CRemoteChannelCfgPanel(QWidget *parent);

    QLineEdit *channelEdit() const { return m_leChannel; }
    QLineEdit *portEdit() const { return m_lePort; }
    QComboBox *protocolCombo() const { return m_cmbProtocol; }

public slots:
    void onOk() {}
    void onCancel() { reject(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *addRow(int row, const QString &name, const QString &label, int span);

    CDialogTitle *m_titlebar;
    QWidget *m_form;
    QComboBox *m_cmbDevType = nullptr;
    QComboBox *m_cmbProtocol = nullptr;
    QComboBox *m_cmbStreamType = nullptr;
    QLineEdit *m_leChannel = nullptr;
    QLineEdit *m_lePort = nullptr;
    QToolButton *m_btnOk = nullptr;
    QToolButton *m_btnCancel = nullptr;
};
