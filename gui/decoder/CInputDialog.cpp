#include "CInputDialog.h"

#include "CDecCofingPanel.h"
#include "CMessageBox.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The characters a file name may not hold; a scheme name stays usable as one.
bool isRefusedCharacter(const QString &text)
{
    static const QString refused = QStringLiteral("\"*/:<>?\\|");
    return text.size() == 1 && refused.contains(text.at(0));
}

} // namespace

CInputDialog::CInputDialog(QWidget *parent) : CBoxDialog(QStringLiteral("CInputDialog"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(243, 175);
    m_lbPrompt = new QLabel(this);
    m_lbPrompt->setObjectName(QStringLiteral("lbPrompt"));
    m_leText = new QLineEdit(this);
    m_leText->setObjectName(QStringLiteral("leText"));
    m_btnOK = new QPushButton(tr("OK"), this);
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    for (QWidget *widget : {static_cast<QWidget *>(m_lbPrompt), static_cast<QWidget *>(m_leText),
                            static_cast<QWidget *>(m_btnOK), static_cast<QWidget *>(m_btnCancel)})
        widget->setMinimumHeight(25);
    m_btnOK->setObjectName(QStringLiteral("NormalControlButton"));
    m_btnCancel->setObjectName(QStringLiteral("NormalControlButton"));

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->setContentsMargins(40, 60, 40, 20);  // the top leaves room for the title band
    grid->addWidget(m_lbPrompt, 0, 0, 1, 2);
    grid->addWidget(m_leText, 1, 0, 1, 2);
    grid->addWidget(m_btnOK, 2, 0);
    grid->addWidget(m_btnCancel, 2, 1);

    setWindowTitle(tr("New Scheme"));
    m_leText->installEventFilter(this);
    connect(m_btnOK, &QPushButton::clicked, this, &CInputDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &CInputDialog::reject);
}

QString CInputDialog::getText(CDecCofingPanel *parent, const QString &title, const QString &label,
                              QLineEdit::EchoMode mode, const QString &text, bool *ok, Qt::WindowFlags)
{
    CInputDialog dialog(parent);
    dialog.setSchemeOwner(parent);
    dialog.setWindowTitle(title);
    dialog.m_lbPrompt->setText(label);
    dialog.m_leText->setEchoMode(mode);
    dialog.m_leText->setText(text);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return dialog.m_leText->text();
}

void CInputDialog::accept()
{
    const QString name = m_leText->text();
    if (name.isEmpty()) {
        CMessageBox::warning(this, tr("Prompt"), tr("Scheme name can't be empty"), tr("OK"));
        return;
    }
    if (m_owner && m_owner->schemeNameExists(name)) {
        CMessageBox::warning(this, tr("Prompt"), tr("Scheme name has existing"), tr("OK"));
        return;
    }
    QDialog::accept();
}

bool CInputDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_leText && event->type() == QEvent::KeyPress
        && isRefusedCharacter(static_cast<QKeyEvent *>(event)->text()))
        return true;
    return CBoxDialog::eventFilter(watched, event);
}
