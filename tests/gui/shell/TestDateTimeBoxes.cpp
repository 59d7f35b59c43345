// Every date and time box the program shows takes digits typed after a click
// into a full section ("02" typed into the minutes "10"), with the start-up
// the program runs: no page installs anything for its boxes, so the table
// holds each window that shows boxes, and a box made by nobody in particular.
#include "CAlarmLinkWidget.h"
#include "CAppStartup.h"
#include "CChronotabPeriodWidget.h"
#include "CConfigPageBase.h"
#include "CDSTSettingDlg.h"
#include "CDownloadByTimeDialog.h"
#include "CLPRBlackListOpertionWidget.h"
#include "CLightControlDialog.h"
#include "CLogInfoClient.h"
#include "CLogInfoDevice.h"
#include "CPlaybackSearchDevice.h"
#include "CPlaybackSearchLocal.h"
#include "CPlaybacktoolDate.h"
#include "CRecordConfig.h"
#include "CRecordSettings.h"
#include "CSnapConfig.h"
#include "CSnapScheduleConfig.h"
#include "CSystemConfig.h"
#include "DateTimeTyping.h"
#include "ShellTestSupport.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// A recording of 08:00:00 to 08:40:00 today: its download boxes are bounded.
Tavrin_RecordInfo recordOfToday()
{
    Tavrin_RecordInfo record;
    const QDateTime begin(QDate::currentDate(), QTime(8, 0, 0));
    record.Begin = begin.toSecsSinceEpoch();
    record.End = begin.addSecs(40 * 60).toSecsSinceEpoch();
    return record;
}

std::unique_ptr<QWidget> boxMadeLater()
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(new QDateTimeEdit(QDateTime(QDate(2026, 3, 14), QTime(9, 10, 0)), window.get()));
    return window;
}

// One section of a box, the digits that change it, and the value that
// follows: the minutes where the box shows them, else the year. The value
// stays in the box's range (the download boxes are bounded by the record).
struct Typing
{
    QDateTimeEdit::Section section = QDateTimeEdit::NoSection;
    QString digits;
    QDateTime value;
};

