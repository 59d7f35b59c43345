#pragma once

#include "CBoxDialog.h"

#include <QString>

// The perimeter rule of one channel drawn over a captured picture: a cordon
// with its forbidden crossing direction, or an alert area of 3 to 8 corners
// with the direction of its first edge. It edits its own copy of the
// 268-byte rule; after OK it emits getStrRulePea() and the analysis page
// copies the two kind flags and the chosen kind's block from ruleRecord().
class CRegulationPainting : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kRuleSize = 268;

    explicit CRegulationPainting(QWidget *parent);

    // Copies kRuleSize bytes; a null rule changes nothing.
    void setRuleData(const char *rule);
    const char *ruleRecord() const { return m_rule; }

signals:
    void getStrRulePea();
    // The page relays the captured picture of the perimeter rule here.
    void updateCapturePic(const QString &path);

public slots:
    void onUpdateCapturePic(const QString &path);

private:
    char m_rule[kRuleSize]{};
    QString m_picturePath;
};
