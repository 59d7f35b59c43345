#include "CAboutDialog.h"

#include "CAppVersionInfo.h"
#include "SkinColor.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

CAboutDialog::CAboutDialog(QWidget *parent) : CBoxDialog(QStringLiteral("CAboutDialog"), parent)
{
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(10);
    grid->setContentsMargins(40, 40, 40, 20);
    auto *logoRow = new QHBoxLayout;
    logoRow->setSpacing(6);
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("labelLogo"));
    logo->setMinimumHeight(80);
    logo->setAlignment(Qt::AlignCenter);
    logoRow->addStretch();
    logoRow->addWidget(logo);
    logoRow->addStretch();
    grid->addLayout(logoRow, 0, 0, 1, 2);
    addRow(1, QStringLiteral("label"), tr("Name:"), QStringLiteral("labelName"));
    addRow(2, QStringLiteral("labelVersionTag"), tr("Version:"), QStringLiteral("labelVersion"));
    addRow(3, QStringLiteral("labelReleaseDateTag"), tr("Release Date:"), QStringLiteral("labelReleaseDate"));
    addRow(4, QStringLiteral("labelEmailTag"), tr("Email:"), QStringLiteral("labelEmail"));
    addRow(5, QStringLiteral("labelHomePageTag"), tr("HomePage:"), QStringLiteral("labelHomePage"));
    addRow(6, QStringLiteral("labelTechTag"), QString(), QStringLiteral("labelTech"));
    fillFromVersion();
    // 316 x 299, wider only where the skin's font needs it to show the values whole.
    setFixedSize(qMax(316, sizeHint().width()), qMax(299, sizeHint().height()));
    addCloseButton();
}

QLabel *CAboutDialog::addRow(int row, const QString &tagName, const QString &tag, const QString &valueName)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *tagLabel = new QLabel(tag, this);
    tagLabel->setObjectName(tagName);
    auto *value = new QLabel(this);
    value->setObjectName(valueName);
    grid->addWidget(tagLabel, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

QLabel *CAboutDialog::valueLabel(const QString &objectName) const
{
    return findChild<QLabel *>(objectName);
}

void CAboutDialog::fillFromVersion()
{
    const AppVersionRecord &record = CAppVersionInfo::Instance()->getVersionInfo();
    valueLabel(QStringLiteral("labelName"))->setText(record.appName);
    setWindowTitle(QCoreApplication::applicationName());
    valueLabel(QStringLiteral("labelLogo"))->setPixmap(QPixmap(getSkinPath() + QStringLiteral("/icons/bastrel.png")));
    valueLabel(QStringLiteral("labelVersion"))->setText(record.version);
    QLabel *email = valueLabel(QStringLiteral("labelEmail"));
    email->setText(record.email);
    email->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel *homePage = valueLabel(QStringLiteral("labelHomePage"));
    // The address comes from a file: escaped, so it stays a plain link.
    const QString address = record.homePage.toHtmlEscaped();
    homePage->setText(QStringLiteral("<a href=\"%1\">%1").arg(address));
    homePage->setOpenExternalLinks(true);
    const QString date = record.releaseDate.toString(QStringLiteral("yyyyMMdd"));
    valueLabel(QStringLiteral("labelReleaseDate"))->setText(date);

    const struct {
        const char *tag;
        const char *value;
        bool shown;
    } rows[] = {{"labelVersionTag", "labelVersion", !record.version.isEmpty()},
                {"labelReleaseDateTag", "labelReleaseDate", !date.isEmpty()},
                {"labelEmailTag", "labelEmail", !record.email.isEmpty()},
                {"labelHomePageTag", "labelHomePage", !record.homePage.isEmpty()},
                {"labelTechTag", "labelTech", false}};
    for (const auto &row : rows) {
        valueLabel(row.tag)->setVisible(row.shown);
        valueLabel(row.value)->setVisible(row.shown);
    }
}
