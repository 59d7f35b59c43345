#include "CMaskedIpv4Validator.h"

#include <QRegularExpression>

namespace {

constexpr int kParts = 4;

bool isPart(const QString &part)
{
    static const QRegularExpression kPart(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,2}|1\\d\\d|2[0-4]\\d|25[0-5]")));
    return kPart.match(part).hasMatch();
}

} // namespace

CMaskedIpv4Validator::CMaskedIpv4Validator(QObject *parent) : QValidator(parent) {}

QValidator::State CMaskedIpv4Validator::validate(QString &input, int &) const
{
    QString shown = input;
    shown.remove(QLatin1Char(' '));
    const QStringList parts = shown.split(QLatin1Char('.'));
    if (parts.size() != kParts)
        return Invalid;
    bool finished = true;
    for (const QString &part : parts) {
        if (part.isEmpty())
            finished = false;
        else if (!isPart(part))
            return Invalid;
    }
    return finished ? Acceptable : Intermediate;
}
