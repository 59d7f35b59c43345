#pragma once

class QTabWidget;
class QToolButton;
class QWidget;

// The frame the alarm tab pages share: their tab widget (transparent,
// growing both ways) above a right-aligned row of "Apply", "OK" and
// "Cancel" (80 x 35 each, skin name "NormalControlButton"), in one grid on
// the page. The page links the buttons itself.
namespace TabPageFrame {

struct Buttons
{
    QToolButton *apply = nullptr;
    QToolButton *ok = nullptr;
    QToolButton *cancel = nullptr;
};

Buttons layOut(QWidget *page, QTabWidget *tabs);

} // namespace TabPageFrame
