#pragma once

#include "account/DiagnosticTapCounter.h"
#include "core/ui/JKBaseViewController.h"

#include <QJsonObject>

class AccountNavBar;
class Button;
class QPlainTextEdit;

// The feedback page: a question and a submit button. It sends nothing; with a question it thanks
// and closes, without one it asks for it. Ten
// taps on the blank area within ten seconds copy an account line for support.
class QuestionViewController : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit QuestionViewController(QWidget *parent = nullptr);

    static QString placeholderText() { return QStringLiteral("请输入您的问题..."); }
    // The support line: isSign, user_create and the stored uid; a missing value prints "(null)".
    static QString diagnosticLine(const QJsonObject &data, const QString &uid, bool hasUid);

    QPlainTextEdit *textV = nullptr;
    Button *gobutton = nullptr;
    Button *blankButton = nullptr;
    DiagnosticTapCounter count;

    void goupload();
    void goback();
    void kongbaicLCIK();
    void getUserInfo();

    void textViewDidBeginEditing();
    void textViewDidEndEditing();
    bool isShowingPlaceholder() const { return m_placeholderShown; }

signals:
    void diagnosticCopied(); // tests

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPlaceholder(bool shown);

    AccountNavBar *m_bar = nullptr;
    QWidget *m_card = nullptr;
    bool m_placeholderShown = true;
};
