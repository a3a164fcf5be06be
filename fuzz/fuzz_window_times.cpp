// Eating-window times ("HH:mm") as the plan detail's dietary settings carry them, and the
// window's edits by wheel and buttons.

#include "FuzzSupport.h"

#include "plan/detail/EatingWindow.h"

#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::installFixedClock();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QStringList parts = fuzz::texts(input, 4);
    const int hours = parts.at(3).size() - 1;

    EatingWindow::isWindowTime(parts.at(0));
    EatingWindow::endFor(parts.at(0), hours);
    EatingWindow::minutesOf(parts.at(2));

    // The same texts as a reply's dietary setting, once as texts and once as numbers.
    const QJsonObject setting{{QStringLiteral("daily_starttime"), parts.at(0)},
                              {QStringLiteral("daily_endtime"), parts.at(1)},
                              {QStringLiteral("daily_durationtime"), parts.at(2)},
                              {QStringLiteral("daily_content"), parts.at(3)}};
    const QJsonObject numbers{{QStringLiteral("daily_starttime"), parts.at(0)},
                              {QStringLiteral("daily_endtime"), parts.at(1)},
                              {QStringLiteral("daily_durationtime"), parts.at(2).toDouble()}};
    for (const QJsonObject &dict : {setting, numbers}) {
        for (EatingWindow::Kind kind : {EatingWindow::Kind::Fixed, EatingWindow::Kind::Adjustable}) {
            EatingWindow window(kind);
            window.setdict(dict);
            // The edits a person can make, driven by the remaining bytes.
            for (qsizetype i = 1; i < input.size() && i < 64; ++i) {
                const int b = quint8(input.at(i));
                switch (b % 4) {
                case 0:
                    window.pickHour(b / 4 % 24);
                    break;
                case 1:
                    window.pickMinute(b / 4 % 12);
                    break;
                case 2:
                    window.jiabuTTON();
                    break;
                default:
                    window.jianButton();
                    break;
                }
            }
            window.startText();
            window.endText();
            window.lengthText();
            window.lengthLabel();
            window.restore(parts.at(1), parts.at(0), parts.at(2));
        }
    }
    return 0;
}
