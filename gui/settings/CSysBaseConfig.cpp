#include "CSysBaseConfig.h"

#include "AppPaths.h"
#include "CAutoCapture.h"
#include "CAutoStart.h"
#include "CFileChooser.h"
#include "CGlobalData.h"
#include "CGlobalLogic.h"
#include "CMainIni.h"
#include "CMessageBox.h"
#include "CRealPlayWidget.h"
#include "CSqlLogManager.h"
#include "CSettingsWriteCheck.h"
#include "FancyMessageBox.h"
#include "FuncWidgetType.h"
#include "IPageNavigator.h"
#include "PasswordCipher.h"
#include "TextField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const int kDaysChoices[] = {30, 60, 90};
const int kAlarmCountChoices[] = {30000, 60000, 90000};
const int kDefaultFluency = 4;
const int kDefaultCaptureSeconds = 60;
const int kMinCaptureSeconds = 30;
const int kMaxCaptureSeconds = 6000;
const int kDefaultStartIp = 101;
const int kDefaultEndIp = 255;

template <size_t N>
int indexOfValue(const int (&choices)[N], int value)
{
    for (size_t i = 0; i < N; ++i)
        if (choices[i] == value)
            return int(i);
    return 0; // anything else shows the first entry
}

template <size_t N>
int valueAtIndex(const int (&choices)[N], int index)
{
    return index >= 0 && index < int(N) ? choices[index] : choices[0];
}

Tavrin_UserInfo signedInUser()
{
    Tavrin_UserInfo user;
    CGlobalLogic::Instance()->getLoginedUser(&user);
    return user;
}

// Folders go to the core library with forward slashes only.
QString libraryFolder(const QString &text)
{
    return QString(text).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

CAutoStart autoStartEntry()
{
    return CAutoStart(QCoreApplication::applicationFilePath());
}
} // namespace

CSysBaseConfig::CSysBaseConfig(QWidget *parent) : QWidget(parent)
{
    resize(676, 743);
    createWidgets();
    createLayout();
    fillCombos();
    fillLanguages();
    hideUnshownControls();
    connectSignals();
}

QCheckBox *CSysBaseConfig::makeCheckBox(const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, this);
    box->setObjectName(name);
    return box;
}

QLineEdit *CSysBaseConfig::makePathEdit(const QString &name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setEnabled(false);
    edit->setMinimumWidth(400);
    return edit;
}

QToolButton *CSysBaseConfig::makeBrowseButton()
{
    auto *button = new QToolButton(this);
    button->setText(tr("Browse"));
    button->setMinimumSize(80, 25);
    button->setObjectName(QStringLiteral("CommonToolButton"));
    return button;
}

QCheckBox *CSysBaseConfig::checkBox(const QString &objectName) const
{
    return findChild<QCheckBox *>(objectName);
}

