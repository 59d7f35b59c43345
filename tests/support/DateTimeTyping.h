#pragma once

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QString>
#include <QTest>

// Typing into date and time boxes as an operator does.
namespace DateTimeTest {

// Where the text of section starts in the box's shown text (-1 if the box
// shows no such section). Leaves the box's current section elsewhere, so a
// click has to bring it there.
inline int sectionStart(QDateTimeEdit *box, QDateTimeEdit::Section section)
{
    auto *line = box->findChild<QLineEdit *>();
    if (!(box->displayedSections() & section))
        return -1;
    box->setSelectedSection(section);
    const int start = line->selectionStart();
    for (int i = 0; i < box->sectionCount(); ++i)
        if (box->sectionAt(i) != section) {
            box->setCurrentSection(box->sectionAt(i));
            break;
        }
    line->deselect();
    return start;
}

// A click inside section (after its first character, so the cursor stands in
// the middle of a full section), then the digits as key presses. The event
// loop runs between the two, as between a person's click and keys. The
// box's window must be the active one. Answers what went wrong, or nothing.
inline QString typeIntoSection(QDateTimeEdit *box, QDateTimeEdit::Section section, const QString &digits)
{
    auto *line = box->findChild<QLineEdit *>();
    if (!box->isEnabled())
        return QStringLiteral("the box is disabled");
    const int start = sectionStart(box, section);
    if (start < 0)
        return QStringLiteral("the box shows no such section: ") + box->displayFormat();
    int x = 0;
    while (x < line->width() && line->cursorPositionAt(QPoint(x, line->height() / 2)) != start + 1)
        ++x;
    // The focus comes with the click, as when the operator reaches for the
    // box (focus that comes with the window or by Tab selects a section).
    box->clearFocus();
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, line->height() / 2));
    if (box->currentSection() != section || line->cursorPosition() != start + 1)
        return QStringLiteral("the click at x %1 missed the section").arg(x);
    QCoreApplication::processEvents();
    QTest::keyClicks(box, digits);
    return QString();
}

} // namespace DateTimeTest
