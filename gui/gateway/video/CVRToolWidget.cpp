#include "CVRToolWidget.h"

#include "SkinColor.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QToolButton>

namespace {

constexpr int ShapesPerMount = 11;
constexpr int ShapeOnlyMount = 4; // the render thread keeps its mount

const char *const ShapeNames[ShapesPerMount] = {"Ball",        "Ball_Hat",      "Ball_Bowl",     "Cylinder",
                                                "Cylinders",   "Rectangle",     "Rectangle_2R",  "Grid_4R",
                                                "Grid_1O_5R",  "Grid_1L_2R",    "Grid_3R"};

QString buttonStyle(const QString &iconName)
{
    return QStringLiteral(
               "QToolButton{border:0px;background: transparent;border-image:url(%1/VRSoft/VR_%2_Normal.png)}"
               "QToolButton:hover{border:0px;background: transparent;border-image:url(%1/VRSoft/VR_%2_Select.png)}"
               "QToolButton:press{border:0px;background: transparent;border-image:url(%1/VRSoft/VR_%2_Select.png)}"
               "QToolButton:checked{border:0px;background: transparent;border-image:url(%1/VRSoft/VR_%2_Select.png);"
               "color:rgb(250,250,250)}")
        .arg(getSkinPath() + QStringLiteral("/icons"), iconName);
}

bool isTwoRowKind(int kind) { return kind == 1 || kind == 2 || kind == 4; }
bool isOneRowKind(int kind) { return kind == 3 || kind == 5; }

} // namespace

CVRToolWidget::CVRToolWidget(int kind, int mount, int shape, QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
    , m_layout(new QGridLayout(this))
    , m_kind(kind)
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setObjectName(QStringLiteral("VRtoolWidget"));
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &CVRToolWidget::onBtnClicked);
    if (isTwoRowKind(kind))
        buildTwoRows();
    else if (isOneRowKind(kind))
        buildOneRow();
    setMountAndShape(mount, shape);
}

QToolButton *CVRToolWidget::makeButton(const QString &iconName, const QString &toolTip)
{
    auto *button = new QToolButton(this);
    button->setMaximumSize(20, 20);
    button->setCheckable(true);
    button->setChecked(false);
    button->setToolTip(toolTip);
    button->setStyleSheet(buttonStyle(iconName));
    return button;
}

void CVRToolWidget::addShape(int row, int column, int mount, int shape, const QString &iconName)
{
    const QString name = QString::fromLatin1(ShapeNames[shape]);
    QToolButton *button = makeButton(iconName.isEmpty() ? name : iconName, tr(ShapeNames[shape]));
    m_group->addButton(button, mount * ShapesPerMount + shape);
    m_layout->addWidget(button, row, column);
}

void CVRToolWidget::buildTwoRows()
{
    m_ceiling = makeButton(QStringLiteral("Ceiling"), tr("Ceiling"));
    m_layout->addWidget(m_ceiling, 0, 0);
    for (int shape = 0; shape <= 9; ++shape)
        addShape(0, shape + 1, 0, shape);
    m_wall = makeButton(QStringLiteral("Wall"), tr("Wall"));
    m_layout->addWidget(m_wall, 1, 0);
    addShape(1, 1, 1, 0);
    addShape(1, 2, 1, 5);
}

void CVRToolWidget::buildOneRow()
{
    const int shapes[] = {0, 3, 5, 7, 10};
    int column = 0;
    for (int shape : shapes) {
        // The ball view of a one-row palette shows the cylinders picture.
        addShape(0, column++, ShapeOnlyMount, shape, shape == 0 ? QStringLiteral("Cylinders") : QString());
    }
}

void CVRToolWidget::checkShape(int firstId, int lastId)
{
    // The group is exclusive: lift it for a moment so the old choice can be
    // cleared; an ID without a button then leaves nothing new checked.
    QAbstractButton *target = m_group->button(m_mount * ShapesPerMount + m_shape);
    if (!target)
        return;
    m_group->setExclusive(false);
    for (int id = firstId; id <= lastId; ++id) {
        if (QAbstractButton *button = m_group->button(id))
            button->setChecked(false);
    }
    m_group->setExclusive(true);
    target->setChecked(true);
}

void CVRToolWidget::setMountAndShape(int mount, int shape)
{
    m_mount = mount;
    m_shape = shape;
    if (m_kind > 5)
        return;
    if (m_kind == 0) {
        hide();
        return;
    }
    if (isOneRowKind(m_kind)) {
        checkShape(44, 54);
        return;
    }
    if (m_ceiling && m_wall) {
        m_ceiling->setChecked(mount == 0);
        m_wall->setChecked(mount == 1);
    }
    checkShape(0, 43);
}

void CVRToolWidget::setCompact(bool small)
{
    if (m_compact == int(small))
        return;
    m_compact = int(small);
    const QSize size = small ? QSize(10, 10) : QSize(20, 20);
    if (m_ceiling)
        m_ceiling->setFixedSize(size);
    if (m_wall)
        m_wall->setFixedSize(size);
    for (int mount = 0; mount <= ShapeOnlyMount; ++mount) {
        for (int shape = 0; shape < ShapesPerMount; ++shape) {
            if (QAbstractButton *button = m_group->button(mount * ShapesPerMount + shape))
                button->setFixedSize(size);
        }
    }
}

int CVRToolWidget::rowKind() const
{
    if (isTwoRowKind(m_kind))
        return 1;
    if (isOneRowKind(m_kind))
        return 2;
    return 0;
}

void CVRToolWidget::onBtnClicked(int id)
{
    if (id < 0)
        return;
    setMountAndShape(id / ShapesPerMount, id % ShapesPerMount);
    emit sig_setVRMountAndShapeType(id / ShapesPerMount, id % ShapesPerMount);
}

void CVRToolWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 200));
}
