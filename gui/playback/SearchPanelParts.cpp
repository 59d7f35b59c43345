#include "SearchPanelParts.h"

#include "CDeviceTreeWidget.h"
#include "FancyMessageBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QToolButton>

namespace SearchPanelParts {

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("CPlaybackSearchDevice", text);
}
}

QLabel *fieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setFixedWidth(45);
    return label;
}

CDeviceTreeWidget *deviceTree(int kind, QWidget *parent)
{
    auto *tree = new CDeviceTreeWidget(parent, kind);
    tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    tree->setMinimumWidth(205);
    return tree;
}

QComboBox *typeCombo(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return combo;
}

QDateTimeEdit *dateTimeEdit(const QTime &time, QWidget *parent)
{
    auto *edit = new QDateTimeEdit(parent);
    edit->setDateTime(QDateTime(QDate::currentDate(), time));
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return edit;
}

QToolButton *searchButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(tr("Search"));
    button->setObjectName(QStringLiteral("CommonToolButton"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(30);
    return button;
}

bool spanIsValid(const QDateTime &begin, const QDateTime &end)
{
    if (begin.toSecsSinceEpoch() < end.toSecsSinceEpoch())
        return true;
    FancyMessageBox::showMessage(tr("The begin time should be earlier than the end time!"));
    return false;
}

bool oneDayInTimeMode(int recordPanelType, const QDateTimeEdit *begin, QDateTimeEdit *end)
{
    if (recordPanelType != 1 || begin->date() == end->date())
        return true;
    FancyMessageBox::showMessage(tr("Time mode can only search a day of record!"));
    moveEndToBeginDate(begin, end);
    return false;
}

void moveEndToBeginDate(const QDateTimeEdit *begin, QDateTimeEdit *end)
{
    end->setDateTime(QDateTime(begin->date(), end->time()));
}

}