void CSysBaseConfig::createWidgets()
{
    const auto combo = [this](const QString &name) {
        auto *box = new QComboBox(this);
        box->setObjectName(name);
        box->setMinimumWidth(120);
        box->setMaximumWidth(150);
        return box;
    };
    m_logRetention = combo(QStringLiteral("comboBoxLogRetentionTime"));
    m_alarmInfoNum = combo(QStringLiteral("comboBoxAlarmInfoNum"));
    m_language = combo(QStringLiteral("comboBoxLanguage"));
    m_fluency = combo(QStringLiteral("comboBoxFluencyLevel"));
    m_downloadFormat = combo(QStringLiteral("comboBoxPlaybackDownFormat"));

    m_autoCapture = makeCheckBox(QStringLiteral("checkBoxAutoCapture"), tr("Auto capture"));
    m_autoCaptureTime = new QLineEdit(this);
    m_autoCaptureTime->setObjectName(QStringLiteral("lineEditAutoCapture"));
    m_autoCaptureTime->setMaximumWidth(90);
    m_autoCaptureTime->setValidator(new QIntValidator(kMinCaptureSeconds, kMaxCaptureSeconds, m_autoCaptureTime));
    m_bitRate = makeCheckBox(QStringLiteral("checkBoxBitRate"), tr("Show Frame And BitRate"));
    m_startRealplay = makeCheckBox(QStringLiteral("checkBoxStartRealplay"), tr("Auto Start Realplay"));
    m_autoLogin = makeCheckBox(QStringLiteral("checkBoxAutoLogin"), tr("Auto login"));
    m_rememberPassword = makeCheckBox(QStringLiteral("checkBoxRememberPassword"), tr("Remember login password"));
    m_autoStartApp = makeCheckBox(QStringLiteral("checkBoxAutoStartApp"), tr("Auto start application"));
    m_autoSelectStream = makeCheckBox(QStringLiteral("checkBoxAutoSelectStream"),
                                      tr("Auto Switching between Sub Stream and Main Stream"));
    m_showAlarmTips = makeCheckBox(QStringLiteral("checkBoxShowAlarmTips"), tr("Show Alarm Tips"));
    m_forbidChange = makeCheckBox(QStringLiteral("checkBoxForbidChange"), tr("Forbid change the window mode"));
    m_resumePreview = makeCheckBox(QStringLiteral("checkBoxResumeLastPreviewStatus"),
                                   tr("Resume the last preview status"));
    m_autoSyncTime = makeCheckBox(QStringLiteral("checkBoxAutoSyncSystemTime"),
                                  tr("Auto Synchronised the System Time"));
    m_showWizard = makeCheckBox(QStringLiteral("checkBoxShowWizard"), tr("Show Start Up Wizard"));

    m_picturePath = makePathEdit(QStringLiteral("lineEditPicturePath"));
    m_downloadPath = makePathEdit(QStringLiteral("lineEditDownloadPath"));
    m_logPath = makePathEdit(QStringLiteral("lineEditLogPath"));
    m_alarmRecordPath = makePathEdit(QStringLiteral("lineEditAlarmRecordPath"));
    m_pictureBrowse = makeBrowseButton();
    m_downloadBrowse = makeBrowseButton();
    m_logBrowse = makeBrowseButton();
    m_alarmRecordBrowse = makeBrowseButton();
    m_alarmRecordLabel = new QLabel(tr("Alarm Record Path"), this);

    m_startIpLabel = new QLabel(tr("AutoModfiyIpStart"), this);
    m_endIpLabel = new QLabel(tr("AutoModfiyIpEnd"), this);
    m_startIp = new QLineEdit(this);
    m_startIp->setObjectName(QStringLiteral("lineEditStartIp"));
    m_endIp = new QLineEdit(this);
    m_endIp->setObjectName(QStringLiteral("lineEditEndIp"));

    m_apply = new QToolButton(this);
    m_apply->setText(tr("Apply"));
    m_default = new QToolButton(this);
    m_default->setText(tr("Default"));
    for (QToolButton *button : {m_apply, m_default}) {
        button->setMinimumSize(80, 35);
        button->setObjectName(QStringLiteral("CommonToolButton"));
    }
}

QGridLayout *CSysBaseConfig::createFolderBlock()
{
    auto *block = new QGridLayout;
    block->setSpacing(10);
    const struct {
        QWidget *label;
        QLineEdit *edit;
        QToolButton *button;
    } rows[] = {{new QLabel(tr("Picture Path"), this), m_picturePath, m_pictureBrowse},
                {new QLabel(tr("Download Path"), this), m_downloadPath, m_downloadBrowse},
                {new QLabel(tr("Log Export Path"), this), m_logPath, m_logBrowse},
                {m_alarmRecordLabel, m_alarmRecordPath, m_alarmRecordBrowse}};
    int row = 0;
    for (const auto &entry : rows) {
        block->addWidget(entry.label, row, 0);
        block->addWidget(entry.edit, row, 1);
        block->addWidget(entry.button, row, 2);
        ++row;
    }
    return block;
}

