#pragma once

#include "CBoxDialog.h"

#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The video-diagnosis rule of a channel: a sensitivity and the diagnosis
// checks. The dialog edits its own copy of the 40-byte rule; after OK it
// emits getStrRuleAVD() and the analysis page takes what it needs from
// ruleRecord(). It stays where it opens (no dragging).
class CRegulationdiagnosis : public CBoxDialog
{
    Q_OBJECT
public:
    explicit CRegulationdiagnosis(QWidget *parent);

    // Copies the rule (a null rule clears the copy) and fills the controls;
    // showAll false leaves only the sensitivity and scene change on view.
    void setRuleAVD(const void *rule, bool showAll);
    const char *ruleRecord() const { return m_rule.data(); }

    QLabel *label = nullptr;
    QComboBox *comboBoxSensitivity = nullptr;
    QCheckBox *checkBoxScene = nullptr;
    QCheckBox *checkBoxSharpness = nullptr;
    QCheckBox *checkBoxNoise = nullptr;
    QCheckBox *checkBoxPartial = nullptr;
    QCheckBox *checkBoxScreen = nullptr;
    QCheckBox *checkBoxlack = nullptr;
    QCheckBox *checkBoxIntensity = nullptr;
    QCheckBox *checkBoxDisturbance = nullptr;
    QCheckBox *checkBoxPTZ = nullptr;
    QPushButton *pushButtonOK = nullptr;
    QPushButton *pushButtonCancel = nullptr;

signals:
    void getStrRuleAVD();

public slots:
    void onbtnOK();
    void onbtnCancel();

private:
    struct Check
    {
        QCheckBox *box;
        int offset;
    };

    void createWidgets();
    void createLayout();
    QList<Check> checks() const;

    std::array<char, 40> m_rule{};
};
