#pragma once

#include <QObject>

class QStyleOptionToolButton;
class QToolButton;

// Paints the tool buttons it filters with a style option of its own instead
// of the buttons' own painting: such a button is always drawn sunken, and a
// checked one on and selected. The live and preview cells use it on their
// title-bar buttons.
class CToolButtonPainter : public QObject
{
    Q_OBJECT
public:
    static CToolButtonPainter *Instance();
    static void UnInstance();

    static void fillOption(const QToolButton *button, QStyleOptionToolButton &option);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CToolButtonPainter() = default;
};
