#include "CUserManagerSafeQuestion.h"

#include "BoxDialogBand.h"
#include "CEmptyAreaDragger.h"
#include "CMainIni.h"
#include "ConfigDeviceContext.h"
#include "FancyMessageBox.h"
#include "Md5Digest.h"
#include "RoundedMask.h"
#include "SetwrightRecords.h"
#include "SkinColor.h"
#include "WindowPlacement.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace Q = SafeQuestionRecord;

namespace {

constexpr int kResetByCodeAbility = 198;
constexpr int kPhoneLength = 11;
constexpr int kAppDelivery = 0;
constexpr int kContactDelivery = 1;
constexpr int kHashLength = 8;
const QSize kWithReset(630, 600);
const QSize kWithoutReset(630, 380);

template <typename Widget>
Widget *named(QWidget *parent, const char *name)
{
    auto *made = new Widget(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

QLineEdit *answerEdit(QWidget *parent, const char *name)
{
    auto *edit = named<QLineEdit>(parent, name);
    edit->setMinimumHeight(25);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumHeight(25);
    return label;
}

} // namespace

CUserManagerSafeQuestion::CUserManagerSafeQuestion(QWidget *parent) : CConfigPageBase(parent)
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowContextHelpButtonHint | Qt::Window);
    setWindowTitle(tr("Safe Qustion"));
    setWindowIcon(QIcon(getSkinPath() + QStringLiteral("/icons/bastrel.png")));
    createWidgets();
    createLayout();
    initConfigBuffer(kCommand, &m_record, kRecordSize);
    m_simplifiedChinese = CMainIni::getLanguage() == QLatin1String("SimpChinese");
    connect(btnOK, &QPushButton::clicked, this, &CUserManagerSafeQuestion::on_btnOK_clicked);
    connect(btnCancel, &QPushButton::clicked, this, &CUserManagerSafeQuestion::on_btnCancel_clicked);
    excludeFromControlsEnabled(btnCancel);
    // The window stays open while the operator binds another device: what
    // it holds is the questions of the device it read, and goes back there.
    setKeepsItsBinding(true);
    setFunctionCaption(tr("SafeQuestion"));
    // Frameless: the window moves by any point no control covers, as the other frameless dialogs do.
    new CEmptyAreaDragger(this);
    btnOK->setObjectName(QStringLiteral("CommonToolButton"));
    btnCancel->setObjectName(QStringLiteral("CommonToolButton"));
    if (m_simplifiedChinese)
        comboBoxContact->addItem(tr("PhoneNum"));
    comboBoxContact->addItem(tr("SafeEmail"));
    connect(comboBoxContact, &QComboBox::currentIndexChanged, this,
            &CUserManagerSafeQuestion::on_comboBoxContact_currentIndexChanged);
    connect(comboBoxQuestion1, &QComboBox::currentIndexChanged, this,
            &CUserManagerSafeQuestion::on_comboBoxQuestion1_currentIndexChanged);
    connect(comboBoxQuestion2, &QComboBox::currentIndexChanged, this,
            &CUserManagerSafeQuestion::on_comboBoxQuestion2_currentIndexChanged);
    m_delivery = new QButtonGroup(this);
    m_delivery->setExclusive(true);
    m_delivery->addButton(radioButtonApp, kAppDelivery);
    m_delivery->addButton(radioButtonContact, kContactDelivery);
    setFixedSize(kWithoutReset);
}

void CUserManagerSafeQuestion::createWidgets()
{
    comboBoxQuestion1 = named<QComboBox>(this, "comboBoxQuestion1");
    comboBoxQuestion2 = named<QComboBox>(this, "comboBoxQuestion2");
    lineEditAnswer1 = answerEdit(this, "lineEditAnswer1");
    lineEditConfirm1 = answerEdit(this, "lineEditConfirm1");
    lineEditAnswer2 = answerEdit(this, "lineEditAnswer2");
    lineEditConfirm2 = answerEdit(this, "lineEditConfirm2");
    for (QComboBox *box : {comboBoxQuestion1, comboBoxQuestion2})
        box->setMinimumHeight(25);
    groupBoxContact = new QGroupBox(tr("My contact information"), this);
    groupBoxContact->setObjectName(QStringLiteral("groupBoxContact"));
    comboBoxContact = named<QComboBox>(groupBoxContact, "comboBoxContact");
    comboBoxContact->setMinimumSize(70, 25);
    lineEditContent = named<QLineEdit>(groupBoxContact, "lineEditContent");
    lineEditContent->setMinimumHeight(25);
    groupBoxVerify = new QGroupBox(tr("Reset password by verification code"), this);
    groupBoxVerify->setObjectName(QStringLiteral("groupBoxVerify"));
    radioButtonApp = new QRadioButton(tr("Get a verification code directly using your mobile app"), groupBoxVerify);
    radioButtonApp->setObjectName(QStringLiteral("radioButtonApp"));
    radioButtonContact = new QRadioButton(
        tr("The verification code is sent directly to the reserved contact information"), groupBoxVerify);
    radioButtonContact->setObjectName(QStringLiteral("radioButtonContact"));
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *button : {btnOK, btnCancel})
        button->setMinimumSize(75, 30);
}

