#include "LedShowFields.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kIntervalMax = 255;

void selectIndex(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

} // namespace

LedShowFields::LedShowFields(QComboBox *showType, QComboBox *line, QLineEdit *interval, QLineEdit *data)
    : m_showType(showType), m_line(line), m_interval(interval), m_data(data)
{
}

void LedShowFields::setUp()
{
    m_showType->addItem(tr("Free parking"), 0);
    m_showType->addItem(tr("Amount"), 1);
    m_showType->setCurrentIndex(-1);
    m_interval->setValidator(new QIntValidator(0, kIntervalMax, m_interval));
}

void LedShowFields::showDataUnit(int index, QLabel *data, QLabel *unit)
{
    if (index == 0) {
        data->setText(tr("Free parking"));
        unit->setText(tr("ge"));
    } else if (index == 1) {
        data->setText(tr("Amount"));
        unit->setText(tr("yuan"));
    }
}

bool LedShowFields::toRecord(LPRLedShowConfig *record, QString *refusal) const
{
    if (m_showType->currentIndex() < 0 || m_line->currentIndex() < 0) {
        *refusal = tr("Please choose the show type and the line.");
        return false;
    }
    if (!m_interval->hasAcceptableInput()) {
        *refusal = tr("The interval is 0-255 seconds.");
        return false;
    }
    record->showType = static_cast<signed char>(m_showType->currentIndex());
    record->line = static_cast<signed char>(m_line->currentIndex() + 1);
    record->interval = static_cast<unsigned char>(m_interval->text().toInt());
    record->data = m_data->text().toInt();
    return true;
}

void LedShowFields::fromRecord(const LPRLedShowConfig &record) const
{
    selectIndex(m_showType, record.showType);
    selectIndex(m_line, record.line - 1);
    m_interval->setText(QString::number(record.interval));
    m_data->setText(QString::number(record.data));
}
