#include "CAlarmPeriod.h"

#include "Clock.h"
#include "FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kDialogWidth = 785;
constexpr int kDialogHeight = 615;
constexpr int kShownSections = 4;
constexpr int kFieldsPerRow = 4; // begin hour, begin minute, end hour, end minute
constexpr int kMinutesPerDay = 1440;
constexpr int kTickHeight = 7;
constexpr int kColumns = 12; // two hours each

// Without the minus sign the original allowed: a negative time would reach
// the device as typed.
const char *const kHourPattern = "^(24|[0-9]?\\d?)$";
const char *const kMinutePattern = "^(60|[0-9]?\\d?)$";

const char *const kDayNames[] = {QT_TRANSLATE_NOOP("CAlarmPeriod", "Sunday"),
                                 QT_TRANSLATE_NOOP("CAlarmPeriod", "Monday"),
                                 QT_TRANSLATE_NOOP("CAlarmPeriod", "Tuesday"),
                                 QT_TRANSLATE_NOOP("CAlarmPeriod", "Wednesday"),
                                 QT_TRANSLATE_NOOP("CAlarmPeriod", "Thursday"),
                                 QT_TRANSLATE_NOOP("CAlarmPeriod", "Friday"),
                                 QT_TRANSLATE_NOOP("CAlarmPeriod", "Saturday")};
const char *const kDayLabelNames[] = {"labelSunday",   "labelMonday", "labelTuesday", "labelWednesday",
                                      "labelThursday", "labelFriday", "labelSaturday"};

bool isHourField(int field)
{
    return field % 2 == 0;
}

int sectionMinutes(int hour, int minute)
{
    return hour * 60 + minute;
}

} // namespace

CAlarmPeriod::CAlarmPeriod(QWidget *parent) : CBoxDialog(QStringLiteral("PeriodSettingDlg"), parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("CAlarmPeriod"));
    setFixedSize(kDialogWidth, kDialogHeight);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    }
    createWidgets();
    for (int row = kShownSections; row < WEEK_SECTIONS_PER_DAY; ++row)
        hideRow(row);
    for (int day = 0; day < WEEK_DAYS; ++day)
        comboBoxWeek->addItem(tr(kDayNames[day]), day);
    comboBoxWeek->addItem(tr("All days"), kAllDays);
    connect(toolButtonOK, &QToolButton::clicked, this, &CAlarmPeriod::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CAlarmPeriod::onbtnCancel);
    connect(comboBoxWeek, &QComboBox::currentIndexChanged, this, &CAlarmPeriod::onWeekChanged);
    // Linked once here rather than on every load: the busy flag keeps the
    // fills from writing back, which is all the later linking achieved.
    for (QLineEdit *edit : timeEdits)
        connect(edit, &QLineEdit::textChanged, this, &CAlarmPeriod::onTimeChanged);
    for (QCheckBox *check : timeChecks)
        connect(check, &QCheckBox::stateChanged, this, &CAlarmPeriod::onTimeStateChanged);
}

void CAlarmPeriod::createWidgets()
{
    auto *labelWeek = new QLabel(tr("Week"), this);
    labelWeek->setObjectName(QStringLiteral("labelWeek"));
    labelWeek->setGeometry(40, 80, 61, 21);
    comboBoxWeek = new QComboBox(this);
    comboBoxWeek->setObjectName(QStringLiteral("comboBoxWeek"));
    comboBoxWeek->setGeometry(120, 80, 161, 22);
    for (int row = 0; row < WEEK_SECTIONS_PER_DAY; ++row)
        createRow(row);
    for (int day = 0; day < WEEK_DAYS; ++day) {
        auto *label = new QLabel(tr(kDayNames[day]), this);
        label->setObjectName(QLatin1String(kDayLabelNames[day]));
        label->setGeometry(40, 250 + 30 * day, 71, 21);
    }
    widgetTimeLine = new QWidget(this);
    widgetTimeLine->setObjectName(QStringLiteral("widgetTimeLine"));
    widgetTimeLine->setGeometry(120, 250, 541, 201);
    // The dialog draws the time line under this placeholder.
    widgetTimeLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    widgetTimeLine->setAttribute(Qt::WA_NoSystemBackground);
    toolButtonOK = new QToolButton(this);
    toolButtonOK->setText(tr("OK"));
    toolButtonOK->setGeometry(270, 480, 81, 31);
    toolButtonCancel = new QToolButton(this);
    toolButtonCancel->setText(tr("Cancel"));
    toolButtonCancel->setGeometry(410, 480, 81, 31);
    toolButtonOK->setObjectName(QStringLiteral("NormalControlButton"));
    toolButtonCancel->setObjectName(QStringLiteral("NormalControlButton"));
}

