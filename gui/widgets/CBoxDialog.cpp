#include "CBoxDialog.h"

#include "BoxDialogBand.h"
#include "CEmptyAreaDragger.h"
#include "CMainIni.h"
#include "RoundedMask.h"
#include "SkinColor.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

CBoxDialog::CBoxDialog(const QString &name, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_dragger(new CEmptyAreaDragger(this))
{
    if (!name.isEmpty())
        setObjectName("BoxDialog_" + name);
}

QToolButton *CBoxDialog::addCloseButton()
{
    if (!m_closeButton) {
        m_closeButton = new QToolButton(this);
        m_closeButton->setFixedSize(20, 20);
        m_closeButton->setIcon(QIcon(getSkinPath() + "/buttons/sys_cls.png"));
        m_closeButton->setObjectName("SysClose");
        m_closeButton->setToolTip(tr("Close"));
        connect(m_closeButton, &QToolButton::clicked, this, &CBoxDialog::onBtnClose);
    }
    placeCloseButton();
    return m_closeButton;
}

void CBoxDialog::setCloseButtonGeometry(const QRect &geometry)
{
    m_closeGeometry = geometry;
    placeCloseButton();
}

void CBoxDialog::placeCloseButton()
{
    if (!m_closeButton)
        return;
    if (!m_closeGeometry.isValid()) {
        m_closeButton->move(width() - 25, (bandHeight() - 20) / 2);
        return;
    }
    m_closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_closeButton->setFixedSize(m_closeGeometry.size());
    m_closeButton->move(m_closeGeometry.topLeft());
}

void CBoxDialog::setDragEnabled(bool enabled)
{
    m_dragger->setEnabled(enabled);
}

void CBoxDialog::setFixedLook(const QColor &gradientEnd)
{
    m_fixedLook = true;
    m_fixedGradientEnd = gradientEnd;
}

int CBoxDialog::bandHeight() const
{
    return m_fixedLook ? 35 : CMainIni::getBoxDialogTitleHeight();
}

int CBoxDialog::cornerRadius() const
{
    return m_fixedLook ? 15 : CMainIni::getBoxDialogTitleArcR();
}

int CBoxDialog::titlePointSize() const
{
    return m_fixedLook ? 11 : CMainIni::getBoxDialogTitleTextFontSize();
}

void CBoxDialog::onBtnClose()
{
    close();
}

void CBoxDialog::paintBand(QPainter &painter)
{
    const BoxDialogBand band = m_fixedLook ? BoxDialogBand{bandHeight(), QColor(233, 233, 233), m_fixedGradientEnd,
                                                           QColor(Qt::gray), QColor(Qt::black), titlePointSize()}
                                           : BoxDialogBand::standard();
    band.paint(painter, width(), m_bandText.isEmpty() ? windowTitle() : m_bandText);
}

void CBoxDialog::updateMask()
{
    if (m_maskEnabled)
        setMask(makeRoundedMask(size(), cornerRadius()));
}

void CBoxDialog::paintEvent(QPaintEvent *event)
{
    if (m_paintsBand) {
        QPainter painter(this);
        paintBand(painter);
    }
    QWidget::paintEvent(event);
}

void CBoxDialog::resizeEvent(QResizeEvent *event)
{
    layoutAreas();
    updateMask();
    placeCloseButton();
    QDialog::resizeEvent(event);
}

// QDialog's own show handler opens the dialog over its parent's window;
// without it a framed dialog opens at the screen's corner.
void CBoxDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}
