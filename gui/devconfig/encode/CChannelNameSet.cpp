#include "CChannelNameSet.h"

#include "FancyMessageBox.h"
#include "TextField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kFieldWidth = 120;
constexpr int kRowHeight = 25;
constexpr int kGapWidth = 30;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 30;

} // namespace

CChannelNameSet::CChannelNameSet(QWidget *parent)
    : CBoxDialog(QStringLiteral("CChannelNameSet"), parent), m_names(kTableBytes, '\0')
{
    setFixedLook(QColor(151, 151, 151));
    setWindowTitle(tr("ChannelName Setting"));
}

void CChannelNameSet::setChannelInfo(const char *names, int channelCount)
{
    if (names)
        std::memcpy(m_names.data(), names, kTableBytes);
    m_channelCount = std::clamp(channelCount, 0, kNames);
    buildNameEdits();
}

void CChannelNameSet::buildNameEdits()
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(40, 60, 40, 20);
    grid->setSpacing(10);
    m_nameEdits.clear();
    for (int n = 0; n < m_channelCount; ++n) {
        auto *label = new QLabel(tr("ChannelName") + QString::number(n + 1), this);
        label->setFixedSize(kFieldWidth, kRowHeight);
        auto *edit = new QLineEdit(TextField::read(m_names.constData() + n * kNameBytes, kNameBytes), this);
        edit->setFixedSize(kFieldWidth, kRowHeight);
        m_nameEdits << edit;
        connect(edit, &QLineEdit::textChanged, this, &CChannelNameSet::onChannelNameChanged);
        const int column = n % 2 == 0 ? 0 : 3;
        grid->addWidget(label, n / 2, column);
        grid->addWidget(edit, n / 2, column + 1);
        // Spacers rather than blank widgets: the skin paints every widget.
        if (n % 2 == 0)
            grid->addItem(new QSpacerItem(kGapWidth, kRowHeight, QSizePolicy::Fixed, QSizePolicy::Fixed), n / 2, 2);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    const auto button = [this](const QString &text) {
        auto *made = new QToolButton(this);
        made->setText(text);
        made->setFixedSize(kButtonWidth, kButtonHeight);
        return made;
    };
    QToolButton *ok = button(tr("OK"));
    QToolButton *cancel = button(tr("Cancel"));
    ok->setObjectName(QStringLiteral("btnOK"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, (m_channelCount + 1) / 2, 0, 1, 5);
    connect(ok, &QToolButton::clicked, this, &CChannelNameSet::onBtnOk);
    connect(cancel, &QToolButton::clicked, this, &CChannelNameSet::onBtnCancel);
}

// A name of 64 bytes or more does not fit its entry: the operator is told
// while typing, and OK keeps its first 63 bytes.
void CChannelNameSet::onChannelNameChanged(const QString &text)
{
    if (text.toLocal8Bit().size() >= kNameBytes)
        FancyMessageBox::showMessage(tr("The channel name is too long!"));
}

void CChannelNameSet::onBtnOk()
{
    accept();
}

void CChannelNameSet::onBtnCancel()
{
    close();
}

// Each name is cut at a character boundary within 63 bytes and terminated;
// the bytes after its NUL stay as they came, and nothing is written past
// the entry.
int CChannelNameSet::getChannelNames(char *dst)
{
    for (int i = 0; i < m_nameEdits.size(); ++i)
        TextField::write(m_names.data() + i * kNameBytes, kNameBytes, m_nameEdits[i]->text(), TextField::Tail::Kept);
    if (dst)
        std::memcpy(dst, m_names.constData(), kTableBytes);
    return 1;
}
