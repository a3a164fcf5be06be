#pragma once

#include <QJsonObject>
#include <QWidget>
#include <functional>

class Button;
class ImageView;
class QLabel;

// One food of the meal choice with its choose button.
class TheRecipeTableViewCell final : public QWidget
{
    Q_OBJECT
public:
    explicit TheRecipeTableViewCell(QWidget *parent = nullptr);

    void setDict(const QJsonObject &food);
    // Row and new state ("0" or "1").
    std::function<void(int, const QString &)> TheRecipeTableViewCellBlock;

    ImageView *iconImage() const { return m_icon; }
    QLabel *titleL() const { return m_title; }
    QLabel *subL() const { return m_sub; }
    Button *selectB() const { return m_select; }

public slots:
    void selectBcLICK();

private:
    ImageView *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_sub = nullptr;
    Button *m_select = nullptr;
};
