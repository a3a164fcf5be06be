#pragma once

#include <QJsonObject>
#include <QWidget>
#include <functional>

class Button;
class ImageView;

// The Me tab's header: avatar and name, together the login button while nobody is logged in.
class MeheaderView final : public QWidget
{
    Q_OBJECT
public:
    explicit MeheaderView(const QRect &frame, QWidget *parent = nullptr);

    ImageView *headerImage = nullptr;
    Button *loginButton = nullptr;
    std::function<void()> gologinBlock;

    // Shows the user information (data of /user/info).
    void setdict(const QJsonObject &dict);
    // Shows what the store knows while no user information has arrived for the stored identifier:
    // the review guest, a logged-in user without a name yet (the button does not react), or the
    // invitation to log in.
    void showStoredState();
    void loginButtonClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showTitle(const QString &title);
};
