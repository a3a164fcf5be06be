#pragma once

#include <QWidget>
#include <functional>

class OnboardingPicture;
class QLabel;
class QPushButton;

// One introduction page: a picture, a title, a subtitle and the page's button.
class IDFView final : public QWidget
{
    Q_OBJECT
public:
    explicit IDFView(QWidget *parent = nullptr);

    OnboardingPicture *imageView = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *subLable = nullptr;
    QPushButton *BUTTON = nullptr;
    QWidget *centerView = nullptr; // the page dots

    // Called with the button's tag (the page index).
    std::function<void(int tag)> buttonBlcok;
    // Kept for a hidden button the page may show; nothing sets or calls it today.
    std::function<void()> hideenButtonBlock;

    void setTag(int tag);
    int tag() const { return m_tag; }
    void setPageCount(int count);

    void BUTTONcLCIK();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPage();
    void updateDots();

    int m_tag = 0;
    int m_pageCount = 4;
};
