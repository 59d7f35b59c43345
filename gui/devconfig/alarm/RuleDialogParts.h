#pragma once

#include "HumanDetectRules.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QRect;
class QToolButton;
class QWidget;

// What the rule-drawing dialogs (human detection, perimeter, goods care)
// build alike: the drawing label's frame, the 48 x 48 shape and direction
// buttons, the OK/Clear/Cancel buttons, the place on the desktop, the
// preset polygons written into a rule's corner slots, and the picture
// taken in at the label's width.
namespace RuleDialogParts {

// 800 x 450, raised box, white until a picture comes.
void setUpDrawingLabel(QLabel *label);
// A "..." button of name with the skin's icon file (a path under the skin folder).
QToolButton *makeToolButton(QWidget *parent, const QString &name, const QString &iconFile);
QPushButton *makeButton(QWidget *parent, const QString &text, const QString &name);
// The twelve buttons of the cordon and alert-area dialogs, toolButton_1 ..
// toolButton_12: the cordon's L, R and both-ways orders, the 3- to 8-sided
// presets, the area's three directions.
constexpr int kCordonAreaTools = 12;
QList<QToolButton *> makeCordonAreaTools(QWidget *parent);
// Centred on the primary screen's desktop.
void centreOnDesktop(QWidget *dialog);
// The preset of sides corners (RuleGeometry::presetPolygon) in points,
// the other slots (0, 0); answers the count written.
int writePreset(RulePoint (&points)[HUMAN_RULE_MAX_POINTS], int sides, const QRect &label, int baseAngle);
// The picture at path taken in: the label keeps its width and takes the
// picture's aspect ratio, and the dialog's layout settles its new place.
// False (nothing changed) when the file is no picture.
bool fitLabelToPicture(QLabel *label, const QString &path);

} // namespace RuleDialogParts
