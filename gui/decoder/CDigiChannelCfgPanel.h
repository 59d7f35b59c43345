#pragma once

#include <QDialog>

class CDialogTitle;
class QCheckBox;
class QComboBox;
class QDropEvent;
class QLabel;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The tour settings of a decoder's digital channels: channel, enable, link
// mode, stay time and the list of network configurations. A form only: its
// controls keep what the operator typed and write nothing to the decoder.
class CDigiChannelCfgPanel : public QDialog
{
    Q_OBJECT
public:
    explicit CDigiChannelCfgPanel(QWidget *parent);

    void setDevice(long deviceId) { m_deviceId = deviceId; }
    void setConfigEnabled(bool enabled);

    QSpinBox *stayTime() const { return m_sbTourTime; }
    QTreeWidget *channelList() const { return m_channelList; }
    QComboBox *linkMode() const { return m_cmbLinkMode; }
    QToolButton *closeButton() const { return m_btnClose; }

public slots:
    void onCurrentChannelChanged(int) {}
    void onLinkModeChanged(int) {}
    void onTreeItemClicked(QTreeWidgetItem *, int) {}
    void onTreeItemDoubleClicked(QTreeWidgetItem *, int) {}
    void onEnableChanged(bool) {}
    void onTimeCheckChanged(bool) {}
    void onStayTimeChanged(const QString &) {}
    void onStayTimeChanged() {}
    void onBtnUpdate() {}
    void onBtnSave() { onStayTimeChanged(); }
    void onBtnCancel() { reject(); }
    void onBtnDelete() {}
    void onBtnInsert() {}
    void onUpdateConfig() {}
    void onSingleCfgNumChanged(const QString &) {}
    void onDropEvent(QDropEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();

    long m_deviceId = -1;
    CDialogTitle *m_titlebar = nullptr;
    QLabel *m_lbChannel = nullptr;
    QComboBox *m_cmbChannel = nullptr;
    QCheckBox *m_ckbEnable = nullptr;
    QCheckBox *m_ckbTimeSyn = nullptr;
    QLabel *m_lbLinkMode = nullptr;
    QComboBox *m_cmbLinkMode = nullptr;
    QLabel *m_lbStayTime = nullptr;
    QSpinBox *m_sbTourTime = nullptr;
    QLabel *m_lbSecond = nullptr;
    QLabel *m_lbCfgList = nullptr;
    QTreeWidget *m_channelList = nullptr;
    QToolButton *m_btnDelete = nullptr;
    QToolButton *m_btnInsert = nullptr;
    QToolButton *m_btnUpdate = nullptr;
    QToolButton *m_btnSave = nullptr;
    QToolButton *m_btnClose = nullptr;
};
