#include "CDownloadByTimeFinishedDialog.h"

#include <QToolButton>
#include <QVBoxLayout>

CDownloadByTimeFinishedDialog::CDownloadByTimeFinishedDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(15, 15, 15, 15);
    const auto add = [&](const QString &text, void (CDownloadByTimeFinishedDialog::*slot)()) {
        auto *button = new QToolButton(this);
        button->setText(text);
        button->setObjectName(QStringLiteral("CommonToolButton"));
        button->setFixedSize(155, 30);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, slot);
    };
    add(tr("Open file path"), &CDownloadByTimeFinishedDialog::onOpenFileBtnClick);
    add(tr("Continue download"), &CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick);
    add(tr("Cancel"), &CDownloadByTimeFinishedDialog::onCancel);
}

void CDownloadByTimeFinishedDialog::finish(Result result)
{
    m_result = result;
    close();
}

void CDownloadByTimeFinishedDialog::onOpenFileBtnClick()
{
    finish(OpenFilePath);
}

void CDownloadByTimeFinishedDialog::onContinueDownloadBtnClick()
{
    finish(ContinueDownload);
}

void CDownloadByTimeFinishedDialog::onCancel()
{
    finish(Cancel);
}