QGroupBox *CUserManagerSafeQuestion::createQuestionBox()
{
    auto *box = new QGroupBox(tr("SafeQuestion"), this);
    box->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(10);
    const struct
    {
        const char *name;
        QString text;
        QWidget *field;
    } rows[] = {{"label_2", tr("Question"), comboBoxQuestion1}, {"label_4", tr("Answer"), lineEditAnswer1},
                {"label_6", tr("Confirm"), lineEditConfirm1},   {"label_3", tr("Question"), comboBoxQuestion2},
                {"label_5", tr("Answer"), lineEditAnswer2},     {"label_7", tr("Confirm"), lineEditConfirm2}};
    int line = 0;
    for (const auto &entry : rows) {
        QLabel *label = caption(box, entry.name, entry.text);
        label->setMinimumWidth(70);
        entry.field->setParent(box);
        grid->addWidget(label, line, 0);
        grid->addWidget(entry.field, line++, 1);
    }
    return box;
}

void CUserManagerSafeQuestion::createLayout()
{
    auto *contact = new QHBoxLayout(groupBoxContact);
    contact->setSpacing(15);
    contact->addWidget(comboBoxContact);
    contact->addWidget(lineEditContent, 1);
    auto *verify = new QVBoxLayout(groupBoxVerify);
    verify->addWidget(radioButtonApp);
    verify->addWidget(radioButtonContact);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(20, 60, 20, 20);
    QLabel *intro = caption(this, "label", tr("Please set security questiones to reset your password later"));
    grid->addWidget(intro, 0, 0, 1, 3);
    grid->addWidget(createQuestionBox(), 1, 0, 1, 3);
    grid->addWidget(groupBoxContact, 2, 0, 1, 3);
    grid->addWidget(groupBoxVerify, 3, 0, 1, 3);
    QLabel *advice = caption(
        this, "label_8", tr("Recommends you write down your questions and answers and store it in a secure location"));
    advice->setWordWrap(true);
    grid->addWidget(advice, 4, 0, 1, 3);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 6, 0);
    grid->addWidget(btnOK, 6, 1);
    grid->addWidget(btnCancel, 6, 2);
}

CUserManagerSafeQuestion::QuestionRow CUserManagerSafeQuestion::row(int index) const
{
    if (index == 0)
        return {comboBoxQuestion1, lineEditAnswer1, lineEditConfirm1, Q::kQuestion1, Q::kAnswer1};
    return {comboBoxQuestion2, lineEditAnswer2, lineEditConfirm2, Q::kQuestion2, Q::kAnswer2};
}

void CUserManagerSafeQuestion::onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok)
{
    if (!acceptsReply(cmd, device, channel))
        return;
    m_canResetByCode = hasAbility(kResetByCodeAbility);
    // Resized as well: a window shown again may come back at its earlier size.
    // It grows or shrinks around its centre, so it stays over its page.
    const QSize size = m_canResetByCode ? kWithReset : kWithoutReset;
    const QPoint centre = WindowPlacement::centreToKeep(this);
    setFixedSize(size);
    resize(size);
    WindowPlacement::placeAroundCentre(this, centre);
    groupBoxVerify->setVisible(m_canResetByCode);
    groupBoxContact->setVisible(m_canResetByCode);
    // The record holds seven question texts; a larger count is the device's error.
    const int count = std::clamp(int(int32At(Q::kQuestionCount)), 0, Q::kMaxQuestions);
    for (int r = 0; r < 2; ++r) {
        const QuestionRow question = row(r);
        const QSignalBlocker quiet(question.question);
        question.question->clear();
        for (int i = 0; i < count; ++i)
            question.question->addItem(textAt(Q::kQuestions + i * Q::kTextSize, Q::kTextSize));
        showQuestion(question, int32At(question.questionOffset));
    }
    if (m_canResetByCode) {
        fillContact();
        (int32At(Q::kVerifyMode) == kContactDelivery ? radioButtonContact : radioButtonApp)->setChecked(true);
    }
    btnCancel->show();
    CConfigPageBase::onUpdateConfig(cmd, device, channel, data, ok);
}

// The stored answer in both fields for a chosen question; none for index 0.
void CUserManagerSafeQuestion::showQuestion(const QuestionRow &question, int index)
{
    question.question->setCurrentIndex(index);
    const bool chosen = question.question->currentIndex() > 0;
    const QString answer = chosen ? textAt(question.answerOffset, Q::kTextSize) : QString();
    for (QLineEdit *edit : {question.answer, question.confirm}) {
        edit->setText(answer);
        edit->setEnabled(chosen);
    }
}

