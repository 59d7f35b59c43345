#pragma once

// Callers put the line into layouts, which needs the complete type.
#include <QFrame>

class QLayout;
class QString;
class QToolButton;
class QWidget;

// Pieces the plate pages' forms share.
namespace LprForm {
// A tool button with its object name and text, at least 75 x 25.
QToolButton *toolButton(const QString &name, const QString &text, QWidget *parent);
// A horizontal sunken line.
QFrame *line(const char *name, QWidget *parent);
// The button between two expanding spacers (a form's Apply row).
QLayout *centredRow(QWidget *button);
} // namespace LprForm
