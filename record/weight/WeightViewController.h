#pragma once

#include "core/ui/JKBaseViewController.h"

#include <QPointer>
#include <QString>

class Button;
class QLabel;
class ScrollView;
class weightOneView;
class weightTwoView;
class weightThreeView;

// The weight tab: progress towards the target weight, the weight trend over three periods and the
// BMI with its band, on one scroll view. Fetches its three replies whenever it is shown and opens
// the weight, height and dated-weight sheets. Another user identifier empties the cards at once;
// they are asked for again while shown, else as the tab appears.
class WeightViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit WeightViewController(QWidget *parent = nullptr);

    void getData();
    void getByweightRecord();
    void getBMIinfo();
    // All three requests; every weight sheet's completion runs it.
    void reloadData();

    // A panel header: the title and, unless type is "1", an edit button with the tag.
    QWidget *addlableWithTitle(const QString &title, const QRect &frame, const QString &type, int tag);
    void changeButtonClick(int tag);

    // Opens the dated weight sheet with the begin date of the last BMI reply.
    void openRecordWeight();

    QString type() const { return m_type; }
    QString weightStr() const { return m_weightStr; }
    QString initialWeightStr() const { return m_initialStr; }
    QString targetWeightStr() const { return m_targetStr; }
    QString heightStr() const { return m_heightStr; }
    QString timeStr() const { return m_timeStr; }
    ScrollView *mainScroll() const { return m_mainScroll; }
    QWidget *backView() const { return m_backView; }
    weightOneView *oneView() const { return m_one; }
    weightTwoView *twoView() const { return m_two; }
    weightThreeView *threeView() const { return m_three; }
    // The edit button of a header by its tag (0 or 2), or null.
    Button *editButton(int tag) const;

    // Height of the scroll view on a screen (the bars above and below it taken off).
    static int scrollHeight(int screenHeight, int statusBarHeight);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void reloadOnAppear() override;
    void resetForAccount(const QString &previousUid) override;

private:
    // A read that brought nothing; `said`: the service's message was shown.
    void loadFailed(bool said);
    void layoutPage();
    QWidget *keySheetParent() const;

    QWidget *m_titleBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QWidget *m_backView = nullptr;
    ScrollView *m_mainScroll = nullptr;
    weightOneView *m_one = nullptr;
    weightTwoView *m_two = nullptr;
    weightThreeView *m_three = nullptr;
    QList<QPointer<Button>> m_editButtons;
    QString m_type = QStringLiteral("1");
    QString m_weightStr;
    QString m_initialStr; // the goal sheet opens on these two
    QString m_targetStr;
    QString m_heightStr;
    bool m_heightKnown = false; // the height came from the service, not the stand-in
    bool m_failureSaid = false; // in this appearance
    QString m_timeStr;
};