// Row N: its check box and a strip "hh : mm -- hh : mm"; odd rows on the
// left, even rows on the right, two rows per line.
void CAlarmPeriod::createRow(int row)
{
    const int number = row + 1;
    const int y = 120 + 40 * (row / 2);
    const bool left = row % 2 == 0;
    auto *check = new QCheckBox(this);
    check->setObjectName(QStringLiteral("checkBoxTime%1").arg(number));
    check->setGeometry(left ? 40 : 360, y, 70, 22);
    auto *strip = new QWidget(this);
    strip->setGeometry(left ? 120 : 440, y, 218, 22);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    static const char *const kEditNames[] = {"lineEditBeginHour", "lineEditBeginMinter", "lineEditEndHour",
                                             "lineEditEndMinter"};
    for (int field = 0; field < kFieldsPerRow; ++field) {
        if (field == 1 || field == 3)
            layout->addWidget(new QLabel(QStringLiteral(":"), strip));
        if (field == 2)
            layout->addWidget(new QLabel(QStringLiteral("--"), strip));
        auto *edit = new QLineEdit(strip);
        edit->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(kEditNames[field])).arg(number));
        edit->setMaxLength(2);
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QLatin1String(isHourField(field) ? kHourPattern : kMinutePattern)), edit));
        layout->addWidget(edit);
        timeEdits.append(edit);
    }
    timeChecks.append(check);
    m_rowWidgets[row] = {check, strip};
}

void CAlarmPeriod::hideRow(int row)
{
    for (QWidget *widget : m_rowWidgets[row])
        widget->hide();
}

void CAlarmPeriod::setAlarmPeriod(const WeekSchedule *schedule, bool flag)
{
    m_working = schedule ? *schedule : WeekSchedule{};
    m_entry = m_working;
    m_flag = flag;
    const int today = Clock::instance().now().date().dayOfWeek() % 7; // Qt counts Sunday as 7
    if (comboBoxWeek->count() == 0)
        return;
    // A load always shows the loaded schedule: what the rows held before
    // belongs to the previous use and is not checked.
    m_loading = true;
    comboBoxWeek->setCurrentIndex(-1);
    comboBoxWeek->setCurrentIndex(today);
    onWeekChanged(today);
    m_loading = false;
}

// A change of day first checks the rows shown: rows that fail stay on their
// own day (with the message OK would give) instead of being left half on the
// new one, where the next edit would write them into the wrong day.
void CAlarmPeriod::onWeekChanged(int index)
{
    if (index < 0)
        return;
    if (!m_loading && m_shownDay >= 0 && index != m_shownDay && !sectionsValid()) {
        FancyMessageBox::showMessage(tr("begin time bigger than the end time"));
        const QSignalBlocker blocker(comboBoxWeek);
        comboBoxWeek->setCurrentIndex(m_shownDay);
        return;
    }
    fillRows(index);
}

void CAlarmPeriod::fillRows(int index)
{
    m_busy = true;
    const int day = index == kAllDays ? 0 : index;
    for (int row = 0; row < WEEK_SECTIONS_PER_DAY; ++row) {
        const TimeSection &section = m_working.sections[day][row];
        const int values[kFieldsPerRow] = {section.beginHour, section.beginMinute, section.endHour,
                                           section.endMinute};
        for (int field = 0; field < kFieldsPerRow; ++field)
            timeEdits[row * kFieldsPerRow + field]->setText(QString::number(values[field]));
        timeChecks[row]->setChecked(section.enable != 0);
    }
    m_shownDay = index;
    update();
    m_busy = false;
}

QList<int> CAlarmPeriod::selectedDays() const
{
    const int index = comboBoxWeek->currentIndex();
    if (index == kAllDays)
        return {0, 1, 2, 3, 4, 5, 6};
    if (index < 0 || index >= WEEK_DAYS)
        return {};
    return {index};
}

void CAlarmPeriod::onTimeStateChanged(int)
{
    if (m_busy)
        return;
    for (int day : selectedDays())
        for (int row = 0; row < WEEK_SECTIONS_PER_DAY; ++row)
            m_working.sections[day][row].enable = timeChecks[row]->isChecked() ? 1 : 0;
    update();
}

void CAlarmPeriod::onTimeChanged(const QString &)
{
    if (m_busy)
        return;
    // The normalising edits would come back here; one pass settles them all.
    m_busy = true;
    normaliseEdits();
    m_busy = false;
    storeRows();
    update();
}

// Empty becomes 0; an hour above 24 becomes 24 and its minute 0; a minute
// above 59 becomes 59; an hour of 24 forces its minute to 0.
void CAlarmPeriod::normaliseEdits()
{
    for (int i = 0; i < timeEdits.size(); ++i) {
        QLineEdit *edit = timeEdits[i];
        if (edit->text().isEmpty())
            edit->setText(QStringLiteral("0"));
        const int value = edit->text().toInt();
        if (isHourField(i % kFieldsPerRow)) {
            if (value > 24)
                edit->setText(QStringLiteral("24"));
            if (value >= 24)
                timeEdits[i + 1]->setText(QStringLiteral("0"));
        } else if (value > 59) {
            edit->setText(QStringLiteral("59"));
        }
    }
}

