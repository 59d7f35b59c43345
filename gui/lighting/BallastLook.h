#pragma once

#include <QColor>

class QLabel;
class QWidget;

// What the lighting pages share of their look: the status colours, the
// style-sheet names their widgets take and the panel background.
namespace BallastLook {

inline const QColor kValueGreen(16, 177, 8);
inline const QColor kUnitCyan(20, 220, 220);
inline const QColor kPanelFill(50, 68, 65);

// The window-text colour of a label.
void setTextColor(QLabel *label, const QColor &colour);
// Gives a form widget the object name its style-sheet rule selects on; the
// form's own name stays readable in the "formName" property.
void restyle(QWidget *widget, const char *styleName);
// The form widget of that form name among parent's children, or null.
QWidget *formWidget(const QWidget *parent, const QString &formName);
// The panels' background: filled, outlined with the default pen, over the
// rectangle less one pixel at the right and bottom.
void paintBackground(QWidget *widget, int radius);

} // namespace BallastLook
