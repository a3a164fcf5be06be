#pragma once

#include "core/ui/JKBaseViewController.h"

#include <QJsonObject>
#include <QList>
#include <QVector>

#include "home/stage/BloodSugarStage.h"

class DataHeaderBar;
class QLabel;
class ScrollView;
class StageStripScrollView;
class bloodSugarItemView;

// Explains the blood-glucose stages of a fast: a strip of all stages with the current one
// highlighted and scrolled into view, and the chosen stage's name, span and explanation.
class BloodSugarViewController final : public JKBaseViewController
{
    Q_OBJECT
public:
    explicit BloodSugarViewController(QWidget *parent = nullptr);

    // The home tab's `blood_glucose_status`; set before the page loads.
    void setDict(const QJsonObject &dict);
    QJsonObject dict() const { return m_dict; }

    void reloadData();
    void managerScrollFromSubView(bloodSugarItemView *view, double superViewwWidth);
    void backAction();

    // The stage whose texts are shown; -1 before any.
    int shownStage() const { return m_shownStage; }
    // Picture address each item was last given.
    QString itemImageURL(int index) const;

    StageStripScrollView *mainScrollview = nullptr;
    // The strip's items by stage. A fast may list any number of stages: only the stages in view of
    // the strip (and a strip's width either side) have an item, the others are null.
    QList<bloodSugarItemView *> viewArray;
    QWidget *backView = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *contentLabel = nullptr;
    double labelHeight = 0;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void selectStage(int index);
    void showTexts(int index);
    // Builds the items of the stages in view, frees the others for reuse.
    void layoutStrip();
    void fillItem(bloodSugarItemView *item, int index);
    void scrollToStage(int index);
    void layoutBody();
    double stripWidth() const;

    QJsonObject m_dict;
    QVector<BloodSugarStage> m_stages;
    int m_current = -1;
    int m_chosen = -1; // the stage showing its own picture
    QList<bloodSugarItemView *> m_spareItems;
    int m_shownStage = -1;
    DataHeaderBar *m_header = nullptr;
    ScrollView *m_bodyScroll = nullptr;
    QWidget *m_body = nullptr;
};