void CSysBaseConfig::createLayout()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("BasicConfigContent"));
    content->setStyleSheet(QStringLiteral("#BasicConfigContent{background:transparent;}"));
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    column->addLayout(grid);
    column->addStretch();

    const auto labelled = [&](int row, const QString &caption, QWidget *control) {
        grid->addWidget(new QLabel(caption, content), row, 0);
        grid->addWidget(control, row, 1, Qt::AlignLeft);
    };
    labelled(0, tr("Log Saved Time"), m_logRetention);
    labelled(1, tr("Alarm infomation number"), m_alarmInfoNum);
    labelled(2, tr("Language"), m_language);
    labelled(3, tr("Fluency Level"), m_fluency);
    labelled(4, tr("Playback Download Format"), m_downloadFormat);
    auto *capture = new QHBoxLayout;
    capture->addWidget(m_autoCaptureTime);
    capture->addWidget(new QLabel(tr("second"), content));
    capture->addStretch();
    grid->addWidget(m_autoCapture, 5, 0);
    grid->addLayout(capture, 5, 1);
    const std::pair<int, QCheckBox *> boxes[] = {
        {6, m_bitRate},        {9, m_startRealplay},   {11, m_autoLogin},      {14, m_rememberPassword},
        {15, m_autoStartApp},  {17, m_showAlarmTips},  {18, m_forbidChange},   {19, m_resumePreview},
        {20, m_autoSyncTime},  {21, m_showWizard}};
    for (const auto &[row, box] : boxes)
        grid->addWidget(box, row, 0);
    grid->addWidget(m_autoSelectStream, 16, 0, 1, 2);
    grid->addLayout(createFolderBlock(), 22, 0, 1, 3);
    grid->addWidget(m_startIpLabel, 25, 0);
    grid->addWidget(m_startIp, 25, 1);
    grid->addWidget(m_endIpLabel, 26, 0);
    grid->addWidget(m_endIp, 26, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_default);
    buttons->addStretch();
    grid->addLayout(buttons, 28, 0, 1, 3);
    grid->setColumnStretch(2, 1);
}

void CSysBaseConfig::fillCombos()
{
    m_logRetention->addItems({tr("30days"), tr("60days"), tr("90days")});
    m_alarmInfoNum->addItems({tr("30000"), tr("60000"), tr("90000")});
    const QString fluency[] = {tr("Most Fluency"), tr("More Fluency"), tr("Fluency"),       tr("Middle"),
                               tr("Real Time"),    tr("More Real Time"), tr("Most Real Time")};
    for (int level = 1; level <= 7; ++level)
        m_fluency->addItem(fluency[level - 1], level);
    m_downloadFormat->addItem(tr("H264"), 0);
    m_downloadFormat->addItem(tr("AVI"), 1);
}

void CSysBaseConfig::fillLanguages()
{
    // Captions the translation catalogue carries for the shipped file names;
    // listed here so that the translation tools find them.
    [[maybe_unused]] static const char *const kCaptions[] = {
        QT_TR_NOOP("SimpChinese"), QT_TR_NOOP("Russian"), QT_TR_NOOP("TradChinese"), QT_TR_NOOP("Portugues(Br)"),
        QT_TR_NOOP("English")};
    const QDir folder(AppPaths::appDir() + QStringLiteral("/translations"));
    bool hasEnglish = false;
    for (const QString &file : folder.entryList(QDir::Files, QDir::Unsorted)) {
        if (file.contains(QLatin1String("_Qt")) || !file.contains(QLatin1String(".qm")))
            continue;
        const QString name = QString(file).remove(QStringLiteral(".qm"));
        m_language->addItem(tr(name.toUtf8().constData()), name);
        hasEnglish = hasEnglish || name == QLatin1String("English");
    }
    if (!hasEnglish)
        m_language->addItem(tr("English"), QStringLiteral("English"));
}

void CSysBaseConfig::hideUnshownControls()
{
    for (QWidget *widget : std::initializer_list<QWidget *>{m_forbidChange, m_alarmRecordLabel, m_alarmRecordPath,
                                                             m_alarmRecordBrowse, m_startIpLabel, m_startIp,
                                                             m_endIpLabel, m_endIp})
        widget->hide();
    // The start-up wizard belongs to local logins only.
    if (CMainIni::getLoginInfo().type != 0)
        m_showWizard->hide();
}

