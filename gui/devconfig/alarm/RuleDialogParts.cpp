#include "RuleDialogParts.h"

#include "RuleGeometry.h"
#include "SkinColor.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

namespace RuleDialogParts {

namespace {

constexpr int kToolSize = 48;
constexpr int kButtonHeight = 30;
const char *const kWhiteBackground = "background-color:rgb(255, 255, 255)";
const char *const kCordonAreaIcons[kCordonAreaTools] = {
    "/icons/banLeft.bmp",     "/icons/banRight.bmp",    "/icons/banDouble.bmp",   "/icons/selectSide3.bmp",
    "/icons/selectSide4.bmp", "/icons/selectSide5.bmp", "/icons/selectSide6.bmp", "/icons/selectSide7.bmp",
    "/icons/selectSide8.bmp", "/icons/rect1.bmp",       "/icons/rect2.bmp",       "/icons/rect3.bmp"};

} // namespace

void setUpDrawingLabel(QLabel *label)
{
    label->setFixedSize(RuleGeometry::kLabelWidth, RuleGeometry::kLabelHeight);
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Raised);
    label->setStyleSheet(QLatin1String(kWhiteBackground));
}

QToolButton *makeToolButton(QWidget *parent, const QString &name, const QString &iconFile)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setFixedSize(kToolSize, kToolSize);
    button->setIconSize(QSize(kToolSize, kToolSize));
    button->setIcon(QIcon(getSkinPath() + iconFile));
    return button;
}

QPushButton *makeButton(QWidget *parent, const QString &text, const QString &name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setMinimumHeight(kButtonHeight);
    return button;
}

QList<QToolButton *> makeCordonAreaTools(QWidget *parent)
{
    QList<QToolButton *> buttons;
    for (int i = 0; i < kCordonAreaTools; ++i)
        buttons << makeToolButton(parent, QStringLiteral("toolButton_%1").arg(i + 1),
                                  QLatin1String(kCordonAreaIcons[i]));
    return buttons;
}

void centreOnDesktop(QWidget *dialog)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        dialog->move((desktop.width() - dialog->width()) / 2, (desktop.height() - dialog->height()) / 2);
    }
}

int writePreset(RulePoint (&points)[HUMAN_RULE_MAX_POINTS], int sides, const QRect &label, int baseAngle)
{
    const QList<QPoint> corners = RuleGeometry::presetPolygon(sides, label, baseAngle);
    std::fill(std::begin(points), std::end(points), RulePoint{0, 0});
    for (int i = 0; i < corners.size(); ++i)
        points[i] = RulePoint{int16_t(corners[i].x()), int16_t(corners[i].y())};
    return int(corners.size());
}

bool fitLabelToPicture(QLabel *label, const QString &path)
{
    const QPixmap picture(path);
    if (picture.isNull() || picture.width() <= 0)
        return false;
    label->setFixedHeight(picture.height() * label->width() / picture.width());
    // The grid settles the label's new place only at the next layout pass.
    if (QLayout *layout = label->window()->layout())
        layout->activate();
    return true;
}

} // namespace RuleDialogParts
