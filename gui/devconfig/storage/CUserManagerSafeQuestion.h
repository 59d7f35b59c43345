#pragma once

#include "CConfigPageBase.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The device's two security questions with their answers (command 75,
// SAFE_QUESTION_INFO), and on devices that reset passwords by a code, how
// the code is delivered and the reserved contact. A frameless top-level
// window: every show reads the record; OK checks, writes the whole record
// and closes. An answer left as read goes back as read; a new one is sent
// as the device's 8-character password hash. Answers show only as password
// echo. Cancel stays visible in every case, since without it a frameless
// window could not be dismissed without saving.
class CUserManagerSafeQuestion : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kCommand = 75;
    static constexpr int kRecordSize = 4016;

    explicit CUserManagerSafeQuestion(QWidget *parent);

    QComboBox *comboBoxQuestion1 = nullptr;
    QLineEdit *lineEditAnswer1 = nullptr;
    QLineEdit *lineEditConfirm1 = nullptr;
    QComboBox *comboBoxQuestion2 = nullptr;
    QLineEdit *lineEditAnswer2 = nullptr;
    QLineEdit *lineEditConfirm2 = nullptr;
    QGroupBox *groupBoxContact = nullptr;
    QComboBox *comboBoxContact = nullptr;
    QLineEdit *lineEditContent = nullptr;
    QGroupBox *groupBoxVerify = nullptr;
    QRadioButton *radioButtonApp = nullptr;
    QRadioButton *radioButtonContact = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

public slots:
    void onUpdateConfig(int cmd, long device, int channel, const QByteArray &data, int ok) override;
    void onSaveConfig() override;
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_comboBoxContact_currentIndexChanged(int index);
    void on_comboBoxQuestion1_currentIndexChanged(int index);
    void on_comboBoxQuestion2_currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct QuestionRow
    {
        QComboBox *question;
        QLineEdit *answer;
        QLineEdit *confirm;
        int questionOffset;
        int answerOffset;
    };
    void createWidgets();
    void createLayout();
    QGroupBox *createQuestionBox();
    QuestionRow row(int index) const;
    void showQuestion(const QuestionRow &row, int index);
    void questionChanged(const QuestionRow &row, int index);
    void fillContact();
    bool phoneSelected() const;
    QString checkEntries() const;
    void writeAnswer(const QuestionRow &row);
    void writeContact();

    char *m_record = nullptr;
    bool m_canResetByCode = false;
    bool m_simplifiedChinese = false;
    QButtonGroup *m_delivery = nullptr;
};
