#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Ui {

// The cruise dialog's form: cruise, preset, stay time and three buttons.
class CPointTourDialog
{
public:
    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QLineEdit *m_leCruise = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *m_cmbPreset = nullptr;
    QLabel *label_3 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLineEdit *m_leStayTime = nullptr;
    QLabel *label_4 = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QPushButton *m_btnClear = nullptr;

    void setupUi(QDialog *dialog)
    {
        dialog->resize(278, 177);
        gridLayout = new QGridLayout(dialog);
        gridLayout->setSpacing(6);
        gridLayout->setContentsMargins(20, 40, 20, 20);
        label = new QLabel(dialog);
        m_leCruise = new QLineEdit(dialog);
        gridLayout->addWidget(label, 0, 0);
        gridLayout->addWidget(m_leCruise, 0, 1, 1, 4);
        label_2 = new QLabel(dialog);
        m_cmbPreset = new QComboBox(dialog);
        gridLayout->addWidget(label_2, 1, 0);
        gridLayout->addWidget(m_cmbPreset, 1, 1, 1, 4);
        label_3 = new QLabel(dialog);
        horizontalLayout = new QHBoxLayout;
        horizontalLayout->setSpacing(6);
        m_leStayTime = new QLineEdit(dialog);
        label_4 = new QLabel(dialog);
        horizontalLayout->addWidget(m_leStayTime);
        horizontalLayout->addWidget(label_4);
        gridLayout->addWidget(label_3, 2, 0);
        gridLayout->addLayout(horizontalLayout, 2, 1, 1, 4);
        m_btnAdd = new QPushButton(dialog);
        m_btnRemove = new QPushButton(dialog);
        m_btnClear = new QPushButton(dialog);
        for (QPushButton *button : {m_btnAdd, m_btnRemove, m_btnClear})
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        gridLayout->addWidget(m_btnAdd, 3, 0);
        gridLayout->addWidget(m_btnRemove, 3, 2);
        gridLayout->addWidget(m_btnClear, 3, 4);
        retranslateUi(dialog);
    }

    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QDialog::tr("CPointTourDialog"));
        label->setText(QDialog::tr("Cruise:"));
        label_2->setText(QDialog::tr("Preset:"));
        label_3->setText(QDialog::tr("Stay Time"));
        label_4->setText(QDialog::tr("S"));
        m_btnAdd->setText(QDialog::tr("Add"));
        m_btnRemove->setText(QDialog::tr("Remove"));
        m_btnClear->setText(QDialog::tr("Clear"));
    }
};

} // namespace Ui
