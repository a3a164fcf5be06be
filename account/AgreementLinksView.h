#pragma once

#include <QWidget>
#include <functional>

class Button;
class QLabel;

// "登录即同意并已阅读本产品的《使用条款》和《隐私政策》" with the two titles as link buttons, centred
// on one line. The links report their index: 0 the terms of use, 1 the privacy policy.
class AgreementLinksView final : public QWidget
{
    Q_OBJECT
public:
    explicit AgreementLinksView(QWidget *parent = nullptr);

    static QString fullText() { return QStringLiteral("登录即同意并已阅读本产品的《使用条款》和《隐私政策》"); }

    Button *termsLink = nullptr;
    Button *privacyLink = nullptr;
    std::function<void(int index)> linkTapped;

    // Natural width of the line.
    int contentWidth() const;
    // Opens the agreement page of a link index from `page`, presented over it; other indexes do nothing.
    static void openLink(int index, class ViewController *page);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_lead = nullptr;
    QLabel *m_and = nullptr;
};
