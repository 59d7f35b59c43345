#include "CDSTSettingDlg.h"

#include "Clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kBegin = 0;
constexpr int kEnd = 1;
constexpr int kLastWeekday = 6; // Saturday
// Dates a point without a valid one falls back to, in the current year.
constexpr int kBeginFallbackMonth = 5;
constexpr int kEndFallbackMonth = 10;

const char *const kMonths[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "January"),   QT_TRANSLATE_NOOP("CDSTSettingDlg", "February"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "March"),     QT_TRANSLATE_NOOP("CDSTSettingDlg", "April"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "May"),       QT_TRANSLATE_NOOP("CDSTSettingDlg", "June"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "July"),      QT_TRANSLATE_NOOP("CDSTSettingDlg", "August"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "September"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "October"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "November"),  QT_TRANSLATE_NOOP("CDSTSettingDlg", "December")};
const char *const kWeeks[] = {QT_TRANSLATE_NOOP("CDSTSettingDlg", "First"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Second"),
                              QT_TRANSLATE_NOOP("CDSTSettingDlg", "Third"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Fourth"),
                              QT_TRANSLATE_NOOP("CDSTSettingDlg", "Last")};
const char *const kWeekdays[] = {
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Sunday"),   QT_TRANSLATE_NOOP("CDSTSettingDlg", "Monday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Tuesday"),  QT_TRANSLATE_NOOP("CDSTSettingDlg", "Wednesday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Thursday"), QT_TRANSLATE_NOOP("CDSTSettingDlg", "Friday"),
    QT_TRANSLATE_NOOP("CDSTSettingDlg", "Saturday")};

// A combo of translated texts whose item values count from first.
template <size_t N>
QComboBox *valueCombo(QWidget *parent, const QString &name, const char *const (&texts)[N], int first)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (size_t i = 0; i < N; ++i)
        box->addItem(CDSTSettingDlg::tr(texts[i]), first + int(i));
    return box;
}

QDate pointDate(const DSTPoint &point, int fallbackMonth)
{
    const QDate date(point.year, point.month, point.day == 0 ? 1 : point.day);
    return date.isValid() ? date : QDate(Clock::instance().now().date().year(), fallbackMonth, 1);
}

QHBoxLayout *centredRow(const char *name)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->addStretch(1);
    return row;
}

} // namespace

