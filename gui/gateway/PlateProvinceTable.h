#pragma once

#include <QList>
#include <QString>

class QComboBox;

// The default plate prefixes a device can be given: 31 provinces, each with
// its abbreviation (the prefix's first character) and the cities it issues
// plates for, keyed by the prefix letter. Plate records hold a prefix as two
// indices: the province's and the letter's position in kPlateLetters, where
// I and O are left out (so E is 4 and S is 16). One table for every page
// that edits a plate prefix.
namespace PlateProvinceTable {

inline constexpr char kPlateLetters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
inline constexpr int kLetterCount = 24;

struct City
{
    int letterIndex; // position in kPlateLetters
    QChar letter;
    QString text;
};

struct Province
{
    int index;
    QString abbreviation;
    QString name;
    QList<City> cities; // in letter order
};

const QList<Province> &provinces();
// The province of that index, or null.
const Province *province(int index);
// "京A": the abbreviation and the letter; empty when either is unknown.
QString prefix(int provinceIndex, int letterIndex);

// The lists a prefix is chosen from: one item per province, "北京市_京", and
// one per city of a province, "北京市_A", each with its index as item data.
// The province list is filled without a current item; the city list's
// first item becomes current.
void fillProvinces(QComboBox *box);
void fillCities(QComboBox *box, int provinceIndex);

} // namespace PlateProvinceTable