int CAlarmPeriod::editValue(int row, int field) const
{
    return timeEdits[row * kFieldsPerRow + field]->text().toInt();
}

void CAlarmPeriod::storeRows()
{
    for (int day : selectedDays())
        for (int row = 0; row < WEEK_SECTIONS_PER_DAY; ++row) {
            TimeSection &section = m_working.sections[day][row];
            section.enable = timeChecks[row]->isChecked() ? 1 : 0;
            section.beginHour = editValue(row, 0);
            section.beginMinute = editValue(row, 1);
            section.endHour = editValue(row, 2);
            section.endMinute = editValue(row, 3);
        }
}

// Every checked row, shown or not, must not begin after it ends.
bool CAlarmPeriod::sectionsValid() const
{
    for (int row = 0; row < WEEK_SECTIONS_PER_DAY; ++row) {
        if (!timeChecks[row]->isChecked())
            continue;
        if (sectionMinutes(editValue(row, 0), editValue(row, 1)) > sectionMinutes(editValue(row, 2), editValue(row, 3)))
            return false;
    }
    return true;
}

void CAlarmPeriod::onbtnOK()
{
    if (!sectionsValid()) {
        FancyMessageBox::showMessage(tr("begin time bigger than the end time"));
        return;
    }
    if (comboBoxWeek->currentIndex() == kAllDays)
        for (int day = 1; day < WEEK_DAYS; ++day)
            for (int row = 0; row < kShownSections; ++row) {
                const TimeSection &sunday = m_working.sections[0][row];
                TimeSection &section = m_working.sections[day][row];
                section.enable = sunday.enable;
                section.beginHour = sunday.beginHour;
                section.beginMinute = sunday.beginMinute;
                section.endHour = sunday.endHour;
                section.endMinute = sunday.endMinute;
            }
    accept();
    emit getAlarmPeriod();
}

void CAlarmPeriod::onbtnCancel()
{
    m_working = m_entry;
    reject();
}

void CAlarmPeriod::showEvent(QShowEvent *event)
{
    computeTimeLine();
    CBoxDialog::showEvent(event);
}

void CAlarmPeriod::layoutAreas()
{
    computeTimeLine();
}

// Seven day rows and twelve two-hour columns over the placeholder's
// rectangle; the last line of each closes the area.
void CAlarmPeriod::computeTimeLine()
{
    const QRect area = widgetTimeLine->geometry();
    m_left = area.x();
    m_right = area.x() + area.width();
    m_top = area.y();
    m_bottom = area.y() + area.height();
    m_width = area.width();
    const int rowStep = (m_bottom - m_top) / WEEK_DAYS;
    for (int i = 0; i < WEEK_DAYS; ++i)
        m_rowY[i] = m_top + i * rowStep;
    m_rowY[WEEK_DAYS] = m_bottom;
    const int columnStep = (m_right - m_left) / kColumns;
    for (int j = 0; j < kColumns; ++j)
        m_columnX[j] = m_left + j * columnStep;
    m_columnX[kColumns] = m_right;
}

void CAlarmPeriod::paintEvent(QPaintEvent *event)
{
    if (m_width == 0)
        computeTimeLine();
    {
        QPainter painter(this);
        paintBand(painter);
        drawTimeLine(painter);
    }
    QWidget::paintEvent(event);
}

void CAlarmPeriod::drawTimeLine(QPainter &painter) const
{
    painter.setPen(QColor(255, 255, 255));
    for (int y = m_top; y <= m_bottom; ++y)
        painter.drawLine(m_left, y, m_right, y);
    painter.setPen(QColor(0, 128, 0));
    for (int day = 0; day < WEEK_DAYS; ++day)
        for (const TimeSection &section : m_working.sections[day]) {
            if (section.enable == 0)
                continue;
            const int begin = sectionMinutes(section.beginHour, section.beginMinute) * m_width / kMinutesPerDay + m_left;
            int end = sectionMinutes(section.endHour, section.endMinute) * m_width / kMinutesPerDay + m_left;
            if (begin > end)
                continue;
            end = std::min(end, m_right);
            for (int y = m_rowY[day] + 1; y < m_rowY[day + 1]; ++y)
                painter.drawLine(begin, y, end, y);
        }
    painter.setPen(QColor(0, 0, 0));
    for (int y : m_rowY)
        painter.drawLine(m_left, y, m_right, y);
    painter.drawLine(m_left, m_top, m_left, m_bottom);
    for (int day = 0; day < WEEK_DAYS; ++day)
        for (int j = 1; j < kColumns; ++j)
            painter.drawLine(m_columnX[j], m_rowY[day], m_columnX[j], m_rowY[day] + kTickHeight);
    painter.drawLine(m_right, m_top, m_right, m_bottom);
}
