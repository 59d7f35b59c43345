#include "CPointTourDialog.h"

#include "CPtzCtrlPanel.h"
#include "FancyMessageBox.h"

#include <QRegularExpressionValidator>
#include <QToolButton>

CPointTourDialog::CPointTourDialog(QWidget *parent)
    : CBoxDialog(QString(), parent)
{
    m_ui.setupUi(this);
    setObjectName(QStringLiteral("BoxDialog_CPointTourDialog"));
    m_ui.m_leCruise->setEnabled(false);
    m_ui.m_leCruise->setText(QStringLiteral("1"));
    for (int number = 1; number <= 255; ++number)
        m_ui.m_cmbPreset->addItem(QStringLiteral("%1").arg(number));
    m_ui.m_leStayTime->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]")), this));
    m_ui.m_leStayTime->setText(QStringLiteral("5"));
    addCloseButton();
    for (QPushButton *button : {m_ui.m_btnAdd, m_ui.m_btnRemove, m_ui.m_btnClear})
        button->setObjectName(QStringLiteral("CommonToolButton"));
    connect(m_ui.m_btnAdd, &QPushButton::clicked, this, &CPointTourDialog::onAddPreset);
    connect(m_ui.m_btnRemove, &QPushButton::clicked, this, &CPointTourDialog::onRemovePreset);
    connect(m_ui.m_btnClear, &QPushButton::clicked, this, &CPointTourDialog::onClearPreset);
}

void CPointTourDialog::setCruise(int cruise)
{
    m_ui.m_leCruise->setText(QStringLiteral("%1").arg(cruise));
}

int CPointTourDialog::cruise() const { return m_ui.m_leCruise->text().toInt(); }
int CPointTourDialog::preset() const { return m_ui.m_cmbPreset->currentText().toInt(); }
int CPointTourDialog::stayTime() const { return m_ui.m_leStayTime->text().toInt(); }

void CPointTourDialog::onAddPreset()
{
    const int seconds = stayTime();
    if (seconds < MinimumStayTime) {
        FancyMessageBox::showMessage(tr("Stay time must be more than 5 seconds"));
        return;
    }
    // The live page shows the device's answer.
    emit cruiseControl(CPtzCtrlPanel::PtzAddCruisePoint, cruise(), preset(), seconds);
}

void CPointTourDialog::onRemovePreset()
{
    emit cruiseControl(CPtzCtrlPanel::PtzRemoveCruisePoint, cruise(), preset(), stayTime());
}

void CPointTourDialog::onClearPreset()
{
    emit cruiseControl(CPtzCtrlPanel::PtzClearCruise, cruise(), 0, 0);
}
