#include "CAreaSelect.h"

#include "CLunetMotionDetectArea.h"
#include "SkinColor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kDialogWidth = 720;
constexpr int kDialogHeight = 520;

} // namespace

CAreaSelect::CAreaSelect(QWidget *parent) : CAreaSelect(parent, Variant::Free) {}

CAreaSelect::CAreaSelect(QWidget *parent, Variant variant)
    : CBoxDialog(variant == Variant::Free ? QStringLiteral("CAreaSelect") : QStringLiteral("CLunetAreaSelect"),
                 parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Area Selection Setting"));
    resize(kDialogWidth, kDialogHeight);
    setMinimumWidth(kDialogWidth);
    createWidgets(variant);
    const QColor swatch = getSkinColor(SkinColor_MotionDetectAreaBack);
    labelSelectColor->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(%1,%2,%3);}")
                                        .arg(swatch.red())
                                        .arg(swatch.green())
                                        .arg(swatch.blue()));
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->geometry();
        move((desktop.width() - width()) / 2, (desktop.height() - height()) / 2);
    }
    const QRect area = labelSelectArea->geometry();
    if (variant == Variant::Free)
        m_grid = new CMotionDetectArea(this, area.width(), area.height());
    else
        m_grid = new CLunetMotionDetectArea(this, area.width(), area.height());
    m_grid->move(area.topLeft());
    labelSelectArea->hide();
    connect(toolButtonOK, &QToolButton::clicked, this, &CAreaSelect::onbtnOK);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CAreaSelect::onbtnCancel);
    connect(toolButtonSelectAll, &QToolButton::clicked, this, &CAreaSelect::onSelectAll);
    for (QToolButton *button : {toolButtonOK, toolButtonCancel, toolButtonSelectAll})
        button->setObjectName(QStringLiteral("NormalControlButton"));
}

void CAreaSelect::createWidgets(Variant variant)
{
    const bool free = variant == Variant::Free;
    labelSelectArea = new QLabel(this);
    labelSelectArea->setObjectName(QStringLiteral("labelSelectArea"));
    labelSelectArea->setGeometry(0, 50, 711, 401);
    toolButtonSelectAll = new QToolButton(this);
    toolButtonSelectAll->setObjectName(QStringLiteral("toolButtonSelectAll"));
    toolButtonSelectAll->setText(tr("Select All"));
    toolButtonSelectAll->setGeometry(free ? QRect(30, 460, 70, 25) : QRect(20, 470, 70, 31));
    labelSelectColor = new QLabel(this);
    labelSelectColor->setObjectName(QStringLiteral("labelSelectColor"));
    labelSelectColor->setGeometry(free ? QRect(570, 460, 41, 20) : QRect(9, 188, 16, 16));
    if (free) {
        labelSelect = new QLabel(tr("UnSelect"), this);
        labelSelect->setObjectName(QStringLiteral("labelSelect"));
        labelSelect->setGeometry(620, 460, 71, 21);
    }
    toolButtonOK = new QToolButton(this);
    toolButtonOK->setText(tr("OK"));
    toolButtonOK->setGeometry(237, 470, 101, 31);
    toolButtonCancel = new QToolButton(this);
    toolButtonCancel->setText(tr("Cancel"));
    toolButtonCancel->setGeometry(377, 470, 101, free ? 31 : 32);
}

// Rows outside 1..32 with masks cannot be carried: the dialog keeps what it had.
void CAreaSelect::setAreaMasks(short rows, short columns, const unsigned int *masks)
{
    if (masks) {
        if (rows < 1 || rows > kMaskWords)
            return;
        std::fill(std::begin(m_masks), std::end(m_masks), 0U);
        std::memcpy(m_masks, masks, size_t(rows) * sizeof(uint32_t));
    } else {
        std::fill(std::begin(m_masks), std::end(m_masks), 0U);
    }
    m_rows = rows;
    m_columns = columns;
}

void CAreaSelect::setPicture(const QString &path)
{
    m_grid->setPicture(path);
}

void CAreaSelect::getAreaMasks(void *masks) const
{
    if (masks)
        std::memcpy(masks, m_masks, sizeof m_masks);
}

// Columns past the 32 bits of a mask word have no place in the record.
int CAreaSelect::maskColumns() const
{
    return std::clamp(m_columns, 0, kMaskBits);
}

void CAreaSelect::showEvent(QShowEvent *event)
{
    loadGrid();
    fitSelectAll();
    CBoxDialog::showEvent(event);
}

// 70 pixels, or what the button needs to show its whole text in the skin's
// style for its object name: known only once it is polished under that name.
void CAreaSelect::fitSelectAll()
{
    toolButtonSelectAll->ensurePolished();
    toolButtonSelectAll->resize(std::max(70, toolButtonSelectAll->sizeHint().width()), toolButtonSelectAll->height());
}

void CAreaSelect::loadGrid()
{
    m_grid->setRowCol(short(m_rows), short(m_columns));
    const int rows = std::clamp(m_rows, 0, kMaskWords);
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < maskColumns(); ++j)
            m_grid->setCell(i, j, (m_masks[i] >> j) & 1U);
    m_grid->update();
}

void CAreaSelect::onbtnOK()
{
    const int rows = std::clamp(m_rows, 0, kMaskWords);
    for (int i = 0; i < rows; ++i) {
        uint32_t word = 0;
        for (int j = 0; j < maskColumns(); ++j)
            if (m_grid->getCell(i, j))
                word |= 1U << j;
        m_masks[i] = word;
    }
    accept();
}

void CAreaSelect::onbtnCancel()
{
    reject();
}

void CAreaSelect::onSelectAll()
{
    for (int i = 0; i < m_rows; ++i)
        for (int j = 0; j < m_columns; ++j)
            m_grid->setCell(i, j, 1);
    m_grid->update();
}
