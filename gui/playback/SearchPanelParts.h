#pragma once

#include <QDateTime>
#include <QString>

class CDeviceTreeWidget;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QToolButton;
class QWidget;

// Widgets and checks shared by the two record search panels.
namespace SearchPanelParts {

QLabel *fieldLabel(const QString &text, QWidget *parent);
// The panel's device tree with check boxes, of the given kind.
CDeviceTreeWidget *deviceTree(int kind, QWidget *parent);
QComboBox *typeCombo(QWidget *parent);
QDateTimeEdit *dateTimeEdit(const QTime &time, QWidget *parent);
QToolButton *searchButton(QWidget *parent);
// Shows the toast and answers false when begin is not earlier than end.
bool spanIsValid(const QDateTime &begin, const QDateTime &end);
// Time mode searches one day: a span over two dates is refused and the end
// moved onto the begin's date.
bool oneDayInTimeMode(int recordPanelType, const QDateTimeEdit *begin, QDateTimeEdit *end);
void moveEndToBeginDate(const QDateTimeEdit *begin, QDateTimeEdit *end);

}