CDSTSettingDlg::CDSTSettingDlg(QWidget *parent) : CBoxDialog(QStringLiteral("CDSTSettingDlg"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(tr("DST Setting"));
    resize(521, 234);
    radioButtonWeek = new QRadioButton(tr("Week"), this);
    radioButtonWeek->setObjectName(QStringLiteral("radioButtonWeek"));
    radioButtonDate = new QRadioButton(tr("Date"), this);
    radioButtonDate->setObjectName(QStringLiteral("radioButtonDate"));
    for (QRadioButton *radio : {radioButtonWeek, radioButtonDate})
        radio->setMinimumWidth(80);
    createRow(kBegin, "Begin", tr("Begin"));
    createRow(kEnd, "End", tr("End"));
    toolButtonOK = new QToolButton(this);
    toolButtonOK->setText(tr("OK"));
    toolButtonCancel = new QToolButton(this);
    toolButtonCancel->setText(tr("Cancel"));
    for (QToolButton *button : {toolButtonOK, toolButtonCancel}) {
        button->setObjectName(QStringLiteral("NormalControlButton"));
        button->setFixedSize(80, 25);
    }
    createLayout();
    connect(toolButtonOK, &QToolButton::clicked, this, &QDialog::accept);
    connect(toolButtonCancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(radioButtonWeek, &QRadioButton::toggled, this, &CDSTSettingDlg::onSelectWeek);
}

void CDSTSettingDlg::createRow(int index, const char *suffix, const QString &caption)
{
    PointRow &row = rows[index];
    const QString end = QLatin1String(suffix);
    row.month = valueCombo(this, "comboBoxMonth" + end, kMonths, 1);
    row.weekOfMonth = valueCombo(this, "comboBoxIndex" + end, kWeeks, 1);
    row.weekday = valueCombo(this, "comboBoxWeek" + end, kWeekdays, 0);
    row.date = new QDateEdit(this);
    row.date->setObjectName("dateEdit" + end);
    row.time = new QTimeEdit(this);
    row.time->setObjectName("timeEdit" + end);
    row.time->setDisplayFormat(QStringLiteral("hh:mm"));
    auto *label = new QLabel(caption, this);
    label->setObjectName(index == kBegin ? QStringLiteral("label") : QStringLiteral("label_2"));
    label->setFixedWidth(70);
}

void CDSTSettingDlg::createLayout()
{
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(10, 50, 10, 20);
    const auto finish = [&](QHBoxLayout *row, const QList<QWidget *> &widgets) {
        for (QWidget *widget : widgets)
            row->addWidget(widget);
        row->addStretch(1);
        layout->addLayout(row);
    };
    finish(centredRow("horizontalLayout"), {radioButtonWeek, radioButtonDate});
    const char *const rowNames[] = {"horizontalLayout_2", "horizontalLayout_3"};
    const char *const labelNames[] = {"label", "label_2"};
    for (int index : {kBegin, kEnd}) {
        const PointRow &row = rows[index];
        finish(centredRow(rowNames[index]), {findChild<QLabel *>(QLatin1String(labelNames[index])), row.month,
                                             row.weekOfMonth, row.weekday, row.date, row.time});
    }
    finish(centredRow("horizontalLayout_4"), {toolButtonOK, toolButtonCancel});
}

void CDSTSettingDlg::setDSTConfig(const DSTPoint *begin, const DSTPoint *end)
{
    if (!begin || !end)
        return;
    m_points[kBegin] = *begin;
    m_points[kEnd] = *end;
    const bool byWeek = begin->weekOfMonth != 0;
    {
        // The radio's own signal would run the switch before the rows are set.
        const QSignalBlocker blocker(radioButtonWeek);
        radioButtonWeek->setChecked(byWeek);
        radioButtonDate->setChecked(!byWeek);
    }
    showKind(byWeek);
    for (int index : {kBegin, kEnd}) {
        const DSTPoint &point = m_points[index];
        // A month or week outside the lists selects nothing, as the index says.
        rows[index].month->setCurrentIndex(point.month >= 1 && point.month <= 12 ? point.month - 1 : -1);
        if (byWeek)
            rows[index].weekOfMonth->setCurrentIndex(point.weekOfMonth >= 1 && point.weekOfMonth <= 5
                                                         ? point.weekOfMonth - 1
                                                         : -1);
        rows[index].time->setTime(QTime(point.hour, point.minute));
    }
    if (byWeek)
        showWeekdays();
    showDates();
}

void CDSTSettingDlg::getDSTConfig(DSTPoint *begin, DSTPoint *end) const
{
    if (!begin || !end)
        return;
    *begin = m_points[kBegin];
    *end = m_points[kEnd];
}

void CDSTSettingDlg::showKind(bool byWeek)
{
    for (const PointRow &row : rows) {
        row.date->setVisible(!byWeek);
        for (QComboBox *box : {row.month, row.weekOfMonth, row.weekday})
            box->setVisible(byWeek);
    }
}

void CDSTSettingDlg::showWeekdays()
{
    for (int index : {kBegin, kEnd})
        rows[index].weekday->setCurrentIndex(std::clamp(m_points[index].day, 0, kLastWeekday));
}

void CDSTSettingDlg::showDates()
{
    rows[kBegin].date->setDate(pointDate(m_points[kBegin], kBeginFallbackMonth));
    rows[kEnd].date->setDate(pointDate(m_points[kEnd], kEndFallbackMonth));
}

// Switching kind shows the stored points again: the dates and weekdays last
// handed in come back whatever the other kind's controls showed.
void CDSTSettingDlg::onSelectWeek(bool byWeek)
{
    showKind(byWeek);
    if (byWeek)
        showWeekdays();
    showDates();
}

void CDSTSettingDlg::onSaveConfig()
{
    const bool byWeek = radioButtonWeek->isChecked();
    m_points[kBegin] = readRow(kBegin, byWeek);
    m_points[kEnd] = readRow(kEnd, byWeek);
    accept();
}

DSTPoint CDSTSettingDlg::readRow(int index, bool byWeek) const
{
    const PointRow &row = rows[index];
    const QDate date = row.date->date();
    DSTPoint point = {};
    point.year = date.year();
    point.month = byWeek ? row.month->currentIndex() + 1 : date.month();
    point.weekOfMonth = byWeek ? row.weekOfMonth->currentIndex() + 1 : 0;
    point.day = byWeek ? row.weekday->currentIndex() : date.day();
    point.hour = row.time->time().hour();
    point.minute = row.time->time().minute();
    return point;
}
