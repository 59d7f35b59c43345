#pragma once

#include <QByteArray>
#include <QString>
#include <Qt>

class QGridLayout;
class QLabel;
class QStandardItemModel;
class QLineEdit;
class QTableView;
class QToolButton;
class QWidget;
struct AuthorityNameTable;

// What the account dialogs share: the name rule, the texts of the device's
// answers, the authority table and the way their requests travel.
namespace AccountDialogs {

// Results of the account commands, as the device refuses a change.
constexpr int kUnknownError = -1;
constexpr int kUserExists = -1006;
constexpr int kGroupExists = -1007;
constexpr int kNoSuchUser = -1008;
constexpr int kWrongPassword = -1009;
constexpr int kNoSuchGroup = -1010;
constexpr int kUserReserved = -1011;
constexpr int kGroupInUse = -1013;

// A user or group name: refused when, trimmed, it is empty, begins with '&'
// or holds any of . [ ] % " \ (the device's own rule).
bool isValidName(const QString &name);

// The toast of an add or modify result: success above 0, the device's
// refusals by code, the dialog's failure text for anything else.
QString resultText(int result, const QString &success, const QString &failure);

// The authority table: a check box and number in column 0, the caption in
// column 1, no editing, one row selected at a time.
void setUpAuthorityView(QTableView *view, QStandardItemModel *model);
void appendAuthorityRow(QStandardItemModel *model, const QString &key, const AuthorityNameTable &names);
void setAllChecked(QStandardItemModel *model, Qt::CheckState state);
bool isChecked(const QStandardItemModel *model, int row);

// Shows a text the device holds: a field whose length limit is below the
// text's length is widened to it, so that sending the form back never cuts
// a name or memo the operator did not touch.
void showStoredText(QLineEdit *edit, const QString &text, int limit);

// A fixed-size tool button of the dialogs' button rows.
QToolButton *button(QWidget *parent, const char *objectName, const QString &text, int width = 90, int height = 30);
// Places a dialog in the middle of its screen.
void centreOnDesktop(QWidget *dialog);

// A label of the dialogs' fixed height, as wide as its dialog's column.
QLabel *fixedLabel(QWidget *parent, const char *objectName, const QString &text, int width);

// The outer grid of the user dialogs on holder, spacing 10: the field grid
// at the top left beside a spacer, the authority table below across both.
QGridLayout *fieldsOverTable(QWidget *holder, const char *objectName, QGridLayout *fields, QTableView *table);

// OK and Cancel side by side, centred by a stretch on each side.
QGridLayout *centredButtonRow(QToolButton *ok, QToolButton *cancel, const char *objectName);

// Hands a request to the core library (through the configuration
// transport, which copies it at the call).
int send(long device, int channel, int command, const QByteArray &request);

} // namespace AccountDialogs
