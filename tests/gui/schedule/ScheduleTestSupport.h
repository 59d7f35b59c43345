#pragma once

#include "SqliteTool.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimeEdit>

namespace ScheduleTest {

// What the sqlite3 program prints for one statement (rows on lines, fields
// split by "|"), trimmed.
inline QString sqlite(const QString &database, const QString &statement)
{
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), sqliteArguments(database, {statement}));
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QStringLiteral("sqlite3 failed: ") + QString::fromUtf8(tool.readAllStandardError());
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// As an operator types a time: a click into the section that starts at
// textIndex of the shown text ("HH:mm:ss": 0, 3 or 6), then the digits as
// key presses. The event loop runs between the two, as between a person's
// click and keys. The editor's window must be the active one.
inline void typeIntoSection(QTimeEdit *edit, int textIndex, const QString &digits)
{
    auto *line = edit->findChild<QLineEdit *>();
    const QFontMetrics metrics(line->font());
    const QMargins margins = line->textMargins();
    const int x = line->contentsRect().left() + margins.left() + 2
                  + metrics.horizontalAdvance(line->text().left(textIndex)) + metrics.horizontalAdvance(QLatin1Char('0')) / 2;
    // The focus comes with the click, as when the operator reaches for the
    // field (focus that comes with the window or by Tab selects a section).
    edit->clearFocus();
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(edit, digits);
}

} // namespace ScheduleTest
