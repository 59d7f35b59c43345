#pragma once

#include <QDialog>

class CWaitingWidget;
class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;

// The first-run choice after login: add every device the LAN search found
// (after a countdown that lets the search finish) or add them by hand. Either
// way the device manager page (function 6) opens next.
class CWizardDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DeviceManagerPage = 6;

    explicit CWizardDlg(QWidget *parent);
    ~CWizardDlg() override;

    CWaitingWidget *waitingWidget() const { return m_waiting; }
    QRadioButton *autoAddButton() const { return radioButtonAutoAdd; }
    QRadioButton *manualAddButton() const { return radioButtonManualAdd; }
    QCheckBox *dontShowBox() const { return checkBoxDontShow; }
    QToolButton *nextButton() const { return toolButtonNext; }
    QToolButton *cancelButton() const { return toolButtonCancel; }

signals:
    void sig_action(int page);

public slots:
    void onNext();
    void onAddAllNearbyDevice();
    void onNextDontShowStateChanged(int state);

private:
    void setupUi();
    // True when the LAN row was added (and so left the table).
    static bool addLanRow(int row);

    QLabel *labelTip = nullptr;
    QRadioButton *radioButtonAutoAdd = nullptr;
    QRadioButton *radioButtonManualAdd = nullptr;
    QCheckBox *checkBoxDontShow = nullptr;
    QToolButton *toolButtonNext = nullptr;
    QToolButton *toolButtonCancel = nullptr;

    CWaitingWidget *m_waiting = nullptr;
};