void CSysBaseConfig::connectSignals()
{
    connect(m_apply, &QToolButton::clicked, this, &CSysBaseConfig::onApply);
    connect(m_default, &QToolButton::clicked, this, &CSysBaseConfig::onSettingDefault);
    connect(m_pictureBrowse, &QToolButton::clicked, this, &CSysBaseConfig::onOpenFilePath);
    connect(m_downloadBrowse, &QToolButton::clicked, this, &CSysBaseConfig::onOpenDownloadFilePath);
    connect(m_logBrowse, &QToolButton::clicked, this, &CSysBaseConfig::onOpenLogFilePath);
    connect(m_alarmRecordBrowse, &QToolButton::clicked, this, &CSysBaseConfig::onAlarmRecordFilePath);
    connect(m_rememberPassword, &QCheckBox::stateChanged, this, &CSysBaseConfig::onCheckRememberPswStateChanged);
    connect(m_autoLogin, &QCheckBox::stateChanged, this, &CSysBaseConfig::onCheckAutoLoginStateChanged);
    connect(m_autoStartApp, &QCheckBox::stateChanged, this, &CSysBaseConfig::onCheckAutoStartAppStateChanged);
    connect(m_autoCapture, &QCheckBox::stateChanged, this, &CSysBaseConfig::onAutoCaptureStateChanged);
    connect(this, &CSysBaseConfig::sig_autoCapture, CAutoCapture::instance(), &CAutoCapture::onAutoCapture);
}

void CSysBaseConfig::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    load();
}

// The order matters: the check boxes' interlocks act while loading too.
void CSysBaseConfig::load()
{
    const int language = m_language->findData(CMainIni::getLanguage());
    if (language >= 0)
        m_language->setCurrentIndex(language);
    m_logRetention->setCurrentIndex(indexOfValue(kDaysChoices, CMainIni::getLogSavingDays()));
    m_alarmInfoNum->setCurrentIndex(indexOfValue(kAlarmCountChoices, CMainIni::getMaxAlarmInfoNum()));
    m_fluency->setCurrentIndex(m_fluency->findData(CMainIni::getFluencyLevel()));
    m_downloadFormat->setCurrentIndex(CMainIni::getPlaybackDownFormat());
    m_autoStartApp->setChecked(autoStartEntry().isEnabled());
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    m_picturePath->setText(gateway->getCapturePath());
    m_downloadPath->setText(gateway->getDownloadPath());
    m_alarmRecordPath->setText(gateway->getAlarmRecordPath());
    loadUserFileValues();
    loadSwitches();
}

void CSysBaseConfig::loadUserFileValues()
{
    m_autoSelectStream->setChecked(CMainIni::getAutoStream());
    m_resumePreview->setChecked(CMainIni::getResumePreview());
}

void CSysBaseConfig::loadSwitches()
{
    m_showWizard->setChecked(CMainIni::getShowWizard());
    m_autoLogin->setChecked(CMainIni::getAutoLogin());
    m_showAlarmTips->setChecked(CMainIni::getShowAlarmTips());
    m_startRealplay->setChecked(CMainIni::getAutoRealPlay());
    m_rememberPassword->setChecked(CMainIni::getSavePassword());
    m_autoCapture->setChecked(CMainIni::getAutoCapture());
    m_autoCaptureTime->setEnabled(m_autoCapture->isChecked());
    m_autoCaptureTime->setText(QString::number(CMainIni::getAutoCaptureTime()));
    m_forbidChange->setChecked(CMainIni::getForbidChange());
    m_bitRate->setChecked(CMainIni::getShowBitRate());
    m_autoSyncTime->setChecked(CMainIni::getAutoSyncSystemTime());
    m_startIp->setText(QString::number(CMainIni::getModifyIpStart()));
    m_endIp->setText(QString::number(CMainIni::getModifyIpEnd()));
    m_logPath->setText(CMainIni::getLogExportPath());
}

