#pragma once

#include <QIcon>
#include <QSize>
#include <QWidget>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;

// A titled row of picture buttons (CFunToolButton) with a one-line tip
// below them that shows the help text of the button under the mouse. The
// home page and the device configuration container use it.
class CButtonPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CButtonPanel(QWidget *parent);

    // id -1 takes the next automatic ID (shared by every panel of the process).
    int addButton(const QString &caption, const QString &tip, const QIcon &icon, int id, QSize size,
                  const QString &pictureName);
    void setButtonHidden(int id, bool hidden);
    void setTitle(const QString &title);

    QLabel *tipLabel() const { return m_tip; }
    QButtonGroup *buttonGroup() const { return m_group; }

signals:
    void btnClicked(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *m_box;
    QHBoxLayout *m_buttonRow;
    QLabel *m_tip;
    QFrame *m_filler;
    QButtonGroup *m_group;
};
