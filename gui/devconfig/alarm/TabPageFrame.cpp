#include "TabPageFrame.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QTabWidget>
#include <QToolButton>

namespace TabPageFrame {

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 35;

QToolButton *button(QWidget *page, const char *text)
{
    auto *made = new QToolButton(page);
    made->setText(QCoreApplication::translate(page->metaObject()->className(), text));
    made->setFixedSize(kButtonWidth, kButtonHeight);
    made->setObjectName(QStringLiteral("NormalControlButton"));
    return made;
}

} // namespace

Buttons layOut(QWidget *page, QTabWidget *tabs)
{
    tabs->setStyleSheet(QStringLiteral("QTabWidget{background:transparent;}"));
    tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *spacer = new QFrame(page);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Buttons made{button(page, QT_TRANSLATE_NOOP("TabPageFrame", "Apply")),
                 button(page, QT_TRANSLATE_NOOP("TabPageFrame", "OK")),
                 button(page, QT_TRANSLATE_NOOP("TabPageFrame", "Cancel"))};
    auto *grid = new QGridLayout(page);
    grid->addWidget(tabs, 0, 0, 1, 4);
    grid->addWidget(spacer, 1, 0);
    grid->addWidget(made.apply, 1, 1);
    grid->addWidget(made.ok, 1, 2);
    grid->addWidget(made.cancel, 1, 3);
    return made;
}

} // namespace TabPageFrame