void CUserManagerSafeQuestion::fillContact()
{
    const QSignalBlocker quiet(comboBoxContact);
    const QString phone = textAt(Q::kPhone, Q::kContactSize);
    const bool byPhone = m_simplifiedChinese && !phone.isEmpty();
    comboBoxContact->setCurrentIndex(m_simplifiedChinese && !byPhone ? 1 : 0);
    lineEditContent->setText(byPhone ? phone : textAt(Q::kEmail, Q::kContactSize));
}

bool CUserManagerSafeQuestion::phoneSelected() const
{
    return m_simplifiedChinese && comboBoxContact->currentIndex() == 0;
}

void CUserManagerSafeQuestion::on_comboBoxContact_currentIndexChanged(int)
{
    lineEditContent->setText(phoneSelected() ? textAt(Q::kPhone, Q::kContactSize) : textAt(Q::kEmail, Q::kContactSize));
}

void CUserManagerSafeQuestion::on_comboBoxQuestion1_currentIndexChanged(int index)
{
    questionChanged(row(0), index);
}

void CUserManagerSafeQuestion::on_comboBoxQuestion2_currentIndexChanged(int index)
{
    questionChanged(row(1), index);
}

// No question empties and locks its answer; the stored question brings the
// stored answer back; any other starts empty.
void CUserManagerSafeQuestion::questionChanged(const QuestionRow &question, int index)
{
    const QString answer = index == int32At(question.questionOffset) ? textAt(question.answerOffset, Q::kTextSize)
                                                                     : QString();
    for (QLineEdit *edit : {question.answer, question.confirm}) {
        edit->setText(index == 0 ? QString() : answer);
        edit->setEnabled(index != 0);
    }
}

// The checks in their order; the toast of the first that fails, else empty.
QString CUserManagerSafeQuestion::checkEntries() const
{
    if (comboBoxQuestion1->currentIndex() == comboBoxQuestion2->currentIndex())
        return tr("Security issues cannot be the same!");
    if (comboBoxQuestion1->currentIndex() == 0 || comboBoxQuestion2->currentIndex() == 0)
        return tr("Security issues must be set!");
    if (lineEditAnswer1->text() != lineEditConfirm1->text() || lineEditAnswer2->text() != lineEditConfirm2->text())
        return tr("Answer do not match!");
    if (lineEditAnswer1->text().isEmpty() || lineEditAnswer2->text().isEmpty())
        return tr("Answer cannot be empty!");
    if (m_canResetByCode && lineEditContent->text().isEmpty())
        return tr("Contact cannot be empty!");
    if (m_canResetByCode && phoneSelected() && lineEditContent->text().size() != kPhoneLength)
        return tr("Phone Number error!");
    return QString();
}

// An answer as read goes back untouched; a new one as its device hash.
void CUserManagerSafeQuestion::writeAnswer(const QuestionRow &question)
{
    setInt32At(question.questionOffset, question.question->currentIndex());
    if (question.answer->text() == textAt(question.answerOffset, Q::kTextSize))
        return;
    char hash[kHashLength];
    makeDevicePasswordHash(hash, question.answer->text().toLocal8Bit().constData());
    std::memset(m_record + question.answerOffset, 0, Q::kTextSize);
    std::memcpy(m_record + question.answerOffset, hash, kHashLength);
}

// The contact fills at most 63 bytes and a NUL, cut at a character; the
// other kind's field is cleared.
void CUserManagerSafeQuestion::writeContact()
{
    const bool phone = phoneSelected();
    setTextAt(phone ? Q::kPhone : Q::kEmail, Q::kContactSize, lineEditContent->text());
    setTextAt(phone ? Q::kEmail : Q::kPhone, Q::kContactSize, QString());
}

void CUserManagerSafeQuestion::onSaveConfig()
{
    const QString failure = checkEntries();
    if (!failure.isEmpty()) {
        FancyMessageBox::showMessage(failure);
        return;
    }
    writeAnswer(row(0));
    writeAnswer(row(1));
    if (m_canResetByCode)
        writeContact();
    setInt32At(Q::kVerifyMode, radioButtonApp->isChecked() ? kAppDelivery : kContactDelivery);
    CConfigPageBase::onSaveConfig();
    close();
}

void CUserManagerSafeQuestion::on_btnOK_clicked()
{
    onSaveConfig();
}

void CUserManagerSafeQuestion::on_btnCancel_clicked()
{
    close();
}

void CUserManagerSafeQuestion::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    BoxDialogBand::standard().paint(painter, width(), windowTitle());
    CConfigPageBase::paintEvent(event);
}

void CUserManagerSafeQuestion::resizeEvent(QResizeEvent *event)
{
    setMask(makeRoundedMask(size(), CMainIni::getBoxDialogTitleArcR()));
    QWidget::resizeEvent(event);
}
