#include "CSystemConfig.h"

#include "CDSTSettingDlg.h"
#include "Clock.h"
#include "DeviceValueItem.h"
#include "GuiLogging.h"
#include "SerialLineCombos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>
#include <limits>
#include <cstdlib>
#include <cstring>

namespace {

// GENERAL_CONFIG_INFO: integers 32-bit little-endian, names 64 bytes.
constexpr int kTimeZoneOffered = 0;
constexpr int kSecondTimeZoneFlag = 1;
constexpr int kTimeZoneMinutes = 220; // minutes west of UTC
constexpr int kLanguageCount = 228;
constexpr int kLanguageNames = 232;
constexpr int kMaxLanguages = 128;
constexpr int kStandardCount = 8424;
constexpr int kStandardNames = 8428;
constexpr int kMaxStandards = 3;
constexpr int kNameWidth = 64;
constexpr int kYear = 8620, kMonth = 8624, kDay = 8628, kHour = 8636, kMinute = 8640, kSecond = 8644;
constexpr int kDiskFull = 8656;
constexpr int kStandbyMinutes = 8732;
constexpr int kVideoStandard = 8736;
constexpr int kLanguage = 8740;
constexpr int kDateFormat = 8744;
constexpr int kDateSeparator = 8748;
constexpr int kTimeFormat = 8752;
constexpr int kDstOn = 8756;

constexpr int kMaxStandby = 60;
constexpr int kListWidth = 120;

// Item values of the time zones: the offset from UTC as signed HHMM.
const int kTimeZones[] = {-1200, -1100, -1000, -900, -800, -700, -600, -500, -400, -330, -300,
                          -200,  -100,  0,     100,  200,  300,  330,  400,  430,  500,  530,
                          545,   600,   630,   700,  800,  900,  930,  1000, 1100, 1200, 1300};

// The device's language names as the record writes them; the index is the
// record's language value, and the name is translated for the list.
const char *const kLanguages[] = {
    QT_TRANSLATE_NOOP("CSystemConfig", "English"),    QT_TRANSLATE_NOOP("CSystemConfig", "SimpChinese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "TradChinese"), QT_TRANSLATE_NOOP("CSystemConfig", "Italian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Spanish"),    QT_TRANSLATE_NOOP("CSystemConfig", "Japanese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Russian"),    QT_TRANSLATE_NOOP("CSystemConfig", "French"),
    QT_TRANSLATE_NOOP("CSystemConfig", "German"),     QT_TRANSLATE_NOOP("CSystemConfig", "Portugal"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Turkey"),     QT_TRANSLATE_NOOP("CSystemConfig", "Poland"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Romanian"),   QT_TRANSLATE_NOOP("CSystemConfig", "Hungarian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Finnish"),    QT_TRANSLATE_NOOP("CSystemConfig", "Estonian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Korean"),     QT_TRANSLATE_NOOP("CSystemConfig", "Farsi"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Dansk"),      QT_TRANSLATE_NOOP("CSystemConfig", "Thai"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Greek"),      QT_TRANSLATE_NOOP("CSystemConfig", "Vietnamese"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Ukrainian"),  QT_TRANSLATE_NOOP("CSystemConfig", "Brazilian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Hebrew"),     QT_TRANSLATE_NOOP("CSystemConfig", "Indonesian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Arabic"),     QT_TRANSLATE_NOOP("CSystemConfig", "Swedish"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Czech"),      QT_TRANSLATE_NOOP("CSystemConfig", "Bulgarian"),
    QT_TRANSLATE_NOOP("CSystemConfig", "Slovakia"),   QT_TRANSLATE_NOOP("CSystemConfig", "Dutch")};

QString timeZoneText(qint64 value)
{
    const QChar sign = value < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const qint64 magnitude = std::abs(value);
    return QStringLiteral("[UTC%1%2:%3]")
        .arg(sign)
        .arg(magnitude / 100, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// Minutes west of UTC to the signed HHMM of an item, and back; C++'s
// truncating division and remainder keep the sign on both parts. 64-bit:
// a device may send any 32-bit number.
qint64 timeZoneValue(qint64 minutesWest)
{
    return -(minutesWest / 60 * 100 + minutesWest % 60);
}

int minutesWest(int value)
{
    return -(value / 100 * 60 + value % 100);
}

QComboBox *listCombo(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaximumWidth(kListWidth);
    box->addItems(items);
    return box;
}

} // namespace

CSystemConfig::CSystemConfig(QWidget *parent) : CConfigPageBase(parent)
{
    setObjectName(QStringLiteral("DeviceConfigWidget_CSystemConfig"));
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    resize(855, 504);
    createWidgets();
    createLayout();
    connect(toolButtonDSTSetting, &QToolButton::clicked, this, &CSystemConfig::onBtnDstSetting);
    connect(checkBoxDST, &QCheckBox::stateChanged, this, &CSystemConfig::onEnableDst);
    connect(dateEditDate, &QDateEdit::dateChanged, this, [this] {
        m_dateEdited = m_dateEdited || !m_filling;
        clockEdited(true);
    });
    connect(timeEditTime, &QTimeEdit::timeChanged, this, [this] {
        m_timeEdited = m_timeEdited || !m_filling;
        clockEdited(false);
    });
}

void CSystemConfig::createWidgets()
{
    labelTimeZone = namedChild<QLabel>("labelTimeZone", tr("TimeZone"));
    comboBoxTimeZone = new QComboBox(this);
    comboBoxTimeZone->setObjectName(QStringLiteral("comboBoxTimeZone"));
    for (int value : kTimeZones)
        comboBoxTimeZone->addItem(tr(qPrintable(timeZoneText(value))), value);
    dateEditDate = new QDateEdit(this);
    dateEditDate->setObjectName(QStringLiteral("dateEditDate"));
    timeEditTime = new QTimeEdit(this);
    timeEditTime->setObjectName(QStringLiteral("timeEditTime"));
    checkBoxDST = namedChild<QCheckBox>("checkBoxDST", tr("DST"));
    toolButtonDSTSetting = new QToolButton(this);
    toolButtonDSTSetting->setObjectName(QStringLiteral("NormalControlButton"));
    toolButtonDSTSetting->setText(tr("Setting"));
    toolButtonDSTSetting->setMaximumHeight(30);
    comboBoxDateFormat = listCombo(this, "comboBoxDateFormat", {tr("YYMMDD"), tr("MMDDYY"), tr("DDMMYY")});
    comboBoxDateSeparator = listCombo(this, "comboBoxDateSeparator", {".", "-", "/"});
    comboBoxTimeFormat = listCombo(this, "comboBoxTimeFormat", {tr("24H"), tr("12H")});
    comboBoxLanguage = listCombo(this, "comboBoxLanguage", {});
    comboBoxOprWhenDiskFull = listCombo(this, "comboBoxOprWhenDiskFull", {tr("StopRecord"), tr("OverWrite")});
    comboBoxVideoStandard = listCombo(this, "comboBoxVideoStandard", {});
    lineEditStandbyTime = new QLineEdit(this);
    lineEditStandbyTime->setObjectName(QStringLiteral("lineEditStandbyTime"));
    lineEditStandbyTime->setMaximumWidth(kListWidth);
    lineEditStandbyTime->setValidator(new QIntValidator(0, kMaxStandby, lineEditStandbyTime));
}

void CSystemConfig::createLayout()
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(40, 40, 40, 40);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(15);
    grid->addWidget(labelTimeZone, 0, 0);
    grid->addWidget(comboBoxTimeZone, 0, 1, 1, 3);
    grid->addWidget(namedChild<QLabel>("label_2", tr("System Time")), 1, 0);
    auto *clock = new QHBoxLayout;
    for (QWidget *widget : QList<QWidget *>{dateEditDate, timeEditTime, checkBoxDST, toolButtonDSTSetting})
        clock->addWidget(widget);
    clock->addStretch(1);
    grid->addLayout(clock, 1, 1, 1, 5);
    const QList<QPair<QLabel *, QComboBox *>> rows = {
        {namedChild<QLabel>("label_3", tr("Date Format")), comboBoxDateFormat},
        {namedChild<QLabel>("label_4", tr("Date Separator")), comboBoxDateSeparator},
        {namedChild<QLabel>("label_5", tr("Time Format")), comboBoxTimeFormat},
        {namedChild<QLabel>("label_6", tr("Language")), comboBoxLanguage},
        {namedChild<QLabel>("label_7", tr("Operation When Disk Full")), comboBoxOprWhenDiskFull},
        {namedChild<QLabel>("label_8", tr("Video Standard")), comboBoxVideoStandard}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(rows[row].first, row + 2, 0);
        grid->addWidget(rows[row].second, row + 2, 1);
    }
    grid->addWidget(namedChild<QLabel>("label_9", tr("Standby Time")), 8, 0);
    auto *standby = new QHBoxLayout;
    standby->setObjectName(QStringLiteral("horizontalLayout"));
    standby->addWidget(lineEditStandbyTime);
    standby->addWidget(namedChild<QLabel>("label_10", tr("Minutes")));
    grid->addLayout(standby, 8, 1);
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(5, 1);
    QHBoxLayout *buttons = createButtonRow(QStringLiteral("NormalControlButton"));
    buttons->setSpacing(15);
    grid->addLayout(buttons, 10, 0, 1, 9);
}

void CSystemConfig::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    qCDebug(lcDevConfig) << "updateSystemConfig";
    setControlsEnabled(ok != 0);
    showTimeZone();
    const bool dst = int32At(kDstOn) != 0;
    checkBoxDST->setChecked(dst);
    toolButtonDSTSetting->setEnabled(dst);
    showClock();
    selectIndexOrNone(comboBoxDateFormat, int32At(kDateFormat));
    selectIndexOrNone(comboBoxDateSeparator, int32At(kDateSeparator));
    selectIndexOrNone(comboBoxTimeFormat, int32At(kTimeFormat));
    showLanguages();
    selectIndexOrNone(comboBoxOprWhenDiskFull, int32At(kDiskFull));
    showVideoStandards();
    lineEditStandbyTime->setText(QString::number(int32At(kStandbyMinutes)));
    if (ok == 0)
        DeviceValueItem::removeAll(this); // the zeros of a failed read are no device value
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

void CSystemConfig::showTimeZone()
{
    const bool offered = byteAt(kTimeZoneOffered) != 0 && byteAt(kSecondTimeZoneFlag) == 0;
    comboBoxTimeZone->setHidden(!offered);
    labelTimeZone->setHidden(!offered);
    // The items' values lie within a day; a value past int matches none.
    const qint64 value = timeZoneValue(int32At(kTimeZoneMinutes));
    const int itemValue = int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    DeviceValueItem::selectData(comboBoxTimeZone, itemValue, timeZoneText(value));
}

void CSystemConfig::showClock()
{
    const QDate date(int32At(kYear), int32At(kMonth), int32At(kDay));
    const QTime time(int32At(kHour), int32At(kMinute), int32At(kSecond));
    m_filling = true;
    // The editors cannot hold an invalid value and would keep the one shown
    // before (another device's clock, or their own 1 Jan 2000): a clock the
    // record does not hold (all zeros, a failed read) shows as none.
    showNoClock(!date.isValid() || !time.isValid());
    if (date.isValid())
        dateEditDate->setDate(date);
    if (time.isValid())
        timeEditTime->setTime(time);
    m_filling = false;
    m_readClock = QDateTime(date, time, Qt::UTC);
    m_readAtMs = Clock::instance().monotonicMs();
    m_dateEdited = false;
    m_timeEdited = false;
}

void CSystemConfig::showNoClock(bool none)
{
    const QString blank = none ? QStringLiteral("--") : QString();
    dateEditDate->setSpecialValueText(blank);
    timeEditTime->setSpecialValueText(blank);
    if (none) {
        dateEditDate->setDate(dateEditDate->minimumDate());
        timeEditTime->setTime(timeEditTime->minimumTime());
    }
}

// An edit gives the clock a value and the editors show it from then on; a
// time typed alone leaves the date shown as none, since it goes out alone.
void CSystemConfig::clockEdited(bool date)
{
    if (m_filling)
        return;
    m_filling = true;
    if (date)
        showNoClock(false);
    else
        timeEditTime->setSpecialValueText(QString());
    m_filling = false;
}

// Names outside the language table are left out; the stored language is
// selected by its table index, or shown as the device's own item when the
// device does not offer it.
void CSystemConfig::showLanguages()
{
    comboBoxLanguage->clear();
    const int count = std::clamp(int32At(kLanguageCount), 0, kMaxLanguages);
    for (int i = 0; i < count; ++i) {
        const QString name = textAt(kLanguageNames + kNameWidth * i, kNameWidth);
        const auto *found = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                         [&](const char *known) { return name == QLatin1String(known); });
        if (found != std::end(kLanguages))
            comboBoxLanguage->addItem(tr(*found), int(found - std::begin(kLanguages)));
    }
    const int stored = int32At(kLanguage);
    const bool known = stored >= 0 && stored < int(std::size(kLanguages));
    DeviceValueItem::selectData(comboBoxLanguage, stored, known ? tr(kLanguages[stored]) : QString::number(stored));
}

void CSystemConfig::showVideoStandards()
{
    comboBoxVideoStandard->clear();
    const int count = std::clamp(int32At(kStandardCount), 0, kMaxStandards);
    for (int i = 0; i < count; ++i) {
        const QString name = textAt(kStandardNames + kNameWidth * i, kNameWidth);
        comboBoxVideoStandard->addItem(QCoreApplication::translate("CSystemConfig", qPrintable(name)));
    }
    selectIndexOrNone(comboBoxVideoStandard, int32At(kVideoStandard));
}

// A list left without a selection, or showing the device's own item (a
// stored value it does not hold), sends the device's value back.
void CSystemConfig::onSaveConfig()
{
    saveTimeZone();
    setInt32At(kDstOn, checkBoxDST->isChecked() ? 1 : 0);
    saveClock();
    saveIndex(kDateFormat, comboBoxDateFormat);
    saveIndex(kDateSeparator, comboBoxDateSeparator);
    saveIndex(kTimeFormat, comboBoxTimeFormat);
    saveIndex(kDiskFull, comboBoxOprWhenDiskFull);
    if (!DeviceValueItem::keepsStored(comboBoxLanguage))
        setInt32At(kLanguage, comboBoxLanguage->currentData().toInt());
    saveIndex(kVideoStandard, comboBoxVideoStandard);
    setInt32At(kStandbyMinutes, lineEditStandbyTime->text().toInt());
    CConfigPageBase::onSaveConfig();
}

void CSystemConfig::saveTimeZone()
{
    if (!DeviceValueItem::keepsStored(comboBoxTimeZone))
        setInt32At(kTimeZoneMinutes, minutesWest(comboBoxTimeZone->currentData().toInt()));
}

// An edited date or time is sent as the two edits show it, together; a
// clock left alone sends the device's clock as read, advanced by the time
// since. A clock the device gave as no valid time stays as the device sent
// it. What was sent becomes the reference for the next save, so a later
// Apply does not set the device back to the time edited before.
void CSystemConfig::saveClock()
{
    const qint64 nowMs = Clock::instance().monotonicMs();
    // A time typed over a clock the device gave without a valid date keeps
    // the record's date fields: the date editor shows none.
    if (m_timeEdited && !m_dateEdited && !m_readClock.isValid()) {
        setInt32At(kHour, timeEditTime->time().hour());
        setInt32At(kMinute, timeEditTime->time().minute());
        setInt32At(kSecond, timeEditTime->time().second());
        m_timeEdited = false;
        return;
    }
    const bool edited = m_dateEdited || m_timeEdited;
    const QDateTime sent = edited ? QDateTime(dateEditDate->date(), timeEditTime->time(), Qt::UTC)
        : m_readClock.isValid()   ? m_readClock.addMSecs(nowMs - m_readAtMs)
                                  : QDateTime();
    if (!sent.isValid())
        return;
    setInt32At(kYear, sent.date().year());
    setInt32At(kMonth, sent.date().month());
    setInt32At(kDay, sent.date().day());
    setInt32At(kHour, sent.time().hour());
    setInt32At(kMinute, sent.time().minute());
    setInt32At(kSecond, sent.time().second());
    m_readClock = sent;
    m_readAtMs = nowMs;
    m_dateEdited = false;
    m_timeEdited = false;
}

void CSystemConfig::saveIndex(int offset, const QComboBox *box)
{
    if (box->currentIndex() >= 0)
        setInt32At(offset, box->currentIndex());
}

void CSystemConfig::onEnableDst(int state)
{
    toolButtonDSTSetting->setEnabled(state == Qt::Checked);
}

// The dialog edits copies of the two points; they reach the record only
// when it is accepted, and the device only with the page's next save. The
// points take the clock's year first, whatever the dialog's answer.
void CSystemConfig::onBtnDstSetting()
{
    CDSTSettingDlg dialog(nullptr);
    DSTPoint begin;
    DSTPoint end;
    std::memcpy(&begin, buffer() + kDstBegin, sizeof begin);
    std::memcpy(&end, buffer() + kDstEnd, sizeof end);
    begin.year = end.year = int32At(kYear);
    std::memcpy(buffer() + kDstBegin, &begin, sizeof begin);
    std::memcpy(buffer() + kDstEnd, &end, sizeof end);
    dialog.setDSTConfig(&begin, &end);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.onSaveConfig();
    dialog.getDSTConfig(&begin, &end);
    std::memcpy(buffer() + kDstBegin, &begin, sizeof begin);
    std::memcpy(buffer() + kDstEnd, &end, sizeof end);
}
