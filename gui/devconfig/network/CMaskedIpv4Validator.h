#pragma once

#include <QValidator>

// Judges a dotted IPv4 address in a line edit with the input mask
// "000.000.000.000" as the operator sees it: the mask's blanks are left out,
// a part still empty is unfinished input, and a part is one or two digits
// or a three-digit number from 100 to 255. A validator that saw the blanks
// would call every unfinished text invalid, and once a full address stood
// in the field, undo each edit that left a blank, so that a typed address
// came out mixed with the old one.
class CMaskedIpv4Validator : public QValidator
{
    Q_OBJECT
public:
    explicit CMaskedIpv4Validator(QObject *parent);

    State validate(QString &input, int &position) const override;
};
