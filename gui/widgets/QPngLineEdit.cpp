#include "QPngLineEdit.h"

#include "SkinColor.h"

#include <QHBoxLayout>
#include <QLineEdit>

QPngLineEdit::QPngLineEdit(QLineEdit *edit, const QString &imageFile, bool passwordButton,
                           const QString &buttonImage)
    : QToolButton(edit)
{
    setFixedSize(40, 40);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addStretch();
    layout->addWidget(this);
    // Right to left: the picture ends up at the left edge of the field.
    layout->setDirection(QBoxLayout::RightToLeft);
    if (passwordButton) {
        m_passwordButton = new QToolButton(edit);
        m_passwordButton->setFixedSize(40, 40);
        m_passwordButton->setFocusPolicy(Qt::NoFocus);
        m_passwordButton->setCursor(Qt::PointingHandCursor);
        m_passwordButton->move(edit->width() - 40, 0);
        m_passwordButton->setCheckable(true);
        m_passwordButton->setChecked(false);
        m_passwordButton->setObjectName(QStringLiteral("PasswordToolButton"));
        m_passwordButton->setStyleSheet(QStringLiteral("QToolButton{border-image: url(%1/icons/%2_unselect.png);}")
                                            .arg(getSkinPath(), buttonImage));
        connect(m_passwordButton, &QToolButton::clicked, this, &QPngLineEdit::clickedRightBtn);
    }
    edit->setLayout(layout);
    edit->setTextMargins(40, 1, 1, 1);
    setStyleSheet(QStringLiteral("QPngLineEdit{border-image: url(%1/icons/%2);}").arg(getSkinPath(), imageFile));
}
