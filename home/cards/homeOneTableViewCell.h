/*
 * Declares the card's fill methods, the callbacks to its owner and the accessors to its parts. The
 * owner sets the callbacks, passes replies to setdict() and sethidenData(), and fetches new data
 * when waterReloadBlock runs.
 */
#pragma once

#include <QJsonObject>
#include <QWidget>
#include <functional>

class Button;
class ImageView;
class QLabel;

// The water, weight and blood-glucose card of the home tab. Adds and removes a cup itself.
class homeOneTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    explicit homeOneTableViewCell(QWidget *parent = nullptr);

    // Stores the whole reply as well as showing it, since jianButton() needs its history_list.
    void setdict(const QJsonObject &dict);
    // Fills the glucose part without showing or hiding it.
    void sethidenData(const QJsonObject &status);
    const QJsonObject &datadict() const { return m_datadict; }

    // Any of these callbacks may stay empty; the slots test them before calling.
    std::function<void()> weightSetButtonBlock;
    // Runs from the callback handed to HomeApi when a cup is added or removed.
    std::function<void()> waterReloadBlock;
    std::function<void()> watergoVCBlock;
    std::function<void()> oneCellBlock;

    QLabel *yijingWater() const { return m_yijingWater; }
    QLabel *zongjiWater() const { return m_zongjiWater; }
    QLabel *weightLabel() const { return m_weightLabel; }
    QWidget *hideenView() const { return m_hideenView; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *lvLabel() const { return m_lvLabel; }
    ImageView *iconImage() const { return m_iconImage; }
    Button *addButtonWidget() const { return m_add; }
    Button *jianButtonWidget() const { return m_jian; }

public slots:
    void waterSetButton();
    void addButton();
    void jianButton();
    void buttonClick();
    void weightButton();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QJsonObject m_datadict;
    // The widgets below belong to their Qt parents, so these raw pointers must not be deleted
    // here.
    QWidget *m_card = nullptr;
    QLabel *m_yijingWater = nullptr;
    QLabel *m_zongjiWater = nullptr;
    QLabel *m_weightLabel = nullptr;
    QWidget *m_hideenView = nullptr;
    QLabel *m_contentLabel = nullptr;
    ImageView *m_iconImage = nullptr;
    QLabel *m_lvLabel = nullptr;
    Button *m_add = nullptr;
    Button *m_jian = nullptr;
};