void CSysBaseConfig::onApply()
{
    // The settings the next start reads: a key that did not reach its file
    // is reported with its reason, and the form keeps the edit.
    CSettingsWriteCheck writes;
    const bool autoCapture = m_autoCapture->isChecked();
    const int interval = m_autoCaptureTime->text().toInt();
    CMainIni::setShowBitRate(m_bitRate->isChecked());
    CMainIni::setForbidChange(m_forbidChange->isChecked());
    CMainIni::setModifyIpStart(m_startIp->text().toInt());
    CMainIni::setModifyIpEnd(m_endIp->text().toInt());
    if (interval < kMinCaptureSeconds) {
        FancyMessageBox::showMessage(tr("Auto capture time interval must be more than 30 seconds"));
        return;
    }
    CMainIni::setAutoCapture(autoCapture);
    CMainIni::setAutoCaptureTime(interval);
    emit sig_autoCapture(autoCapture, interval);

    CMainIni::setAutoStream(m_autoSelectStream->isChecked());
    const int days = valueAtIndex(kDaysChoices, m_logRetention->currentIndex());
    CMainIni::setLogSavingDays(days);
    CSqlLogManager::instance()->setLogSavingDays(days);
    CMainIni::setMaxAlarmInfoNum(valueAtIndex(kAlarmCountChoices, m_alarmInfoNum->currentIndex()));
    const int level = m_fluency->currentData().toInt();
    if (level != CMainIni::getFluencyLevel())
        CGlobalLogic::Instance()->setFluencylevel(level);
    CMainIni::setFluencyLevel(level);
    CMainIni::setPlaybackDownFormat(m_downloadFormat->currentIndex());
    CMainIni::setAutoSyncSystemTime(m_autoSyncTime->isChecked());
    CMainIni::setResumePreview(m_resumePreview->isChecked());
    storeAutoStart();
    storeFolders();
    CMainIni::setShowWizard(m_showWizard->isChecked());
    CMainIni::setAutoLogin(m_autoLogin->isChecked());
    CMainIni::setSavePassword(m_rememberPassword->isChecked());
    if (m_rememberPassword->isChecked())
        storeRememberedLogin();
    CMainIni::setAutoRealPlay(m_startRealplay->isChecked());

    const QString language = m_language->currentData().toString();
    if (language != CMainIni::getLanguage() || m_showAlarmTips->isChecked() != CMainIni::getShowAlarmTips()) {
        CMainIni::setLanguage(language);
        CMainIni::setShowAlarmTips(m_showAlarmTips->isChecked());
        // A restart over a failed save would start without the new language.
        if (!writes.allWritten()) {
            FancyMessageBox::showMessage(writes.failureText());
            return;
        }
        askRestart();
        return;
    }
    FancyMessageBox::showMessage(writes.allWritten() ? tr("Success!") : writes.failureText());
}

void CSysBaseConfig::storeAutoStart()
{
    autoStartEntry().apply(m_autoStartApp->isChecked());
}

void CSysBaseConfig::storeFolders()
{
    CGlobalLogic *gateway = CGlobalLogic::Instance();
    gateway->setCapturePath(libraryFolder(m_picturePath->text()));
    gateway->setDownloadPath(libraryFolder(m_downloadPath->text()));
    gateway->setAlarmRecordPath(libraryFolder(m_alarmRecordPath->text()));
    CMainIni::setLogExportPath(m_logPath->text());
}

void CSysBaseConfig::storeRememberedLogin()
{
    const Tavrin_UserInfo user = signedInUser();
    char enciphered[kPasswordBufferSize] = {};
    const QByteArray clear = TextField::readBytes(user.Password, sizeof user.Password);
    encryptPassword(clear.constData(), enciphered, sizeof enciphered);
    CMainIni::setLoginInfo(fieldText(user.Name), QString::fromLatin1(enciphered), user.Kind);
}

void CSysBaseConfig::askRestart()
{
    const int answer = CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                                             tr("Do you want to restart this application immediately?"),
                                             tr("Yes"), tr("No"));
    if (answer != 0)
        return;
    recordOpenLivePages();
    if (CMainIni::getResumePreview())
        CGlobalData::Instance()->savePreview(CMainIni::userFolderPath());
    QCoreApplication::exit(kRestartExitCode);
}

// The live pages open now, with their window counts, so the next start can
// open them again.
void CSysBaseConfig::recordOpenLivePages()
{
    IPageNavigator *navigator = IPageNavigator::instance();
    CGlobalData *data = CGlobalData::Instance();
    for (int slot = 0; slot < CGlobalData::kPreviewPages; ++slot) {
        const bool open = navigator && navigator->isMonitorOpened(slot);
        data->setPreviewPageOpen(slot, open);
        if (!open)
            continue;
        if (auto *page = qobject_cast<CRealPlayWidget *>(navigator->getFuncWidget(FuncWidget_Monitor1 + slot)))
            data->setPreviewPageWndCount(slot, page->getWindowMode());
    }
}