Typing typingFor(const QDateTimeEdit *box)
{
    const QDateTime now = box->dateTime();
    const auto inRange = [box](const QDateTime &value) {
        return value >= box->minimumDateTime() && value <= box->maximumDateTime();
    };
    if (box->displayedSections() & QDateTimeEdit::MinuteSection) {
        for (int step : {15, 45, 5, 55}) {
            const int minute = (now.time().minute() + step) % 60;
            const QDateTime value(now.date(),
                                  QTime(now.time().hour(), minute, now.time().second(), now.time().msec()));
            if (inRange(value))
                return {QDateTimeEdit::MinuteSection, QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0')), value};
        }
    } else if (box->displayedSections() & QDateTimeEdit::YearSection) {
        const int width = int(box->sectionText(QDateTimeEdit::YearSection).size());
        for (int step : {-1, 1}) {
            const QDateTime value = now.addYears(step);
            if (inRange(value) && value.date().day() == now.date().day())
                return {QDateTimeEdit::YearSection,
                        QStringLiteral("%1").arg(value.date().year() % (width == 2 ? 100 : 10000), width, 10,
                                                 QLatin1Char('0')),
                        value};
        }
    }
    return {};
}

// What went wrong typing into one box, or nothing.
QString typeInto(QDateTimeEdit *box)
{
    const Typing typing = typingFor(box);
    if (typing.section == QDateTimeEdit::NoSection)
        return QStringLiteral("no section to type into");
    const QString before = box->text();
    const int start = DateTimeTest::sectionStart(box, typing.section);
    const QString shown = before.left(start) + typing.digits + before.mid(start + typing.digits.size());
    const QString problem = DateTimeTest::typeIntoSection(box, typing.section, typing.digits);
    if (!problem.isEmpty())
        return problem;
    if (box->text() != shown || box->dateTime() != typing.value)
        return QStringLiteral("typed %1 into \"%2\": it shows \"%3\", holds %4, not \"%5\"")
            .arg(typing.digits, before, box->text(), box->dateTime().toString(Qt::ISODate), shown);
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class TestDateTimeBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typedDigitsReachEveryBox_data();
    void typedDigitsReachEveryBox();

private:
    TestAppDir m_app;
    std::unique_ptr<CAppStartup> m_startup;
    Tavrin_RecordInfo m_record = recordOfToday();
    Tavrin_ChronotabTimeInfo m_plan;
};

void TestDateTimeBoxes::initTestCase()
{
    QVERIFY(ShellTest::prepareAppDir(m_app));
    m_startup = std::make_unique<CAppStartup>(*qApp);
    m_startup->prepare();
}

void TestDateTimeBoxes::typedDigitsReachEveryBox_data()
{
    QTest::addColumn<WindowMaker>("make");
    const auto row = [](const char *name, WindowMaker make) { QTest::newRow(name) << make; };
    row("download by time", [this] { return std::make_unique<CDownloadByTimeDialog>(&m_record, nullptr); });
    row("device playback search", [] { return std::make_unique<CPlaybackSearchDevice>(nullptr); });
    row("local playback search", [] { return std::make_unique<CPlaybackSearchLocal>(nullptr); });
    row("playback day", [] { return std::make_unique<CPlaybacktoolDate>(nullptr); });
    row("client log search", [] { return std::make_unique<CLogInfoClient>(nullptr); });
    row("device log search", [] { return std::make_unique<CLogInfoDevice>(nullptr); });
    row("alarm link times", [] { return std::make_unique<CAlarmLinkWidget>(nullptr); });
    row("light control", [] { return std::make_unique<CLightControlDialog>(0, nullptr); });
    row("plate black list by date", [] {
        auto page = std::make_unique<CLPRBlackListOpertionWidget>(nullptr);
        page->findChild<QComboBox *>("comboBoxSeekMode")->setCurrentIndex(1); // "Date" shows the boxes
        return page;
    });
    row("device date and time", [] { return std::make_unique<CSystemConfig>(nullptr); });
    row("daylight saving", [] { return std::make_unique<CDSTSettingDlg>(nullptr); });
    row("snapshot schedule", [] { return std::make_unique<CSnapScheduleConfig>(nullptr); });
    row("snapshot plan", [] { return std::make_unique<CSnapConfig>(nullptr); });
    row("device record plan", [] { return std::make_unique<CRecordConfig>(nullptr); });
    row("record plan period", [this] { return std::make_unique<CChronotabPeriodWidget>(&m_plan, 0, nullptr); });
    row("record settings", [] { return std::make_unique<CRecordSettings>(nullptr); });
    row("a box made later", &boxMadeLater);
}

// Each shown box of the window, as the operator reaches it: a click inside a
// full section, then two digits (four for a year).
void TestDateTimeBoxes::typedDigitsReachEveryBox()
{
    QFETCH(WindowMaker, make);
    const std::unique_ptr<QWidget> window = make();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // A device page waits for the device's record with its controls off; the
    // typing does not depend on what the record holds, so they go on as
    // after a read.
    if (auto *page = qobject_cast<CConfigPageBase *>(window.get())) {
        page->setEnabled(true);
        page->setControlsEnabled(true);
    }
    QStringList problems;
    int typed = 0;
    const QList<QDateTimeEdit *> boxes = window->findChildren<QDateTimeEdit *>();
    for (int i = 0; i < boxes.size(); ++i) {
        QDateTimeEdit *box = boxes[i];
        if (!box->isVisibleTo(window.get()))
            continue;
        const QString problem = typeInto(box);
        if (!problem.isEmpty())
            problems << QStringLiteral("box %1 \"%2\": %3").arg(i).arg(box->objectName(), problem);
        ++typed;
    }
    QVERIFY2(typed > 0, "the window shows no date or time box");
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(TestDateTimeBoxes)
#include "TestDateTimeBoxes.moc"
