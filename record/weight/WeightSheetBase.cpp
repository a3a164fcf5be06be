#include "record/weight/WeightSheetBase.h"

#include "core/AppSettings.h"
#include "core/JXNetworkingRequestManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/WheelPicker.h"
#include "record/sheets/SaveFailure.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

WeightSheetBase::WeightSheetBase(const QRect &frame, const QString &title, int bodyHeight, QWidget *parent)
    : QWidget(parent), m_bodyHeight(bodyHeight)
{
    setGeometry(frame);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("weightSheetBody"));
    m_body->setAttribute(Qt::WA_StyledBackground);
    m_body->setStyleSheet(QStringLiteral("#weightSheetBody{background:#FFFFFF;border-top-left-radius:16px;"
                                         "border-top-right-radius:16px;}"));

    m_title = new QLabel(title, m_body);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(Fonts::medium(17));
    m_title->setStyleSheet(QStringLiteral("color:#333333;"));

    m_close = new Button(m_body);
    m_close->setTitle(QStringLiteral("取消"));
    m_close->setTitleColor(QColor(0x99, 0x99, 0x99));
    m_close->setFont(Fonts::regular(15));
    connect(m_close, &QAbstractButton::clicked, this, &WeightSheetBase::removeSheet);

    m_save = new Button(m_body);
    m_save->setTitle(QStringLiteral("保存"));
    m_save->setTitleColor(Qt::white);
    m_save->setFont(Fonts::medium(17));
    m_save->setBackgroundColor(QColor(0x27, 0xCE, 0x99));
    m_save->setCornerRadius(22);
    layoutFrame();
}

WheelPicker *WeightSheetBase::makePicker(const QStringList &rows, int width, const QString &accessibleName,
                                         QWidget *parent)
{
    auto *picker = new WheelPicker(parent);
    picker->setRows(rows);
    picker->setRowHeight(35);
    picker->setAccessibleName(accessibleName);
    picker->resize(width, 35 * 5);
    return picker;
}

void WeightSheetBase::removeSheet()
{
    hide();
    deleteLater();
}

void WeightSheetBase::setBodyHeight(int height)
{
    m_bodyHeight = height;
    layoutSheet();
}

void WeightSheetBase::sendSave(const QString &path, const QMap<QString, QString> &parameters,
                               std::function<void()> onSuccess)
{
    if (m_saving)
        return;
    m_saving = true;
    QPointer<WeightSheetBase> self(this);
    JXNetworkingRequestManager::sharedJXNetworkingRequestManager()->JKGet(
        AppSettings::dataUrl() + path, {}, true, true, parameters, this,
        [self, onSuccess = std::move(onSuccess)](const JXResponseModel &reply) {
            if (!self)
                return;
            self->m_saving = false;
            if (reply.code != 200)
                SaveFailure::refused(reply);
            else if (onSuccess)
                onSuccess();
        },
        [self](const JXResponseModel &failure) {
            if (!self)
                return;
            self->m_saving = false;
            SaveFailure::failed(failure);
        });
}

void WeightSheetBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 115));
}

void WeightSheetBase::resizeEvent(QResizeEvent *)
{
    layoutSheet();
}

void WeightSheetBase::mousePressEvent(QMouseEvent *event)
{
    // The backdrop swallows taps so nothing under the sheet reacts.
    event->accept();
}

void WeightSheetBase::layoutSheet()
{
    layoutFrame();
    layoutBody();
}

void WeightSheetBase::layoutFrame()
{
    const int h = m_bodyHeight + ScreenMetrics::bottomInset();
    m_body->setGeometry(0, height() - h, width(), h);
    m_title->setGeometry(60, 14, width() - 120, 28);
    m_close->setGeometry(8, 12, 60, 32);
    m_save->setGeometry(30, m_bodyHeight - 44 - 24, width() - 60, 44);
}