void CSysBaseConfig::selectLanguageByCaption(const QString &caption)
{
    const int index = m_language->findText(caption, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_language->setCurrentIndex(index >= 0 ? index : 0);
}

void CSysBaseConfig::onSettingDefault()
{
    // "Default" stores four values at once; it says nothing unless one fails.
    CSettingsWriteCheck writes;
    m_logRetention->setCurrentIndex(0);
    m_alarmInfoNum->setCurrentIndex(0);
    CMainIni::setLogSavingDays(kDaysChoices[0]);
    // Through the settings store, so the alarm list's limit follows at once.
    CMainIni::setMaxAlarmInfoNum(m_alarmInfoNum->currentText().toInt());
    CSqlLogManager::instance()->setLogSavingDays(kDaysChoices[0]);
    const QString userFolder = CMainIni::userFolderPath();
    m_picturePath->setText(userFolder + QStringLiteral("/pictures"));
    m_downloadPath->setText(userFolder + QStringLiteral("/downloads"));
    m_alarmRecordPath->setText(userFolder + QStringLiteral("/AlarmRecord"));
    selectLanguageByCaption(tr("SimpChinese"));
    for (QCheckBox *box : {m_autoCapture, m_bitRate, m_forbidChange, m_autoStartApp, m_resumePreview,
                           m_autoSelectStream, m_startRealplay})
        box->setChecked(false);
    m_showAlarmTips->setChecked(true);
    for (QCheckBox *box : {m_showWizard, m_autoLogin, m_rememberPassword})
        box->setChecked(false);
    m_autoCaptureTime->setText(QString::number(kDefaultCaptureSeconds));
    m_startIp->setText(QString::number(kDefaultStartIp));
    m_endIp->setText(QString::number(kDefaultEndIp));
    m_fluency->setCurrentIndex(m_fluency->findData(kDefaultFluency));
    m_downloadFormat->setCurrentIndex(0);
    if (CMainIni::getFluencyLevel() != kDefaultFluency)
        CGlobalLogic::Instance()->setFluencylevel(kDefaultFluency);
    CMainIni::setFluencyLevel(kDefaultFluency);
    m_autoSyncTime->setChecked(true);
    CMainIni::setAutoSyncSystemTime(true);
    m_logPath->setText(userFolder + QStringLiteral("/log"));
    if (!writes.allWritten())
        FancyMessageBox::showMessage(writes.failureText());
}

bool CSysBaseConfig::chooseFolder(QLineEdit *edit, int maxLength)
{
    const QString start = edit->text().isEmpty() ? QStringLiteral("/home") : edit->text();
    const QString folder = CFileChooser::existingFolder(this, tr("Open Directory"), start);
    if (folder.isEmpty())
        return false;
    if (maxLength >= 0 && folder.size() > maxLength) {
        FancyMessageBox::showMessage(tr("Download path is too long, please reset the download path"));
        return false;
    }
    edit->setText(folder);
    return true;
}

void CSysBaseConfig::onOpenFilePath() { chooseFolder(m_picturePath); }
void CSysBaseConfig::onOpenDownloadFilePath() { chooseFolder(m_downloadPath, kMaxDownloadPathLength); }
void CSysBaseConfig::onOpenLogFilePath() { chooseFolder(m_logPath); }
void CSysBaseConfig::onAlarmRecordFilePath() { chooseFolder(m_alarmRecordPath); }

void CSysBaseConfig::onCheckRememberPswStateChanged(int state)
{
    if (state != Qt::Checked) {
        m_autoStartApp->setChecked(false);
        m_autoLogin->setChecked(false);
    }
}

void CSysBaseConfig::onCheckAutoLoginStateChanged(int state)
{
    if (state != Qt::Checked)
        m_autoStartApp->setChecked(false);
}

void CSysBaseConfig::onCheckAutoStartAppStateChanged(int state)
{
    if (state == Qt::Checked) {
        m_rememberPassword->setChecked(true);
        m_autoLogin->setChecked(true);
    }
}

void CSysBaseConfig::onAutoCaptureStateChanged(int state)
{
    m_autoCaptureTime->setEnabled(state == Qt::Checked);
}
