#pragma once

#include "CBoxDialog.h"

#include <QString>

// The goods-care rule of one channel drawn over a captured picture: the
// watched polygon (4 to 8 corners) of goods stranded, items moved or stolen
// or, on level 4 devices, illegal parking. It edits its own copy of the
// 2244-byte rule; after OK it emits getStrPuleOSC() and the analysis page
// copies the three kind flags and the enabled item from ruleRecord().
class CRegulationGoods : public CBoxDialog
{
    Q_OBJECT
public:
    static constexpr int kRuleSize = 2244;

    explicit CRegulationGoods(QWidget *parent);

    // Copies kRuleSize bytes; level 4 and above offers illegal parking. A
    // null rule changes nothing.
    void setRuleData(const char *rule, int level);
    const char *ruleRecord() const { return m_rule; }

signals:
    void getStrPuleOSC();
    // The page relays the captured picture of the goods-care rule here.
    void updateCapturePic(const QString &path);

public slots:
    void onUpdateCapturePic(const QString &path);

private:
    char m_rule[kRuleSize]{};
    QString m_picturePath;
};
