#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The client's own settings in one scrollable form. Every showing reloads
// the form from where each value is kept (global config.ini, the user's
// config.ini, the core library, the autostart entry); "Apply" stores it all.
class CSysBaseConfig : public QWidget
{
    Q_OBJECT
public:
    // The exit code that start-up turns into a new start of the program.
    static constexpr int kRestartExitCode = 799;
    static constexpr int kMaxDownloadPathLength = 170;

    explicit CSysBaseConfig(QWidget *parent);

    QComboBox *logRetentionBox() const { return m_logRetention; }
    QComboBox *alarmInfoNumBox() const { return m_alarmInfoNum; }
    QComboBox *languageBox() const { return m_language; }
    QComboBox *fluencyBox() const { return m_fluency; }
    QComboBox *downloadFormatBox() const { return m_downloadFormat; }
    QLineEdit *autoCaptureEdit() const { return m_autoCaptureTime; }
    QLineEdit *picturePathEdit() const { return m_picturePath; }
    QLineEdit *downloadPathEdit() const { return m_downloadPath; }
    QLineEdit *logPathEdit() const { return m_logPath; }
    QLineEdit *alarmRecordPathEdit() const { return m_alarmRecordPath; }
    QLineEdit *startIpEdit() const { return m_startIp; }
    QLineEdit *endIpEdit() const { return m_endIp; }
    QToolButton *applyButton() const { return m_apply; }
    QToolButton *defaultButton() const { return m_default; }
    // The check box of the given object name (checkBoxAutoCapture, ...).
    QCheckBox *checkBox(const QString &objectName) const;

signals:
    void sig_autoCapture(bool enabled, int seconds);

public slots:
    void onApply();
    void onSettingDefault();
    void onOpenFilePath();
    void onOpenLogFilePath();
    void onOpenDownloadFilePath();
    void onAlarmRecordFilePath();
    void onCheckRememberPswStateChanged(int state);
    void onCheckAutoLoginStateChanged(int state);
    void onCheckAutoStartAppStateChanged(int state);
    void onAutoCaptureStateChanged(int state);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createWidgets();
    void createLayout();
    void connectSignals();
    void fillCombos();
    void fillLanguages();
    void hideUnshownControls();
    QCheckBox *makeCheckBox(const QString &name, const QString &text);
    QLineEdit *makePathEdit(const QString &name);
    QToolButton *makeBrowseButton();
    QGridLayout *createFolderBlock();

    void load();
    void loadUserFileValues();
    void loadSwitches();
    void storeFolders();
    void storeRememberedLogin();
    void storeAutoStart();
    void askRestart();
    void recordOpenLivePages();
    bool chooseFolder(QLineEdit *edit, int maxLength = -1);
    void selectLanguageByCaption(const QString &caption);

    QComboBox *m_logRetention;
    QComboBox *m_alarmInfoNum;
    QComboBox *m_language;
    QComboBox *m_fluency;
    QComboBox *m_downloadFormat;
    QCheckBox *m_autoCapture;
    QLineEdit *m_autoCaptureTime;
    QCheckBox *m_bitRate;
    QCheckBox *m_startRealplay;
    QCheckBox *m_autoLogin;
    QCheckBox *m_rememberPassword;
    QCheckBox *m_autoStartApp;
    QCheckBox *m_autoSelectStream;
    QCheckBox *m_showAlarmTips;
    QCheckBox *m_forbidChange;
    QCheckBox *m_resumePreview;
    QCheckBox *m_autoSyncTime;
    QCheckBox *m_showWizard;
    QLineEdit *m_picturePath;
    QLineEdit *m_downloadPath;
    QLineEdit *m_logPath;
    QLineEdit *m_alarmRecordPath;
    QToolButton *m_pictureBrowse;
    QToolButton *m_downloadBrowse;
    QToolButton *m_logBrowse;
    QToolButton *m_alarmRecordBrowse;
    QLabel *m_alarmRecordLabel;
    QLabel *m_startIpLabel;
    QLabel *m_endIpLabel;
    QLineEdit *m_startIp;
    QLineEdit *m_endIp;
    QToolButton *m_apply;
    QToolButton *m_default;
};
